// Sends its object along a curve once, over 5 s, when the scene starts.
#pragma once

#include "platform/curves/BezierPath.h"
#include "platform/engine/Component.h"

namespace marevo {

class moveTo : public Behaviour<moveTo> {
 public:
  static constexpr float kSeconds = 5;
  Handle<BezierPath> path;

  void start() override;
};

}  // namespace marevo
