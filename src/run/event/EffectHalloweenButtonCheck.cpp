// The entry's glow by the trusted clock.
#include "run/event/EffectHalloweenButtonCheck.h"

#include "persistence/TimeManager.h"

namespace marevo {

void EffectHalloweenButtonCheck::onEnable() {
  if (GameObject* g = effect.get()) g->setActive(TimeManager::IsInHalloweenEvent());
}

}  // namespace marevo
