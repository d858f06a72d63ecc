// A sphere around the collider's centre; the radius scales with the largest axis of the lossy scale.
#pragma once

#include "platform/physics/Collider.h"

namespace marevo {

class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

  ColliderShape worldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace marevo
