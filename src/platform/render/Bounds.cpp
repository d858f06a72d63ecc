// Box arithmetic; transformed() uses the absolute matrix so it stays exact for rotated boxes.
#include "platform/render/Bounds.h"

namespace marevo {

// Builds and tests centre-and-half-size boxes. enclosing() and encapsulate() work on min and max
// corners and convert back through fromMinMax(), while the tests compare centre distances with
// half-sizes, so touching faces count as inside.
Bounds Bounds::enclosing(std::span<const Vec3> points) {
  if (points.empty()) return {};
  Vec3 lo = points[0], hi = points[0];
  for (const Vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return fromMinMax(lo, hi);
}

bool Bounds::contains(const Vec3& p) const {
  const Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::intersects(const Bounds& o) const {
  const Vec3 d = glm::abs(o.center - center);
  const Vec3 r = extents + o.extents;
  return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

void Bounds::encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }

Bounds Bounds::transformed(const Mat4& m) const {
  const Vec3 c = Vec3(m * Vec4(center, 1.0f));
  const glm::mat3 r(m);
  Vec3 e{0, 0, 0};
  // Each rotated half-axis adds its absolute reach: half-sizes of 1 turned 45 degrees about z give
  // 0.707 + 0.707 = 1.414 in x.
  for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * extents[col];
  return {c, e};
}

}  // namespace marevo
