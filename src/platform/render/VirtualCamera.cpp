// Goal pose from the follow and look-at targets, approached with exponential damping.
#include "platform/render/VirtualCamera.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"

namespace marevo {

namespace {
// Starts at 1, which leaves 0 for a camera never activated.
std::uint64_t nextActivation = 1;

// Fraction of the gap to close in this step. With damping 0.5 s and a step of 0.5 s it is 1 -
// exp(-1), about 0.63. Two half steps close as much as one whole step, so the frame rate does not
// change the motion towards a still goal. Damping 0 closes the whole gap and avoids the division.
float approach(float damping, float dt) { return damping <= 0 ? 1.0f : 1.0f - std::exp(-dt / damping); }
}  // namespace

// The activation number, the pose and the registry entry are left at their defaults.
VirtualCamera::VirtualCamera(const VirtualCamera& o)
    : Behaviour(o),
      priority_(o.priority_),
      follow_(o.follow_),
      lookAt_(o.lookAt_),
      followOffset_(o.followOffset_),
      offsetInTargetSpace_(o.offsetInTargetSpace_),
      positionDamping_(o.positionDamping_),
      rotationDamping_(o.rotationDamping_),
      fieldOfView_(o.fieldOfView_),
      blendIn_(o.blendIn_),
      blendOut_(o.blendOut_),
      cutDistance_(o.cutDistance_) {}

void VirtualCamera::prioritize() { activation_ = nextActivation++; }

void VirtualCamera::setDamping(float position, float rotation) {
  if (!(position >= 0) || !(rotation >= 0) || !std::isfinite(position) || !std::isfinite(rotation)) {
    spdlog::warn("[render] camera damping must be 0 or more seconds (got {} and {}); kept", position, rotation);
    return;
  }
  positionDamping_ = position;
  rotationDamping_ = rotation;
}

void VirtualCamera::setFieldOfView(float degrees) {
  if (!std::isfinite(degrees) || degrees <= 0 || degrees >= 180) {
    spdlog::warn("[render] field of view must be between 0 and 180 degrees (got {}); kept {}", degrees, fieldOfView_);
    return;
  }
  fieldOfView_ = degrees;
}

CameraPose VirtualCamera::goal() const {
  const Transform& self = transform();
  CameraPose g{self.position(), self.rotation(), fieldOfView_};
  if (const GameObject* f = follow_.get()) {
    const Transform& t = f->transform();
    g.position = t.position() + (offsetInTargetSpace_ ? t.rotation() * followOffset_ : followOffset_);
  }
  if (const GameObject* l = lookAt_.get()) {
    // Aims from the goal position, not from the damped pose, so rotation heads for where the
    // camera will end up.
    const Vec3 dir = l->transform().position() - g.position;
    // A target practically at the camera gives no direction; the object's own rotation is kept
    // then.
    if (glm::length(dir) > 1e-5f) g.rotation = math::lookRotation(dir);
  }
  return g;
}

CameraPose VirtualCamera::pose() const {
  if (hasPose_) return pose_;
  return {transform().position(), transform().rotation(), fieldOfView_};
}

void VirtualCamera::snapToGoal() {
  pose_ = goal();
  hasPose_ = true;
}

void VirtualCamera::updatePose(float dt) {
  // The first update has no earlier pose to damp from, so it starts at the goal.
  if (!hasPose_) {
    snapToGoal();
  } else if (const CameraPose g = goal(); cutDistance_ > 0 && glm::distance(g.position, pose_.position) > cutDistance_) {
    pose_ = g;
  } else {
    pose_.position = glm::mix(pose_.position, g.position, approach(positionDamping_, dt));
    pose_.rotation = glm::normalize(glm::slerp(pose_.rotation, g.rotation, approach(rotationDamping_, dt)));
    // The field of view takes the new value at once; only position and rotation are damped.
    pose_.fieldOfView = g.fieldOfView;
  }
  // The object carries what the targets drive, so code reading its transform sees where it is;
  // what no target drives stays the object's own to move.
  if (follow_) transform().setPosition(pose_.position);
  if (lookAt_) transform().setRotation(pose_.rotation);
}

void VirtualCamera::onEnable() {
  prioritize();
  // A camera enabled again starts at its goal instead of gliding from the pose it had when it was
  // disabled.
  hasPose_ = false;
  RenderRegistry::of(gameObject().scene()->engine()).enter(*this, entry_);
}

void VirtualCamera::onDisable() { RenderRegistry::leave(entry_); }

}  // namespace marevo
