// The store screen's power-up prices: coins for one magnet, head start and shield, shown on their
// labels whenever the screen is.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Text;

class StoreCanvas : public Behaviour<StoreCanvas> {
 public:
  static inline Handle<StoreCanvas> storeCanvas;

  int magnetPrice = 0, headStartPrice = 0, shieldPrice = 0;
  Handle<Text> magnetPriceText, headstartPriceText, shieldPriceText;

  void awake() override;
  void onEnable() override;
};

}  // namespace marevo
