// Skins screen refresh and the rarity grid pages.
#include "store/RefreshSkins.h"

#include "platform/engine/Registration.h"
#include "store/SetSkins.h"

namespace marevo {

// Refreshes the look of the store models when enabled, and pages the rarity grids by finding the
// one showing and activating its neighbour.
void RefreshSkins::awake() { registerInstance(refreshSkins, *this); }

void RefreshSkins::onEnable() {
  if (SetSkins* s = SetSkins::setSkins.get()) s->CheckPlayerSkins();
}

int RefreshSkins::shownGrid() const {
  const Handle<GameObject>* grids[] = {&commonGrid, &uncommonGrid, &rareGrid, &epicGrid, &legendaryGrid};
  for (int k = 0; k < 5; ++k)
    if (grids[k]->get() && (*grids[k])->activeSelf()) return k;
  return -1;
}

void RefreshSkins::step(int by) {
  const Handle<GameObject>* grids[] = {&commonGrid, &uncommonGrid, &rareGrid, &epicGrid, &legendaryGrid};
  // With no grid showing, stepping counts from common, so GoRight shows uncommon.
  const int from = std::max(0, shownGrid());
  // Adding 5 brings a negative remainder back into range: from 0 by -1 gives -1, then 4; from 4 by
  // 1 gives 0.
  const int to = ((from + by) % 5 + 5) % 5;
  for (int k = 0; k < 5; ++k)
    if (GameObject* g = grids[k]->get()) g->setActive(k == to);
}

void RefreshSkins::GoRight() { step(1); }
void RefreshSkins::GoLeft() { step(-1); }

}  // namespace marevo
