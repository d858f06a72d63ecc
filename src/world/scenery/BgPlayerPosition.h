// Moves itself to the fish whenever it is enabled (backdrops that start where the fish is).
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class BgPlayerPosition : public Behaviour<BgPlayerPosition> {
 public:
  void onEnable() override;
};

}  // namespace marevo
