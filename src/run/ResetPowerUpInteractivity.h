// On the starting power-up panel: every time it opens, the buttons hidden by their use come back.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;

class ResetPowerUpInteractivity : public Behaviour<ResetPowerUpInteractivity> {
 public:
  Handle<Button> magnet, headstart, shield;
  // The head start takes the fish to stage 2 or 3, so it is offered only from this best score on
  // (0: always).
  int headstartFromBest = 0;

  void onEnable() override;
};

}  // namespace marevo
