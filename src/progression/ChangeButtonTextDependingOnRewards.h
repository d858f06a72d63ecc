// Picks the caption of a rewards popup's advertisement button for what is on offer: double the
// coins, the gems or both, get the fish, or get the fish and double the coins.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class ChangeButtonTextDependingOnRewards : public Behaviour<ChangeButtonTextDependingOnRewards> {
 public:
  Handle<GameObject> coins, gems;
  Handle<GameObject> effect;         // may be absent
  Handle<GameObject> duplicateText;  // may be absent
  Handle<GameObject> doubleCoins, doubleGems, getSkinAndDoubleCoins, getSkin;

  void onEnable() override;

  void SetAllNotActive();
  void DoubleCoins();
  void DoubleGems();
  void DoubleGemsAndCoins();
  void GetSkin();
  void GetSkinAndDoubleCoins();
};

}  // namespace marevo
