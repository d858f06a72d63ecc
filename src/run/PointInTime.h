// One recorded placement of a TimeBody.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

struct PointInTime {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  PointInTime() = default;
  PointInTime(const Vec3& p, const Quat& r) : position(p), rotation(r) {}
};

}  // namespace marevo
