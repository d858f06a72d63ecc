// Spins 50 degrees per second about its own z; when something runs into it, it leaves an effect
// where it was and is gone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class InfiniteRotation : public Behaviour<InfiniteRotation> {
 public:
  static constexpr float kDegreesPerSecond = 50;
  Handle<GameObject> effect;  // template

  void update() override;
  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace marevo
