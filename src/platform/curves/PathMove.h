// Moves its object along a Bézier path at a speed, facing the way it goes; loops or stops at
// the end.
#pragma once

#include "platform/curves/BezierPath.h"
#include "platform/engine/Component.h"

namespace marevo {

class PathMove : public Behaviour<PathMove> {
 public:
  Handle<BezierPath> path;
  float speed = 1.0f;     // units per second of game time
  float distance = 0.0f;  // how far along the path the object is
  bool loop = true;
  bool faceDirection = true;
  bool playing = true;

  void update() override;
  // Places the object at the current distance at once.
  void apply();
};

}  // namespace marevo
