// Buy buttons off during runs.
#include "store/DisableBuyDependingOnState.h"

#include "platform/ui/Button.h"
#include "world/player/PlayerController.h"

namespace marevo {

// Decided only at the moment of enabling: off if a player controller exists and has started,
// otherwise on, even without a controller.
void DisableBuyDependingOnState::onEnable() {
  Button* b = buy.get();
  if (!b) return;
  const PlayerController* pc = PlayerController::playerController.get();
  b->setInteractable(!(pc && pc->started));
}

}  // namespace marevo
