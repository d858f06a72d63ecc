// Keeps its object at the fish's position (markers the fish has just passed ride along with it).
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class MoveLikePlayer : public Behaviour<MoveLikePlayer> {
 public:
  void update() override;
};

}  // namespace marevo
