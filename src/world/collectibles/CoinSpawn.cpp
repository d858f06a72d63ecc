// The section's choice of coins, chest and hazard.
#include "world/collectibles/CoinSpawn.h"

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/TimeManager.h"
#include "platform/engine/Random.h"
#include "run/GameManager.h"

namespace marevo {

bool CoinSpawn::HasCoinTutorial() { return PrefKeys::coinsTutorial.exists(); }

bool CoinSpawn::HasSkinTutorial() { return PrefKeys::skinTutorial.exists(); }

void CoinSpawn::onEnable() {
  ShowSeasonalObjects(TimeManager::IsInHalloweenEvent());
  Choose();
}

void CoinSpawn::ShowSeasonalObjects(bool eventOn) {
  if (eventOn) {
    EnableHalloweenObjects();
    DisableNonSeasonalObjects();
  } else {
    DisableHalloweenObjects();
    EnableNonSeasonalObjects();
  }
}

void CoinSpawn::Choose() {
  // Each activation decides afresh: a chest chosen when the pool copy was made must not leave a
  // later placement of the same section without coins.
  chestActive = sharkActive = octopusActive = false;
  showAll(coins, false);
  show(shark, false);
  show(octopus, false);
  show(chest, false);

  // The first sections of a player's very first game stay empty.
  if (!CloudVariables::movementTutorial.get()) return;

  if (HasCoinTutorial() && HasSkinTutorial()) {
    const GameManager* gm = GameManager::gameManager.get();
    const int r = Random::Range(0, kHazardRoll);
    if (r == 0) {
      show(shark, true);
      // A pending shark tutorial keeps the section free of a chest (its proximity trigger is the
      // shark's "LookAtTutorial" child in the section).
      if (shark && gm && !gm->sharkTutorial) sharkActive = true;
    } else if (r == 1) {
      show(octopus, true);
      // The same for the octopus tutorial.
      if (octopus && gm && !gm->octopusTutorial) octopusActive = true;
    }
    if (chest && Random::Range(0, kChestRoll) == 0 && !octopusActive && !sharkActive) {
      show(chest, true);
      chestActive = true;
    }
  }

  if (chestActive || coins.empty()) return;
  randomNumber = Random::Range(0, static_cast<int>(coins.size()));
  show(coins[static_cast<size_t>(randomNumber)], true);
}

void CoinSpawn::show(const Handle<GameObject>& object, bool visible) {
  if (GameObject* g = object.get()) g->setActive(visible);
}

void CoinSpawn::showAll(const std::vector<Handle<GameObject>>& objects, bool visible) {
  for (const auto& o : objects) show(o, visible);
}

}  // namespace marevo
