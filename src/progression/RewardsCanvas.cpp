/*
 * Shows and places the parts of a rewards popup by toggling objects and moving rows. ResetCanvas
 * hides both rows, the note and the plus. The layout methods move rows without activating them, so
 * visibility is the caller's part, and coinsShowing and gemsShowing read it back.
 */
#include "progression/RewardsCanvas.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {
void place(const Handle<GameObject>& row, Vec2 at) {
  if (row) RectTransform::ensure(*row).setAnchoredPosition(at);
}
void show(const Handle<GameObject>& g, bool visible) {
  if (g) g->setActive(visible);
}
}  // namespace

void RewardsCanvas::ResetCanvas() {
  show(coins, false);
  show(gems, false);
  show(duplicateText, false);
  show(plus, false);
}

// Moves the coins row alone; the gems row and the plus stay as they were.
void RewardsCanvas::SkinPosition() { place(coins, {0, 520}); }

void RewardsCanvas::CoinsAndGemsPosition() {
  place(gems, {-228, 24});
  place(coins, {228, 60});
  show(plus, true);
}

void RewardsCanvas::OnlyCoinOrOnlyGem() {
  place(gems, {0, 24});
  place(coins, {0, 60});
  show(plus, false);
}

bool RewardsCanvas::coinsShowing() const { return coins && coins->activeSelf(); }
bool RewardsCanvas::gemsShowing() const { return gems && gems->activeSelf(); }

}  // namespace marevo
