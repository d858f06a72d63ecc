// Gyroscope read-out for diagnostics: one instance enables the gyroscope and logs its attitude.
// Nothing in the game reads these values; steering is by finger drag only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace marevo {

class GyroManager : public Behaviour<GyroManager> {
 public:
  static inline Handle<GyroManager> instance;

  bool gyroActive = false;
  Quat rotation{1, 0, 0, 0};

  void awake() override;
  void start() override;
  void update() override;
  void EnableGyro();
};

}  // namespace marevo
