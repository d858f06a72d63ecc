// Flips half a turn about y every `delay` seconds; re-enabled, it snaps back to where it started
// and waits a full delay again.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace marevo {

class RotateLoopWithDelay : public Behaviour<RotateLoopWithDelay> {
 public:
  float delay = 1.5f;
  Tween rotationTween;
  Quat initialRotation{1, 0, 0, 0};

  void awake() override;
  void onEnable() override;
  void Rotate();
};

}  // namespace marevo
