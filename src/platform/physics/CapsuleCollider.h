// A capsule along one local axis: total height (caps included) and radius; the height scales with
// that axis, the radius with the larger of the other two.
#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace marevo {

class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
 public:
  enum class Axis : std::uint8_t { X, Y, Z };

  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  Axis axis() const { return axis_; }
  void setAxis(Axis a) { axis_ = a; }

  ColliderShape worldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis axis_ = Axis::Y;
};

}  // namespace marevo
