/*
 * Decides on enable which caption to show, from the reward objects that are switched on and from
 * whether a fish is due. Each caption method first clears all four captions through
 * SetAllNotActive() and then shows its own, so an earlier choice leaves nothing behind. The
 * helpers pass over empty handles.
 */
#include "progression/ChangeButtonTextDependingOnRewards.h"

#include "persistence/UtilsSingleton.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

namespace {
// Reads the object's own switch, so the answer holds even while a parent is inactive.
bool showing(const Handle<GameObject>& g) { return g && g->activeSelf(); }
void show(const Handle<GameObject>& g, bool visible) {
  if (g) g->setActive(visible);
}
void place(const Handle<GameObject>& g, Vec2 at) {
  if (g) RectTransform::ensure(*g).setAnchoredPosition(at);
}
}  // namespace

void ChangeButtonTextDependingOnRewards::onEnable() {
  show(effect, false);
  const UtilsSingleton* u = UtilsSingleton::utils.get();
  const bool fishCaught = u && u->fishToReward != 0;
  // Goes before the fish cases: with both present the caption is double coins and the effect stays
  // off.
  if (showing(duplicateText)) {
    DoubleCoins();
  } else if (fishCaught && showing(coins)) {
    GetSkinAndDoubleCoins();
    show(effect, true);
  } else if (fishCaught) {
    GetSkin();
    show(effect, true);
  } else if (showing(coins) && showing(gems)) {
    DoubleGemsAndCoins();
  } else if (showing(coins)) {
    DoubleCoins();
  } else if (showing(gems)) {
    DoubleGems();
  } else {
    SetAllNotActive();
  }
}

void ChangeButtonTextDependingOnRewards::SetAllNotActive() {
  place(doubleCoins, {0, 0});
  place(doubleGems, {0, 0});
  show(doubleCoins, false);
  show(doubleGems, false);
  show(getSkinAndDoubleCoins, false);
  show(getSkin, false);
}

void ChangeButtonTextDependingOnRewards::DoubleCoins() {
  SetAllNotActive();
  show(doubleCoins, true);
}

void ChangeButtonTextDependingOnRewards::DoubleGems() {
  SetAllNotActive();
  show(doubleGems, true);
}

void ChangeButtonTextDependingOnRewards::DoubleGemsAndCoins() {
  SetAllNotActive();
  show(doubleGems, true);
  show(doubleCoins, true);
  // Has to follow SetAllNotActive(), which puts both captions back to zero; here they end up 44.9
  // apart.
  place(doubleGems, {0, -22.45f});
  place(doubleCoins, {0, 22.45f});
}

void ChangeButtonTextDependingOnRewards::GetSkin() {
  SetAllNotActive();
  show(getSkin, true);
}

void ChangeButtonTextDependingOnRewards::GetSkinAndDoubleCoins() {
  SetAllNotActive();
  show(getSkinAndDoubleCoins, true);
}

}  // namespace marevo
