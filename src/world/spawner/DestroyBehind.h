// A sweeper that drifts backwards, unturned, and removes whatever it meets (with its children),
// except shark traps and objects on layers 8 and 2.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class DestroyBehind : public Behaviour<DestroyBehind> {
 public:
  static constexpr float kDrift = 50;  // times the physics step, per frame

  void awake() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;
  void resetPosition();

 private:
  void sweep(GameObject& other);
};

}  // namespace marevo
