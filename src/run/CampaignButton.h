// A map button of the campaign strip: shows the map's reward icon, greyed with a check mark once
// the reward was collected.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class Image;
class Text;

class CampaignButton : public Behaviour<CampaignButton> {
 public:
  Handle<GameObject> image;  // the reward icon: the first child when named "coins", "skin" or "gems"
  Handle<Image> objectToPutTransparent;
  Handle<Text> text;
  Handle<GameObject> check;  // the collected mark
  Color transparentColor{1, 1, 1, 130.0f / 255.0f};
  Color transparentColorBlack{0, 0, 0, 130.0f / 255.0f};

  void awake() override;
  void onEnable() override;
};

}  // namespace marevo
