// A collider's shape in world space for one step or query, and the geometry between shapes:
// bounds, ray entry, and whether (and how deep) two shapes touch.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/physics/Aabb.h"

namespace marevo {

enum class ShapeKind : std::uint8_t { Sphere, Box, Capsule };

// Where two shapes touch. The normal points from the second shape towards the first: moving the
// first by normal * depth separates them.
struct ShapeContact {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float depth = 0;
};

struct ColliderShape {
  // Shapes closer than this count as touching, so a body resting exactly on a surface stays in contact.
  static constexpr float kContactSlop = 1e-4f;

  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0};
  float radius = 0;                                  // spheres and capsules
  Vec3 halfExtents{0, 0, 0};                         // boxes
  Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // boxes: unit world axes
  Vec3 segmentA{0, 0, 0};                            // capsules: ends of the core segment
  Vec3 segmentB{0, 0, 0};

  static ColliderShape sphere(const Vec3& center, float radius);
  static ColliderShape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  static ColliderShape capsule(const Vec3& a, const Vec3& b, float radius);

  Aabb bounds() const;
  // Distance along a unit direction to where the ray enters the shape, within maxDistance.
  // A ray that starts inside the shape does not hit it.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const;
  // Whether the two shapes touch; fills contact (normal towards this shape) when given.
  bool touches(const ColliderShape& other, ShapeContact* contact = nullptr) const;
  // Nearest point of the shape (its surface or inside) to p.
  Vec3 closestPoint(const Vec3& p) const;
};

}  // namespace marevo
