// A highlight on the turtle skin's button, shown until the player has looked at that skin.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CheckTurtle : public Behaviour<CheckTurtle> {
 public:
  Handle<GameObject> effect;

  void onEnable() override;
};

}  // namespace marevo
