// Each side vector is perpendicular to the path and to the view ray, so the ribbon shows its face.
#include "platform/sdl/gl/TrailRibbon.h"

#include "platform/render/TrailEffect.h"

namespace marevo {

int TrailRibbon::build(const TrailEffect& trail, const Vec3& cameraPosition, std::vector<RibbonVertex>& out) {
  const int n = trail.pointCount();
  if (n < 2) return 0;
  Vec3 lastSide{1, 0, 0};
  for (int i = 0; i < n; ++i) {
    const TrailPoint& p = trail.point(i);
    const Vec3 prev = trail.point(i > 0 ? i - 1 : i).position;
    const Vec3 next = trail.point(i + 1 < n ? i + 1 : i).position;
    const Vec3 along = next - prev;
    Vec3 side = glm::cross(along, cameraPosition - p.position);
    const float len = glm::length(side);
    // A path pointing straight at the camera has no good side: keep the last one.
    if (len > 1e-6f) {
      side /= len;
      lastSide = side;
    } else {
      side = lastSide;
    }
    const float half = trail.widthAt(p) * 0.5f;
    const Color c = trail.colorAt(p);
    out.push_back({p.position - side * half, c});
    out.push_back({p.position + side * half, c});
  }
  return n * 2;
}

}  // namespace marevo
