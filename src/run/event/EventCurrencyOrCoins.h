// On the run's interface: the candy counter in an event run, the coin counter otherwise.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class EventCurrencyOrCoins : public Behaviour<EventCurrencyOrCoins> {
 public:
  Handle<GameObject> candy, coins;

  void onEnable() override;
};

}  // namespace marevo
