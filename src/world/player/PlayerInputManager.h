// The developer's reload key: Return loads the first scene again. Off in a player's build.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class PlayerInputManager : public Behaviour<PlayerInputManager> {
 public:
  // Set by the application in developer mode.
  bool developerMode = false;

  void update() override;
};

}  // namespace marevo
