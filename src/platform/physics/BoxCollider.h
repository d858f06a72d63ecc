// A box around the collider's centre, turned with the object; size scales per axis.
#pragma once

#include "platform/physics/Collider.h"

namespace marevo {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& s);

  ColliderShape worldShape() const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace marevo
