// Base of the collider components: trigger flag, centre offset, layer (its object's) and the
// attached body. A collider takes part in contacts and queries only while it is live.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/ColliderShape.h"

namespace marevo {

class Body;
class PhysicsWorld;

class Collider : public Component {
 public:
  Collider() = default;
  // A copy starts outside any world; only the settings are copied.
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool value) { isTrigger_ = value; }
  // Offset of the shape from the object's origin, in the object's local space.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  int layer() const;

  // The first live body on this object or a parent; nullptr for a static collider.
  Body* attachedBody() const;
  // The shape as it stands now, in world space (sizes scaled by the transform's lossy scale).
  virtual ColliderShape worldShape() const = 0;
  Aabb bounds() const { return worldShape().bounds(); }
  // Registered with a physics world (live: enabled on an active scene object).
  bool inWorld() const { return world_ != nullptr; }

  void onEnable() final;
  void onDisable() final;

 protected:
  static bool validSize(float value, const char* what, const Collider& self);

 private:
  friend class PhysicsWorld;
  std::uintptr_t ancestry() const;

  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
  // The attached body is looked up again only when a body comes or goes or the hierarchy changes.
  mutable Body* cachedBody_ = nullptr;
  mutable std::uint64_t cachedBodyEpoch_ = 0;
  mutable std::uintptr_t cachedAncestry_ = 0;
};

}  // namespace marevo
