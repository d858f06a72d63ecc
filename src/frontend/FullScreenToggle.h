// The options' full-screen switch: shows whether the game fills the screen (F11 included) and
// asks the display to change when it is flipped.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Toggle;

class FullScreenToggle : public Behaviour<FullScreenToggle> {
 public:
  Handle<Toggle> toggle;

  void start() override;
  void onEnable() override;
  void update() override;
};

}  // namespace marevo
