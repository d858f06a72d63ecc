// Switches off physical collisions between layer 0 and layer 10 for the whole game, so the
// pass-through scenery on layer 10 never pushes anything.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class ignoreColision : public Behaviour<ignoreColision> {
 public:
  static constexpr int kPassThroughLayer = 10;
  void start() override;
};

}  // namespace marevo
