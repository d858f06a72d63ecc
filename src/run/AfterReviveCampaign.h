// The campaign end screen: the map just played and the next one side by side, with controls to
// replay the map or swim the next (once this one is completed). After the last map there is no
// next map: its tile and control are hidden and the played map stands alone in the middle.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class Button;
class LockCampaignMaps;
class Text;

class AfterReviveCampaign : public Behaviour<AfterReviveCampaign> {
 public:
  Handle<Text> currentMap, nextMap;
  Vec2 defaultCurrentMapPosition{0, 0};
  Handle<Button> nextLevelButton;
  Handle<LockCampaignMaps> lockCampaignMaps;  // the strip, whose buttons are copied
  Handle<GameObject> leftMap, rightMap;
  Handle<Text> outcome;  // "Map complete!" or how far the fish swam

  void awake() override;
  void onEnable() override;
  void RestartMap();
  void NextMap();

 private:
  Handle<GameObject> copyButton(int index, const Vec2& at);
};

}  // namespace marevo
