/*
 * Keeps an object at a fixed offset from its player, moving it in timed steps.
 */
#include "world/cameras/CameraFollow.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

void CameraFollow::start() {
  followNow = Time::time() + delay;
  offset = transform().position();
}

void CameraFollow::lateUpdate() {
  if (Time::time() <= followNow) return;
  if (GameObject* p = player.get()) transform().setPosition(p->transform().position() + offset);
  // Counts from the planned time, not the current one, so missed steps are caught up one per
  // frame.
  followNow += delay;
}

}  // namespace marevo
