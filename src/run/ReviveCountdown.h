// The revive panel's countdown: 10 s of real time from the moment the panel opens, then the run
// ends. It holds while an advertisement is on screen, since the game would be in the background.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Text;

class ReviveCountdown : public Behaviour<ReviveCountdown> {
 public:
  static constexpr float kSeconds = 10;
  Handle<Text> timeText;
  float timeRemaining = kSeconds;
  bool timerIsRunning = false;

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void DisableCountDown();
};

}  // namespace marevo
