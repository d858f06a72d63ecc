// One finger on the screen as a frame sees it: id, position and travel in reference-canvas pixels, phase.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace marevo {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vec2 position{0, 0};       // reference canvas, bottom-left origin, y up
  Vec2 deltaPosition{0, 0};  // travel since the last frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace marevo
