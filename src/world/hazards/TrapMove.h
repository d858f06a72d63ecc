// A trap that slides along its own forward direction once set moving; scene events start and
// reset it. Its home is where its section was placed: taken each time it is shown while still.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class TrapMove : public Behaviour<TrapMove> {
 public:
  bool move = false;
  float velocity = 5;
  Vec3 originalPosition{0, 0, 0};
  Quat originalRotation{1, 0, 0, 0};

  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;

  void moveShark() { move = true; }
  void restartReset();
};

}  // namespace marevo
