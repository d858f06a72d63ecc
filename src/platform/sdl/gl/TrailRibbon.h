// A trail's ribbon as triangle-strip vertices: two per point, spread across the path and turned
// towards the camera, with the trail's width and colour at each point's age.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace marevo {

class TrailEffect;

struct RibbonVertex {
  Vec3 position{0, 0, 0};
  Color color;
};

class TrailRibbon {
 public:
  // Appends the strip of one trail (nothing for fewer than two points); returns the vertices added.
  static int build(const TrailEffect& trail, const Vec3& cameraPosition, std::vector<RibbonVertex>& out);
};

}  // namespace marevo
