// Capsule collider: the core segment along the chosen local axis, in world space.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace marevo {

// Builds a world-space capsule from a radius, a total height and a local axis, after validSize has
// screened both sizes.
void CapsuleCollider::setRadius(float r) {
  if (validSize(r, "radius", *this)) radius_ = r;
}

void CapsuleCollider::setHeight(float h) {
  if (validSize(h, "height", *this)) height_ = h;
}

ColliderShape CapsuleCollider::worldShape() const {
  const Transform& t = transform();
  const Vec3 s = glm::abs(t.lossyScale());
  const int along = static_cast<int>(axis_);
  const int u = (along + 1) % 3;
  const int v = (along + 2) % 3;
  const float radius = radius_ * std::max(s[u], s[v]);
  // The caps take one radius from each half. Height 2 and radius 0.5 leave 0.5; if the radius
  // scales to 1.5, the result clamps to 0 and the capsule becomes a sphere.
  const float halfCore = std::max(0.0f, height_ * s[along] * 0.5f - radius);
  Vec3 localAxis{0, 0, 0};
  localAxis[along] = 1;
  const Vec3 dir = t.rotation() * localAxis;
  const Vec3 c = t.transformPoint(center());
  return ColliderShape::capsule(c - dir * halfCore, c + dir * halfCore, radius);
}

}  // namespace marevo
