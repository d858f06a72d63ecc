// Position, rotation and scale of a scene object relative to its parent, with derived world values.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

// Describes the placement of one scene object: local values are stored, world values are derived
// from them through the owner's parent. The Euler and world setters convert their input and pass
// it on to the local ones. World getters are const yet may rewrite the mutable cache, so even a
// read can change this object and its ancestors.
class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::eulerDegrees(localRotation_); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(math::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return math::eulerDegrees(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(math::euler(e)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * math::forward; }
  Vec3 up() const { return rotation() * math::up; }
  Vec3 right() const { return rotation() * math::right; }

  // The reference points into the cache, so its contents change when a later read follows a move;
  // copy the matrix to keep it.
  const Mat4& localToWorld() const;
  // Inverts anew on each call, so keep the result when converting many points. A scale of zero on
  // any axis leaves the matrix without an inverse.
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
  Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
  // Uses the rotation alone, so position and scale have no effect and the length of `d` is kept.
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

  void translate(const Vec3& delta, Space space = Space::Self);
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void lookAt(const Vec3& worldTarget, const Vec3& worldUp = math::up);

  // Copies local values from another transform (used when copying trees).
  void copyLocal(const Transform& other);
  // Marks this transform and everything below it as moved.
  void markDirty() const;

 private:
  void refresh() const;

  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  // Written w first, which makes this the identity rotation.
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  // Starts true so that the first world read computes the cache instead of returning the identity
  // defaults.
  mutable bool dirty_ = true;
};

}  // namespace marevo
