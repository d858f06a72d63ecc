// The sliding trap.
#include "world/hazards/TrapMove.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

void TrapMove::awake() {
  originalPosition = transform().position();
  originalRotation = transform().rotation();
}

void TrapMove::onEnable() {
  // Shown again in the middle of a slide, the trap keeps its old home; otherwise restartReset()
  // would return it to wherever it had got to. That reset clears `move`, so home is measured again
  // afterwards.
  if (move) return;
  originalPosition = transform().position();
  originalRotation = transform().rotation();
}

void TrapMove::fixedUpdate() {
  if (!move) return;
  Transform& t = transform();
  t.setPosition(t.position() + t.forward() * (velocity * Time::deltaTime()));
}

void TrapMove::restartReset() {
  transform().setPositionAndRotation(originalPosition, originalRotation);
  move = false;
}

}  // namespace marevo
