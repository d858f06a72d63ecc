// The rockfall trap.
#include "world/hazards/CollisionRocksTrap.h"

#include "platform/tween/TweenAnimation.h"

namespace marevo {

// Plays the TweenAnimation found on the target object itself; an empty handle is passed over
// quietly.
void CollisionRocksTrap::Move() {
  GameObject* target = objectToMove.get();
  if (auto* animation = target ? target->getComponent<TweenAnimation>() : nullptr) animation->play();
}

}  // namespace marevo
