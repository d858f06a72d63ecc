// A released penguin: swims along its own forward direction.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class MovePenguin : public Behaviour<MovePenguin> {
 public:
  float movementSpeed = 3;

  void update() override;
};

}  // namespace marevo
