// The wheel's reward popup: one row per kind of prize, only the won one shown.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class WheelRewardsPopup : public Behaviour<WheelRewardsPopup> {
 public:
  // 0 magnets, 1 shields, 2 the 10-coin row, 3 the 50-coin row, 4 the 1-gem row, 5 the 5-gem row,
  // 6 head starts.
  std::array<Handle<GameObject>, 7> rewards;

  void SetActiveAll();
  void SetMagnet() { only(0); }
  void SetShield() { only(1); }
  void SetCoin1() { only(2); }
  void SetCoin2() { only(3); }
  void SetGem1() { only(4); }
  void SetGem2() { only(5); }
  void SetHeadStart() { only(6); }
  void SetSkin() { SetActiveAll(); }

 private:
  void only(int row);
};

}  // namespace marevo
