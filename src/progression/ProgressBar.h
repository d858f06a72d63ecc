// A percentage bar that fills by itself: its image's fill and a "42%" label follow the value.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Image;
class Text;

class ProgressBar : public Behaviour<ProgressBar> {
 public:
  Handle<Image> loadingBar;
  Handle<Text> textPercent;
  float currentPercent = 0;
  float speed = 10;  // percent per second
  bool isOn = true;
  bool restart = false;
  bool enableSpecified = false;
  bool enableLoop = false;
  float specifiedValue = 100;

  void update() override;
};

}  // namespace marevo
