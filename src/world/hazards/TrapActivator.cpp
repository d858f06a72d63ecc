// The shark trap zone.
#include "world/hazards/TrapActivator.h"

#include <spdlog/spdlog.h>

#include "platform/tween/TweenAnimation.h"

namespace marevo {

void TrapActivator::MoveShark() {
  GameObject* target = objectToMove.get();
  // A missing target and a target without an animation both give null here, so the one check below
  // covers both cases.
  auto* animation = target ? target->getComponent<TweenAnimation>() : nullptr;
  if (!animation) {
    spdlog::warn("[hazards] trap '{}' has nothing to move: give objectToMove an authored animation",
                 gameObject().name());
    return;
  }
  animation->play();
}

}  // namespace marevo
