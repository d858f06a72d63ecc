// Planes taken straight from the rows of the view-projection matrix.
#include "platform/render/Frustum.h"

namespace marevo {

Frustum Frustum::fromViewProjection(const Mat4& m) {
  // glm is column-major: m[col][row].
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  f.planes[Left] = r3 + r0;
  f.planes[Right] = r3 - r0;
  f.planes[Bottom] = r3 + r1;
  f.planes[Top] = r3 - r1;
  f.planes[Near] = r3 + r2;
  f.planes[Far] = r3 - r2;
  for (Vec4& p : f.planes) {
    const float len = glm::length(Vec3(p));
    if (len > 0) p /= len;
  }
  return f;
}

bool Frustum::contains(const Vec3& p) const {
  for (const Vec4& pl : planes)
    if (glm::dot(Vec3(pl), p) + pl.w < 0) return false;
  return true;
}

bool Frustum::intersects(const Bounds& box) const {
  for (const Vec4& pl : planes) {
    const Vec3 n(pl);
    // Distance of the box corner furthest along the normal.
    const float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + pl.w + reach < 0) return false;
  }
  return true;
}

bool Frustum::intersectsSphere(const Vec3& center, float radius) const {
  for (const Vec4& pl : planes)
    if (glm::dot(Vec3(pl), center) + pl.w < -radius) return false;
  return true;
}

}  // namespace marevo
