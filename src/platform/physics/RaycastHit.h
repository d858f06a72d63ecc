// The result of a ray, line or sweep query against one collider.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the end of the frame
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

}  // namespace marevo
