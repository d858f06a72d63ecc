// The world bend as the world shader applies it, on the CPU too (culling, tests). The world stays
// flat up to _BendFalloff units ahead of _BendOrigin along z; past that a point at e units moves by
// (_BendAmount.xy * kAmountScale - _Curvature) * e * e, so the tunnel turns away from the fish.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"

namespace marevo {

struct WorldBend {
  // _BendAmount values run to about +-70: at 100 units past the falloff that turns 7 units.
  static constexpr float kAmountScale = 1e-5f;

  Vec2 amount{0, 0};
  Vec3 origin{0, 0, 0};
  float falloff = 0;
  Vec3 curvature{0, 0, 0};

  // From the shader globals of this frame.
  static WorldBend fromGlobals();

  Vec3 offset(const Vec3& world) const;
  Vec3 apply(const Vec3& world) const { return world + offset(world); }
  // A box holding the bent box: the offset grows monotonically along z, so its two ends bound it.
  Bounds bendBounds(const Bounds& box) const;
  bool flat() const;
};

}  // namespace marevo
