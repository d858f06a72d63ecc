// A rock that slides in its set directions until it hits another "rock", then glides back home
// ever faster and, once there, sets off again. Home is where its section was placed: taken each
// time it is shown before it has moved (a pooled section wakes far from where it is placed).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class moveRock : public Behaviour<moveRock> {
 public:
  static constexpr float kSlideSpeed = 3;
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
  float speed = 0;  // how fast the return accelerates
  Vec3 originalPosition{0, 0, 0};
  bool returning = false;
  bool timeToMove = false;
  float i = 0;

  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& collision) override;

  void enableMove() { timeToMove = true; }
  void restartReset();

 private:
  bool moved_ = false;
};

}  // namespace marevo
