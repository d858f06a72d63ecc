// The six planes of a view volume, normals pointing inwards, with box, sphere and point tests.
#pragma once

#include <array>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"

namespace marevo {

struct Frustum {
  enum Plane { Left, Right, Bottom, Top, Near, Far };
  // Each plane is (normal, d) with normal.p + d >= 0 inside; normals have unit length.
  std::array<Vec4, 6> planes{};

  // From a view-projection matrix whose clip volume is -w <= x, y, z <= w.
  static Frustum fromViewProjection(const Mat4& viewProjection);

  bool contains(const Vec3& p) const;
  // Conservative: a box or sphere reported outside is surely outside.
  bool intersects(const Bounds& box) const;
  bool intersectsSphere(const Vec3& center, float radius) const;
};

}  // namespace marevo
