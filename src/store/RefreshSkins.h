// On the skins screen: every time it is shown, the store models get the owned or ghost look. Also
// pages through the five rarity grids, one shown at a time.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class RefreshSkins : public Behaviour<RefreshSkins> {
 public:
  static inline Handle<RefreshSkins> refreshSkins;

  Handle<GameObject> commonGrid, uncommonGrid, rareGrid, epicGrid, legendaryGrid;

  void awake() override;
  void onEnable() override;
  // common -> uncommon -> rare -> epic -> legendary -> common, and back.
  void GoRight();
  void GoLeft();
  // 0 common ... 4 legendary; -1 when none is shown.
  int shownGrid() const;

 private:
  void step(int by);
};

}  // namespace marevo
