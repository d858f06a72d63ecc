// Sphere collider: world centre and radius from the transform.
#include "platform/physics/SphereCollider.h"

#include "platform/engine/GameObject.h"

namespace marevo {

void SphereCollider::setRadius(float r) {
  if (validSize(r, "radius", *this)) radius_ = r;
}

ColliderShape SphereCollider::worldShape() const {
  const Transform& t = transform();
  const Vec3 s = glm::abs(t.lossyScale());
  return ColliderShape::sphere(t.transformPoint(center()), radius_ * std::max(s.x, std::max(s.y, s.z)));
}

}  // namespace marevo
