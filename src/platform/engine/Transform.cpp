// World values are cached and recomputed lazily after the transform or an ancestor moves.
#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace marevo {

// Keeps the local values as the source and derives the world matrix and rotation from them on
// demand. Local setters mark the transform and its descendants dirty; world reads go through
// refresh, which brings the parent up to date first, and so on up to the root. World setters
// convert their value into the parent's space and end in the local setters.
Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markDirty() const {
  if (dirty_) return;  // a dirty transform's descendants are dirty already
  dirty_ = true;
  for (const auto& child : owner_->children()) child->transform().markDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position x
  // = 5, the local point x = 1 lands at 7.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    world_ = p->localToWorld() * local;
    // Rotation is cached apart from the matrix, whose columns also carry scale. Normalizing stops
    // rounding errors from growing down a deep tree.
    worldRotation_ = glm::normalize(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  // Clearing the flag gets past the early return in markDirty, so the walk reaches the children
  // even if this transform was already dirty.
  dirty_ = false;
  markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  dirty_ = false;
  markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  refresh();
  return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  const Mat4& m = localToWorld();
  // Column lengths are never negative, so a local scale of -2 on a root reads back as 2.
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::setPosition(const Vec3& p) {
  if (const Transform* par = parent()) {
    setLocalPosition(par->inverseTransformPoint(p));
  } else {
    setLocalPosition(p);
  }
}

void Transform::setRotation(const Quat& q) {
  if (const Transform* par = parent()) {
    // World rotation is parent * local, hence the inverse on the left. With a parent at 30 degrees
    // and a target of 90 about the same axis, the local turn is 60.
    setLocalRotation(glm::inverse(par->rotation()) * q);
  } else {
    setLocalRotation(q);
  }
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::translate(const Vec3& delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDeg, Space space) {
  const Quat r = math::euler(eulerDeg);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  setRotation(math::lookRotation(worldTarget - position(), worldUp));
}

void Transform::copyLocal(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  dirty_ = false;
  markDirty();
}

}  // namespace marevo
