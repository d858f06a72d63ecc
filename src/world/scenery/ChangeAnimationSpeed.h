// Sets the speed of its "swim" animation state when the scene starts.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class ChangeAnimationSpeed : public Behaviour<ChangeAnimationSpeed> {
 public:
  float desiredSpeed = 1;

  void start() override;
};

}  // namespace marevo
