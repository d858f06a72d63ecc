// Keeps a scrolled rectangle within its range: x at 0, y between 550 and 2000.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class RectTransform;

class ClampValue : public Behaviour<ClampValue> {
 public:
  static constexpr float kLowest = 550, kHighest = 2000;
  Handle<RectTransform> rect;  // its own rectangle when unset

  void update() override;
};

}  // namespace marevo
