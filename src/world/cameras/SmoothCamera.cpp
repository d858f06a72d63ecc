/*
 * Each frame derives a goal from the target's position and a look direction, moves there at once
 * or by a fraction, then turns to the target from the place reached.
 */
#include "world/cameras/SmoothCamera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

void SmoothCamera::update() {
  GameObject* target = TargetObject.get();
  if (!target) return;
  const Vec3 at = target->transform().position();
  Vec3 d = useFixedLookDirection ? fixedLookDirection : at - transform().position();
  // A near-zero direction cannot be normalised, so forward stands in.
  if (glm::length(d) < 1e-6f) d = math::forward;
  Vec3 goal = at - glm::normalize(d) * followDistance;
  goal.y = at.y + followHeight;
  Vec3 p = transform().position();
  // At 0.02 s and smoothSpeed 5, a tenth of the gap closes.
  p = smoothedFollow ? p + (goal - p) * Time::deltaTime() * smoothSpeed : goal;
  transform().setPosition(p);
  const Vec3 look = at - p;
  if (glm::length(look) > 1e-6f) transform().setRotation(math::lookRotation(look));
}

}  // namespace marevo
