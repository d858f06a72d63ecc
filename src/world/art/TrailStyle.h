// How a trail of the catalogue looks as a ribbon: how long it lasts, its widths and its colours
// from head to tail.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

class TrailEffect;

struct TrailStyle {
  float time = 0.5f;
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor = Color::white(), endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool special = false;  // shows an extra piece during runs
  void applyTo(TrailEffect& trail) const;
};

}  // namespace marevo
