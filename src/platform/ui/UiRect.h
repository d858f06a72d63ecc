// An axis-aligned rectangle of the interface: lower-left corner and size.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

struct UiRect {
  Vec2 min{0, 0};
  Vec2 size{0, 0};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(const Vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max().x && p.y <= max().y; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace marevo
