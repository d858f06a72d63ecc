// A moving body: colliders on its object and below it move with it. Non-kinematic bodies
// integrate their velocity (and gravity if used) each physics step and are pushed out of what
// they hit; kinematic ones move only where they are told (movePosition/moveRotation) or placed.
#pragma once

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class PhysicsWorld;

class Body : public Behaviour<Body> {
 public:
  Body() = default;
  // A copy starts outside any world, with no pending move.
  Body(const Body& other);
  ~Body() override;

  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool value) { kinematic_ = value; }
  // On by default; swimmers and floating props turn it off.
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool value) { useGravity_ = value; }

  // World units per second; integrated only by non-kinematic bodies.
  const Vec3& velocity() const { return velocity_; }
  void setVelocity(const Vec3& v);
  // Degrees per second about the world axes; frozen axes do not turn.
  const Vec3& angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(const Vec3& w);
  bool rotationFrozen(int axis) const { return axis >= 0 && axis < 3 && freezeRotation_[axis]; }
  void setFreezeRotation(bool x, bool y, bool z);
  void setFreezeRotation(bool all) { setFreezeRotation(all, all, all); }

  // Moves applied at the next physics step (the last call wins).
  void movePosition(const Vec3& position);
  void moveRotation(const Quat& rotation);
  Vec3 position() const;
  Quat rotation() const;

  // How fast the body moved over the last physics step (kinematic ones included).
  const Vec3& stepVelocity() const { return stepVelocity_; }
  bool inWorld() const { return world_ != nullptr; }

  void onEnable() final;
  void onDisable() final;

 private:
  friend class PhysicsWorld;

  bool kinematic_ = false;
  bool useGravity_ = true;
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  bool freezeRotation_[3] = {false, false, false};
  bool hasPendingPosition_ = false;
  Vec3 pendingPosition_{0, 0, 0};
  bool hasPendingRotation_ = false;
  Quat pendingRotation_{1, 0, 0, 0};
  Vec3 stepVelocity_{0, 0, 0};
  Vec3 lastPosition_{0, 0, 0};
  bool hasLastPosition_ = false;
  PhysicsWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
};

}  // namespace marevo
