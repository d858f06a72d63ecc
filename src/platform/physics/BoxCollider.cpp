// Box collider: an oriented box from the transform's rotation and lossy scale.
#include "platform/physics/BoxCollider.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/GameObject.h"

namespace marevo {

void BoxCollider::setSize(const Vec3& s) {
  if (!validSize(s.x, "size x", *this) || !validSize(s.y, "size y", *this) || !validSize(s.z, "size z", *this)) return;
  size_ = s;
}

ColliderShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  return ColliderShape::box(t.transformPoint(center()), t.rotation(), size_ * 0.5f * glm::abs(t.lossyScale()));
}

}  // namespace marevo
