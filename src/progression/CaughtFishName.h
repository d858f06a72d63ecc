// The name of the fish the run caught, written into its label each time it is shown.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class CaughtFishName : public Behaviour<CaughtFishName> {
 public:
  void onEnable() override;
};

}  // namespace marevo
