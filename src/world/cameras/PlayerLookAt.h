// A point that runs ahead of the fish along a curve: each physics step it advances `speed` units
// along `path` and glides (0.3 s) to 5 units ahead of its own progress. changeSpeed() puts the
// curve back to its starting shape, and every second call also steps it back 40 units.
#pragma once

#include "platform/curves/BezierPath.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace marevo {

class PlayerLookAt : public Behaviour<PlayerLookAt> {
 public:
  static constexpr float kAhead = 5;
  static constexpr float kStepBack = 40;
  Handle<BezierPath> path;
  Handle<BezierPath> initialPath;
  int calls = 0;
  float t = 0;
  float speed = 8;

  void fixedUpdate() override;
  void changeSpeed(float speedT);

 private:
  Tween move_;
};

}  // namespace marevo
