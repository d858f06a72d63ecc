// One input event as a backend injects it: what a replay records and plays back. Positions are
// window pixels (top-left origin) like the backends' own, with the window size of the moment.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace marevo {

struct InputEvent {
  enum class Kind : std::uint8_t {
    KeyPress,
    KeyRelease,
    PointerMove,
    PointerPress,
    PointerRelease,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    PadPress,
    PadRelease,
    PadStick,
    ReleaseAll,
    ScreenSize,
    Click,  // an interface element pressed by path (the autopilot, scripted presses)
    Count
  };
  Kind kind = Kind::KeyPress;
  int code = 0;       // key, pointer button, finger id or controller button
  Vec2 at{0, 0};      // window pixels, stick value or screen size
  std::string path;   // Click only

  bool operator==(const InputEvent&) const = default;
};

}  // namespace marevo
