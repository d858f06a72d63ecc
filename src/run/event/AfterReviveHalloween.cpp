// The end screen's labels and controls.
#include "run/event/AfterReviveHalloween.h"

#include <string>

#include "persistence/CloudVariables.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/event/HalloweenManager.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {
// Fills the event's end screen from the run manager, the event manager and the player each time it
// is enabled, and starts the next run from it. Map indexes count from 0 while the labels count
// from 1. Both methods that start a run hide the screen first, then hand the map index to the run
// manager.
const Vec2 kCurrentAlone{0, 535};
const Vec2 kCurrentBeside{-199.6f, 535};

GameObject* parentOf(const Handle<Text>& label) { return label ? label->gameObject().parent() : nullptr; }
}  // namespace

void AfterReviveHalloween::onEnable() {
  const GameManager* gm = GameManager::gameManager.get();
  const HalloweenManager* h = HalloweenManager::halloweenManager.get();
  const PlayerController* pc = PlayerController::playerController.get();
  if (!gm) return;
  const int m = gm->currentHalloweenMap;
  const bool reached = pc && pc->gotToHalloweenEnd;
  // Index 5 is the last of the six maps: its label takes the position for standing alone, and the
  // next map's label and button are switched off.
  const bool last = m >= HalloweenManager::kMaps - 1;
  if (Text* t = currentHalloweenMap.get()) t->setText(std::to_string(m + 1));
  if (Text* t = nextHalloweenMap.get()) t->setText(std::to_string(m + 2));
  if (Text* t = candyGot.get()) t->setText(reached && pc ? std::to_string(pc->halloweenCandyGot) : "0");
  // Candies in the vault are offered only after a run that reached the end, however many it holds.
  const bool vaultShown = reached && CloudVariables::CandiesOnVault.get() > 0;
  if (GameObject* v = vault.get()) v->setActive(vaultShown);
  if (GameObject* b = vaultButton.get()) b->setActive(vaultShown);
  // Counts the stored flags, not this run's candies, so the run's result has to be stored before
  // this screen is enabled.
  const bool completed = h && h->CheckIfMapHasCompleted(m);
  if (Button* b = nextLevelButton.get()) b->setInteractable(completed && !last);
  // Shown when the end was reached with too few candies: 2 stored show the hint, 3 enable the
  // button instead.
  if (GameObject* hint = needAtleast3Candy.get()) hint->setActive(!completed && reached && !last);
  if (GameObject* p = parentOf(currentHalloweenMap))
    if (auto* rt = p->getComponent<RectTransform>()) rt->setAnchoredPosition(last ? kCurrentAlone : kCurrentBeside);
  if (GameObject* p = parentOf(nextHalloweenMap)) p->setActive(!last);
}

void AfterReviveHalloween::RestartHalloweenMap() {
  GameManager* gm = GameManager::gameManager.get();
  if (!gm) return;
  gameObject().setActive(false);
  gm->loadGameHalloween(gm->currentHalloweenMap);
}

void AfterReviveHalloween::NextMap() {
  GameManager* gm = GameManager::gameManager.get();
  const HalloweenManager* h = HalloweenManager::halloweenManager.get();
  // Checks the lock again instead of relying on the button's state; from index 5 the next would be
  // 6, which is no map.
  if (!gm || !h || gm->currentHalloweenMap + 1 >= HalloweenManager::kMaps || !h->mapOpen(gm->currentHalloweenMap + 1))
    return;
  gameObject().setActive(false);
  gm->resetFlocks();
  gm->loadGameHalloween(gm->currentHalloweenMap + 1);
}

}  // namespace marevo
