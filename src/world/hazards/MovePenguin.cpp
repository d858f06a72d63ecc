// The swimming penguin.
#include "world/hazards/MovePenguin.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

// Scales the step by the frame time, so speed does not depend on frame rate: 3 units a second over
// 0.02 s is 0.06.
void MovePenguin::update() {
  Transform& t = transform();
  t.setPosition(t.position() + t.forward() * (movementSpeed * Time::deltaTime()));
}

}  // namespace marevo
