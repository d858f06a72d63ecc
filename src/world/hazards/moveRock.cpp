// The sliding rock.
#include "world/hazards/moveRock.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collision.h"

namespace marevo {

void moveRock::awake() { originalPosition = transform().position(); }

void moveRock::onEnable() {
  if (!moved_) originalPosition = transform().position();
}

void moveRock::fixedUpdate() {
  if (!timeToMove) return;
  Transform& t = transform();
  const float dt = Time::deltaTime();
  if (!returning) {
    Vec3 step{0, 0, 0};
    if (down) step -= math::up;
    if (up) step += math::up;
    if (left) step -= math::right;
    if (right) step += math::right;
    t.setPosition(t.position() + step * (kSlideSpeed * dt));
    moved_ = moved_ || step != Vec3(0, 0, 0);
  } else {
    // The step itself grows: with speed 8 and dt 0.02 it gains 0.004 each time, so the rock
    // returns by 0.004, then 0.008, then 0.012 units.
    i += speed * 0.125f * dt / 5.0f;
    t.setPosition(math::moveTowards(t.position(), originalPosition, i));
  }
  // Exact comparison works because moveTowards ends on the target itself.
  if (t.position() == originalPosition) returning = false;
}

void moveRock::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("rock")) return;
  // Each hit starts the return slowly again instead of at the speed the last one reached.
  i = 0;
  returning = true;
}

void moveRock::restartReset() {
  transform().setPosition(originalPosition);
  timeToMove = false;
  // Lets the next onEnable() take a new home.
  moved_ = false;
}

}  // namespace marevo
