// How a panel sprite is drawn as a rounded rectangle: corner radius, border and edge softness, all
// in reference-canvas pixels.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

struct PanelStyle {
  float radius = 24;  // clamped to half the shorter side
  bool pill = false;  // radius = half the shorter side (round buttons, circles)
  float border = 0;   // width of the border inside the edge; 0 for none
  Color borderColor{0, 0, 0, 0.35f};
  float softness = 0;             // extra blur of the edge; the edge is always antialiased over a pixel
  Color shadowColor{0, 0, 0, 0};  // a soft drop shadow under the panel unless transparent
  Vec2 shadowOffset{0, -10};
  float shadowBlur = 24;
};

}  // namespace marevo
