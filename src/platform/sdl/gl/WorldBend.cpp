// CPU twin of the bend in the world shader; the two must stay the same formula.
#include "platform/sdl/gl/WorldBend.h"

#include <algorithm>

#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderProperty.h"

namespace marevo {

// The ids are looked up once and kept in function statics, while the values are read again at each
// call, so a result holds only the globals as they stood then.
WorldBend WorldBend::fromGlobals() {
  static const int amountId = ShaderProperty::id("_BendAmount");
  static const int originId = ShaderProperty::id("_BendOrigin");
  static const int falloffId = ShaderProperty::id("_BendFalloff");
  static const int curvatureId = ShaderProperty::id("_Curvature");
  WorldBend b;
  const Vec4 amount = ShaderGlobals::getVector(amountId);
  b.amount = {amount.x, amount.y};
  b.origin = Vec3(ShaderGlobals::getVector(originId));
  // A negative falloff would start the bend behind the origin, so it counts as zero.
  b.falloff = std::max(0.0f, ShaderGlobals::getFloat(falloffId));
  b.curvature = Vec3(ShaderGlobals::getVector(curvatureId));
  return b;
}

Vec3 WorldBend::offset(const Vec3& world) const {
  // Without the clamp the square below would bend the flat stretch too, since a negative e also
  // squares to a positive number.
  const float e = std::max(0.0f, world.z - origin.z - falloff);
  const Vec3 perUnit2 = Vec3(amount * kAmountScale, 0) - curvature;
  return perUnit2 * (e * e);
}

Bounds WorldBend::bendBounds(const Bounds& box) const {
  if (flat()) return box;
  const Vec3 lo = box.min();
  const Vec3 hi = box.max();
  // Only z matters to offset(), so the centre's x and y are just fillers. With a.x = 0 and b.x =
  // 7, a box from -1 to 1 in x becomes -1 to 8.
  const Vec3 a = offset({box.center.x, box.center.y, lo.z});
  const Vec3 b = offset({box.center.x, box.center.y, hi.z});
  return Bounds::fromMinMax(lo + glm::min(a, b), hi + glm::max(a, b));
}

bool WorldBend::flat() const { return amount == Vec2(0, 0) && curvature == Vec3(0, 0, 0); }

}  // namespace marevo
