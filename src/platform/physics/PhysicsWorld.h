// Placeholder until the physics facility lands.
#pragma once
namespace marevo {
class PhysicsWorld {
 public:
  void step(float) {}
};
}  // namespace marevo
