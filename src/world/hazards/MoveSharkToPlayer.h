// A shark that turns towards the fish and, once its trap is sprung (`move`), charges it; it is
// removed 4 s into the charge, or 2 s after it came within `positionFromPlayer` of the fish.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace marevo {

class MoveSharkToPlayer : public Behaviour<MoveSharkToPlayer> {
 public:
  bool move = false;
  bool stop = false;
  float speedToPlayer = 6;  // seconds of each homing move
  float positionFromPlayer = 1;
  Handle<GameObject> player;

  void start() override;
  void update() override;

  void StopShark();
  void AfterStopShark();

 private:
  // Each frame re-aims: the last look and move tweens are replaced, not stacked.
  struct Running {
    Tween look;
    Tween chase;
    Running() = default;
    Running(const Running&) {}
    Running& operator=(const Running&) { return *this; }
  };
  Running running_;
  bool charging_ = false;
  double chargeStartedAt_ = 0;
};

}  // namespace marevo
