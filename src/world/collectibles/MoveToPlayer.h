// The magnet's pull on a coin: each frame the coin moves towards a point just ahead of the fish
// over `speed` seconds, and `speed` falls from 0.7 to 0 over a second, so it homes in ever faster.
#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace marevo {

class MoveToPlayer : public Behaviour<MoveToPlayer> {
 public:
  static constexpr float kAhead = 0.6f;
  float speed = 0.7f;

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Running {
    Tween speedDown;
    Tween pull;
    Running() = default;
    Running(const Running&) {}
    Running& operator=(const Running&) { return *this; }
  };
  Running running_;
};

}  // namespace marevo
