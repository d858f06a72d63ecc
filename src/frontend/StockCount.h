// A label that shows one power-up stock of the record and follows it as it changes (the run's
// power-up buttons; the menu's counters are UtilsSingleton's).
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

struct CloudCurrency;

class StockCount : public Behaviour<StockCount> {
 public:
  const CloudCurrency* stock = nullptr;

  void onEnable() override;
  void update() override;

 private:
  long long shown_ = -1;
};

}  // namespace marevo
