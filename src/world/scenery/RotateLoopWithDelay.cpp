/*
 * Each Rotate() books the next one as it starts its flip, so `delay` runs from start to start and
 * includes the flip itself.
 */
#include "world/scenery/RotateLoopWithDelay.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace marevo {

namespace {
constexpr float kFlipSeconds = 0.3f;
}

void RotateLoopWithDelay::awake() {
  cancelInvoke();
  invoke("Rotate", delay, &RotateLoopWithDelay::Rotate);
  initialRotation = transform().rotation();
}

void RotateLoopWithDelay::onEnable() {
  cancelInvoke();
  // A flip still running would go on turning the object after the snap back, so it is stopped
  // first.
  rotationTween.kill();
  transform().setRotation(initialRotation);
  invoke("Rotate", delay, &RotateLoopWithDelay::Rotate);
}

void RotateLoopWithDelay::Rotate() {
  rotationTween = Tweens::rotateBy(transform(), glm::angleAxis(glm::radians(180.0f), math::up), kFlipSeconds);
  invoke("Rotate", delay, &RotateLoopWithDelay::Rotate);
}

}  // namespace marevo
