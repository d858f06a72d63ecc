// Which counter the run shows.
#include "run/event/EventCurrencyOrCoins.h"

#include "run/GameManager.h"

namespace marevo {

// Chooses the counter from the run manager's event flag, read only on enable; without a manager
// the coins show.
void EventCurrencyOrCoins::onEnable() {
  const GameManager* gm = GameManager::gameManager.get();
  const bool event = gm && gm->playingHalloweenEvent;
  if (GameObject* g = candy.get()) g->setActive(event);
  if (GameObject* g = coins.get()) g->setActive(!event);
}

}  // namespace marevo
