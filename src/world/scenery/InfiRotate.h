// Turns without end each physics step: `speed` degrees per second about its own z, then x, then
// y, for each axis switched on.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class InfiRotate : public Behaviour<InfiRotate> {
 public:
  bool x = false;
  bool y = false;
  bool z = false;
  float speed = 50;

  void fixedUpdate() override;
};

}  // namespace marevo
