// The store's confirmation popup: its yes button is bound to the one item it was opened for.
// Items: 0 one magnet, 1 one head start, 2 one shield (for coins), 3 100 coins, 4 600 coins,
// 5 1300 coins (for gems). The popup closes once the choice is made.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;

class AreYouSurePurchase : public Behaviour<AreYouSurePurchase> {
 public:
  static constexpr int kItems = 6;
  Handle<Button> yes;

  // Any other i leaves the yes button unbound.
  void SetPurchase(int i);
  // The item's effect now (what yes does).
  static void purchase(int i);
};

}  // namespace marevo
