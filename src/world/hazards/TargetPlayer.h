// Eases its object towards `player` (the fish when unset) by the fraction frame time x `speed`.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class TargetPlayer : public Behaviour<TargetPlayer> {
 public:
  Handle<GameObject> player;
  float speed = 1;

  void start() override;
  void update() override;
};

}  // namespace marevo
