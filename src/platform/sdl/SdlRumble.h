// Vibration through a game controller's rumble motors (SDL game controllers, hot-plugged): the
// first attached controller that can rumble buzzes; without one nothing happens.
#pragma once

#include "platform/services/Vibration.h"

struct _SDL_GameController;

namespace marevo {

class SdlRumble : public Vibration {
 public:
  SdlRumble();
  ~SdlRumble() override;
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  bool available() override;
  void vibrate(float strength, int milliseconds) override;

 private:
  // The open controller if it is still attached, else the first attached one that can rumble.
  _SDL_GameController* controller();

  bool ready_ = false;
  _SDL_GameController* pad_ = nullptr;
};

}  // namespace marevo
