// An axis-aligned box (centre and half-size), the shape culling and picking work with.
#pragma once

#include <span>

#include "platform/engine/Math.h"

namespace marevo {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size on each axis

  static Bounds fromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  // The smallest box holding every point; an empty list gives an empty box at the origin.
  static Bounds enclosing(std::span<const Vec3> points);

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(const Vec3& p) const;
  bool intersects(const Bounds& other) const;
  void encapsulate(const Vec3& p);
  // The axis-aligned box around this box after a transform (e.g. local to world).
  Bounds transformed(const Mat4& m) const;
  bool operator==(const Bounds&) const = default;
};

}  // namespace marevo
