// Body settings, pending kinematic moves and registration with the world.
#include "platform/physics/Body.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace marevo {

namespace {
// Holds a body's motion settings, checks what callers set and hands the body to the physics world.
// Non-finite input is logged and dropped, leaving the earlier value in force. movePosition and
// moveRotation only store a target and raise a flag, and the transform stays as it was until the
// world consumes them. onEnable registers the body, while onDisable and the destructor remove it.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// world_ must not be copied: the copy's destructor would then ask a world to remove a body that
// was never added.
Body::Body(const Body& other)
    : Behaviour<Body>(other),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      freezeRotation_{other.freezeRotation_[0], other.freezeRotation_[1], other.freezeRotation_[2]} {}

Body::~Body() {
  if (world_) world_->removeBody(*this);
}

void Body::setVelocity(const Vec3& v) {
  if (!finite(v)) {
    spdlog::warn("[physics] velocity of the body on '{}' must be finite; kept", gameObject().name());
    return;
  }
  velocity_ = v;
}

void Body::setAngularVelocity(const Vec3& w) {
  if (!finite(w)) {
    spdlog::warn("[physics] angular velocity of the body on '{}' must be finite; kept", gameObject().name());
    return;
  }
  angularVelocity_ = w;
}

void Body::setFreezeRotation(bool x, bool y, bool z) {
  freezeRotation_[0] = x;
  freezeRotation_[1] = y;
  freezeRotation_[2] = z;
}

void Body::movePosition(const Vec3& position) {
  if (!finite(position)) {
    spdlog::warn("[physics] move of the body on '{}' to a non-finite position ignored", gameObject().name());
    return;
  }
  pendingPosition_ = position;
  hasPendingPosition_ = true;
}

void Body::moveRotation(const Quat& rotation) {
  // A NaN or infinite component makes the length non-finite, so one test covers all four.
  const float len = glm::length(rotation);
  if (!std::isfinite(len) || len < 1e-6f) {
    spdlog::warn("[physics] turn of the body on '{}' to an invalid rotation ignored", gameObject().name());
    return;
  }
  pendingRotation_ = rotation / len;
  hasPendingRotation_ = true;
}

Vec3 Body::position() const { return transform().position(); }
Quat Body::rotation() const { return transform().rotation(); }

void Body::onEnable() {
  Scene* scene = gameObject().scene();
  if (!scene || world_) return;
  // A position remembered from an earlier stay in a world no longer counts after re-registration.
  hasLastPosition_ = false;
  scene->engine().physics().addBody(*this);
}

void Body::onDisable() {
  if (world_) world_->removeBody(*this);
}

}  // namespace marevo
