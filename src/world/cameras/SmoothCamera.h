// A follow camera: keeps followDistance behind its target (or along a fixed direction) at
// followHeight above it, gliding there when smoothed, and always faces the target.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class SmoothCamera : public Behaviour<SmoothCamera> {
 public:
  Handle<GameObject> TargetObject;
  float followDistance = 5;
  float followHeight = 2;
  bool smoothedFollow = false;
  float smoothSpeed = 5;
  bool useFixedLookDirection = false;
  Vec3 fixedLookDirection{1, 1, 1};

  void update() override;
};

}  // namespace marevo
