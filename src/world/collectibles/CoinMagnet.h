// The magnet's trigger around the fish: every coin that enters it starts homing in on the fish.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class CoinMagnet : public Behaviour<CoinMagnet> {
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace marevo
