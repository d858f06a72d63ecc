// Puts a trail style on a trail effect.
#include "world/art/TrailStyle.h"

#include "platform/render/TrailEffect.h"

namespace marevo {

void TrailStyle::applyTo(TrailEffect& trail) const {
  trail.setTime(time);
  trail.setWidth(startWidth, endWidth);
  trail.setColors(startColor, endColor);
  trail.setMinVertexDistance(minVertexDistance);
}

}  // namespace marevo
