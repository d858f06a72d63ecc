// Keyboard and controller use of the interface: one focused control, shown with a ring once a
// key or button moves it and hidden again by a touch or a click. The arrow keys and the d-pad
// move it to the nearest control that way; Return, Space or A presses it through the normal
// routing; Left and Right change a focused slider. Only controls a finger could press count
// (on screen, interactable, not covered), so a popup in front keeps the focus to itself; Escape
// and B stay the back key of each screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace marevo {

class Selectable;
class UiSystem;

class FocusRing {
 public:
  // The finger id of presses the focus makes (no real finger uses it).
  static constexpr int kFocusFingerId = -101;
  // Share of a slider's range one key press moves it.
  static constexpr float kSliderStep = 0.05f;

  Selectable* focused() const;
  // The ring is drawn only while the keys are being used.
  bool visible() const;
  // The game takes the arrow keys this frame and the next (the fish is being steered): the ring
  // neither moves nor shows meanwhile.
  void hold(std::uint64_t frame) { heldThrough_ = frame + 1; }

  // Every frame, after the touches are routed.
  void update(UiSystem& ui);
  // The controls of the screen in front that can take the focus now, in reading order (top to
  // bottom, left to right).
  std::vector<Selectable*> candidates(UiSystem& ui) const;
  // Moves the focus towards a direction (x right, y up); false when nothing lies that way.
  bool move(UiSystem& ui, const Vec2& direction);
  // Presses the focused control as a finger would; false when there is none.
  bool press(UiSystem& ui);

 private:
  static Vec2 centreOf(const Selectable& s);
  Handle<Selectable> focused_;
  bool visible_ = false;
  std::uint64_t heldThrough_ = 0;
  bool stickCentred_ = true;
};

}  // namespace marevo
