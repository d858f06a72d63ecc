// The ray from the main camera through a point of the reference canvas, for tapping world objects.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

class ScreenRay {
 public:
  // False when there is no main camera.
  static bool fromCanvas(const Vec2& canvasPoint, Vec3& origin, Vec3& direction);
};

}  // namespace marevo
