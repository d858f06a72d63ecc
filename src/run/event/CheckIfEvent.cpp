// Which restart a screen offers.
#include "run/event/CheckIfEvent.h"

#include "run/GameManager.h"

namespace marevo {

// Picks one of two restart objects by the run manager's event flag on each enable; without a
// manager the ordinary one shows.
void CheckIfEvent::onEnable() {
  const GameManager* gm = GameManager::gameManager.get();
  const bool event = gm && gm->playingHalloweenEvent;
  if (GameObject* g = halloweenRestart.get()) g->setActive(event);
  if (GameObject* g = normalRestart.get()) g->setActive(!event);
}

}  // namespace marevo
