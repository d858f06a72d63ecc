// Input bookkeeping: switches with per-frame edges, touch slots with phases, window-to-canvas mapping.
#include "platform/input/InputState.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace marevo {

// ---------------------------------------------------------------- window

void InputState::setScreenSize(int width, int height) {
  // Keeps both sides above 0, so canvasScale() is above 0 and windowToCanvas() can divide by it. A
  // refused size is not noted either.
  if (width <= 0 || height <= 0) {
    spdlog::warn("[input] screen size {}x{} ignored: both sides must be above 0 (kept {}x{})", width, height,
                 screenWidth_, screenHeight_);
    return;
  }
  // Recorded along with the events because their positions are window pixels: a replay reaches the
  // same canvas points only with the same window size.
  note({InputEvent::Kind::ScreenSize, 0, Vec2(static_cast<float>(width), static_cast<float>(height)), {}});
  screenWidth_ = width;
  screenHeight_ = height;
}

float InputState::canvasScale() const {
  // The smaller ratio makes the whole canvas fit. A 540 x 1200 window gives min(0.5, 0.625) = 0.5.
  return std::min(static_cast<float>(screenWidth_) / kReferenceWidth,
                  static_cast<float>(screenHeight_) / kReferenceHeight);
}

Vec2 InputState::windowToCanvas(const Vec2& w) const {
  const float s = canvasScale();
  // Half the space left over on each axis, since the canvas is centred. In a 540 x 1200 window ox
  // is 0 and oy is (1200 - 960) / 2 = 120, so window (270, 120) becomes canvas (540, 1920), the
  // middle of the top edge. Points in the margins map outside the canvas and are not clamped.
  const float ox = (static_cast<float>(screenWidth_) - kReferenceWidth * s) * 0.5f;
  const float oy = (static_cast<float>(screenHeight_) - kReferenceHeight * s) * 0.5f;
  return {(w.x - ox) / s, kReferenceHeight - (w.y - oy) / s};
}

Vec2 InputState::canvasToWindow(const Vec2& c) const {
  const float s = canvasScale();
  // The same scale and margins as windowToCanvas(), applied in reverse; change the two together.
  const float ox = (static_cast<float>(screenWidth_) - kReferenceWidth * s) * 0.5f;
  const float oy = (static_cast<float>(screenHeight_) - kReferenceHeight * s) * 0.5f;
  return {ox + c.x * s, oy + (kReferenceHeight - c.y) * s};
}

// ---------------------------------------------------------------- switches

bool InputState::validKey(KeyCode k) {
  if (static_cast<int>(k) < kKeyCount) return true;
  spdlog::warn("[input] key code {} is not a KeyCode; ignored", static_cast<int>(k));
  return false;
}

bool InputState::validButton(int button) {
  if (button >= 0 && button < kPointerButtons) return true;
  spdlog::warn("[input] pointer button {} ignored: buttons are 0 (left), 1 (right) and 2 (middle)", button);
  return false;
}

void InputState::press(Switch& s) {
  if (s.held) return;  // key repeat
  s.held = true;
  // Stays set if release() follows before endFrame(), so a tap between two frames still reads as
  // down and up although held is false again.
  s.down = true;
}

void InputState::release(Switch& s) {
  // Without this, a release that arrives after releaseAll() would report a second up.
  if (!s.held) return;
  s.held = false;
  s.up = true;
}

void InputState::keyPress(KeyCode k) {
  if (!validKey(k)) return;
  // Noted after the range check but before press() filters repeats, so a recording contains the
  // repeats and a replay filters them again.
  note({InputEvent::Kind::KeyPress, static_cast<int>(k), {}, {}});
  press(keys_[static_cast<size_t>(k)]);
}

void InputState::keyRelease(KeyCode k) {
  if (!validKey(k)) return;
  note({InputEvent::Kind::KeyRelease, static_cast<int>(k), {}, {}});
  release(keys_[static_cast<size_t>(k)]);
}

// ---------------------------------------------------------------- game controllers

namespace {
bool validPad(GamepadButton b) {
  if (static_cast<int>(b) < kGamepadButtonCount) return true;
  spdlog::warn("[input] controller button {} is not a GamepadButton; ignored", static_cast<int>(b));
  return false;
}
}  // namespace

void InputState::gamepadPress(GamepadButton b) {
  if (!validPad(b)) return;
  note({InputEvent::Kind::PadPress, static_cast<int>(b), {}, {}});
  press(pad_[static_cast<size_t>(b)]);
}

void InputState::gamepadRelease(GamepadButton b) {
  if (!validPad(b)) return;
  note({InputEvent::Kind::PadRelease, static_cast<int>(b), {}, {}});
  release(pad_[static_cast<size_t>(b)]);
}

void InputState::gamepadStick(const Vec2& value) {
  // Must come before the clamp, which does not reliably remove a NaN; the stick keeps its last
  // good value.
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
  const Vec2 v = glm::clamp(value, Vec2(-1), Vec2(1));
  note({InputEvent::Kind::PadStick, 0, v, {}});
  stick_ = v;
}

bool InputState::gamepadButton(GamepadButton b) const {
  return static_cast<int>(b) < kGamepadButtonCount && pad_[static_cast<size_t>(b)].held;
}
bool InputState::gamepadButtonDown(GamepadButton b) const {
  return static_cast<int>(b) < kGamepadButtonCount && pad_[static_cast<size_t>(b)].down;
}

Vec2 InputState::steering() const {
  // Opposite directions held together cancel to 0.
  const auto axis = [](bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); };
  const Vec2 keys{axis(key(KeyCode::ArrowLeft) || key(KeyCode::A), key(KeyCode::ArrowRight) || key(KeyCode::D)),
                  axis(key(KeyCode::ArrowDown) || key(KeyCode::S), key(KeyCode::ArrowUp) || key(KeyCode::W))};
  const Vec2 pad{axis(gamepadButton(GamepadButton::DpadLeft), gamepadButton(GamepadButton::DpadRight)),
                 axis(gamepadButton(GamepadButton::DpadDown), gamepadButton(GamepadButton::DpadUp))};
  // The stick's dead zone keeps a resting thumb from drifting the fish.
  constexpr float kDeadZone = 0.2f;
  const float tilt = glm::length(stick_);
  // Rescales the tilt so that it grows from 0 at the edge of the dead zone instead of jumping to
  // 0.2. A tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 in the same direction. The test also keeps
  // the division by tilt away from 0.
  const Vec2 stick = tilt > kDeadZone ? stick_ * ((std::min(tilt, 1.0f) - kDeadZone) / (1 - kDeadZone) / tilt) : Vec2(0);
  Vec2 best = keys;
  // Strictly longer wins, so on a tie the keys beat the d-pad and the d-pad beats the stick.
  for (const Vec2& v : {pad, stick})
    if (glm::length(v) > glm::length(best)) best = v;
  const float len = glm::length(best);
  // Two keys at once give (1, 1), of length 1.41, which is cut to about (0.71, 0.71) so diagonals
  // are no faster. Shorter stick values pass unchanged.
  return len > 1 ? best / len : best;
}

// Both are edges, so holding the key reads true until endFrame() and then false until it is
// pressed anew.
bool InputState::backDown() const { return keyDown(KeyCode::Escape) || gamepadButtonDown(GamepadButton::B); }

// The range test runs first and guards the index; unlike validKey(), the readers do not log a bad
// code.
bool InputState::key(KeyCode k) const { return static_cast<int>(k) < kKeyCount && keys_[static_cast<size_t>(k)].held; }
bool InputState::keyDown(KeyCode k) const {
  return static_cast<int>(k) < kKeyCount && keys_[static_cast<size_t>(k)].down;
}
bool InputState::keyUp(KeyCode k) const { return static_cast<int>(k) < kKeyCount && keys_[static_cast<size_t>(k)].up; }

bool InputState::pointerButton(int b) const { return b >= 0 && b < kPointerButtons && buttons_[b].held; }
bool InputState::pointerButtonDown(int b) const { return b >= 0 && b < kPointerButtons && buttons_[b].down; }
bool InputState::pointerButtonUp(int b) const { return b >= 0 && b < kPointerButtons && buttons_[b].up; }

bool InputState::anyKey() const {
  const auto held = [](const Switch& s) { return s.held; };
  // Controller buttons do not count here, nor in anyKeyDown().
  return std::any_of(keys_.begin(), keys_.end(), held) || std::any_of(buttons_.begin(), buttons_.end(), held);
}

bool InputState::anyKeyDown() const {
  const auto down = [](const Switch& s) { return s.down; };
  return std::any_of(keys_.begin(), keys_.end(), down) || std::any_of(buttons_.begin(), buttons_.end(), down);
}

float InputState::axis(std::string_view name) const {
  if (name == "Mouse X") return pointerDelta_.x * kPointerAxisSensitivity;
  if (name == "Mouse Y") return pointerDelta_.y * kPointerAxisSensitivity;
  // The list of names already reported is mutable so that this const read can add to it and a game
  // asking every frame does not flood the log.
  if (std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
    warnedAxes_.emplace_back(name);
    spdlog::warn("[input] unknown axis '{}' reads 0; the axes are \"Mouse X\" and \"Mouse Y\"", name);
  }
  return 0;
}

// ---------------------------------------------------------------- pointer

void InputState::movePointerTo(const Vec2& canvas) {
  // Adds up because several moves can arrive in one frame, and must run before the position is
  // overwritten. Moves from x 100 to 130 and then 125 leave a travel of 25.
  pointerDelta_ += canvas - pointerPosition_;
  pointerPosition_ = canvas;
}

void InputState::pointerMove(const Vec2& windowPixels) {
  note({InputEvent::Kind::PointerMove, 0, windowPixels, {}});
  movePointer(windowPixels);
}

void InputState::movePointer(const Vec2& windowPixels) {
  // Does not note anything itself, so a press or release that also moves the pointer is recorded
  // as one event.
  movePointerTo(windowToCanvas(windowPixels));
  // A held left button drags its finger along; other buttons produce no touch.
  if (buttons_[0].held) moveTo(kPointerFingerId, pointerPosition_);
}

void InputState::pointerPress(int button, const Vec2& windowPixels) {
  if (!validButton(button)) return;
  note({InputEvent::Kind::PointerPress, button, windowPixels, {}});
  // Moves first, so the finger begins at the press position. The button is not yet held at this
  // point, so the jump there is not reported as a drag.
  movePointer(windowPixels);
  if (buttons_[button].held) return;
  press(buttons_[button]);
  if (button == 0) beginAt(kPointerFingerId, pointerPosition_);
}

void InputState::pointerRelease(int button, const Vec2& windowPixels) {
  if (!validButton(button)) return;
  note({InputEvent::Kind::PointerRelease, button, windowPixels, {}});
  // The button is still held here, so the last stretch of a drag reaches the finger before it
  // ends.
  movePointer(windowPixels);
  if (!buttons_[button].held) return;
  release(buttons_[button]);
  if (button == 0) finish(kPointerFingerId, &pointerPosition_, TouchPhase::Ended);
}

// ---------------------------------------------------------------- touches

InputState::TouchSlot* InputState::liveSlot(int fingerId) {
  // Ending slots are passed over: a finger lifted and set down again within one frame has an old
  // slot that is ending and a new live one under the same id.
  for (int i = 0; i < slotCount_; ++i)
    if (slots_[i].touch.fingerId == fingerId && !slots_[i].ending()) return &slots_[i];
  return nullptr;
}

void InputState::beginAt(int fingerId, const Vec2& canvas) {
  if (liveSlot(fingerId)) {
    spdlog::warn("[input] finger {} began twice without ending; the second begin is ignored", fingerId);
    return;
  }
  // Slots still showing their end count towards the limit until endFrame() drops them.
  if (slotCount_ == kMaxTouches) {
    spdlog::warn("[input] finger {} ignored: {} touches are already down", fingerId, kMaxTouches);
    return;
  }
  bool othersDown = false;
  for (int i = 0; i < slotCount_; ++i) othersDown = othersDown || !slots_[i].ending();
  TouchSlot& s = slots_[slotCount_++];
  // The slot may hold flags of an earlier touch, such as seen or a queued end, so it is reset
  // first.
  s = TouchSlot{};
  s.touch = Touch{fingerId, canvas, Vec2(0, 0), TouchPhase::Began};
  s.solo = !othersDown;
}

void InputState::moveTo(int fingerId, const Vec2& canvas) {
  TouchSlot* s = liveSlot(fingerId);
  if (!s) {
    spdlog::debug("[input] move of finger {} ignored: it is not down", fingerId);
    return;
  }
  if (!s->seen) {
    // No frame has seen it yet: it simply began here.
    s->touch.position = canvas;
    return;
  }
  // Travel adds up over the moves of one frame; endFrame() sets it back to 0.
  s->touch.deltaPosition += canvas - s->touch.position;
  s->touch.position = canvas;
  s->touch.phase = TouchPhase::Moved;
}

void InputState::finish(int fingerId, const Vec2* canvas, TouchPhase phase) {
  TouchSlot* s = liveSlot(fingerId);
  if (!s) {
    spdlog::debug("[input] end of finger {} ignored: it is not down", fingerId);
    return;
  }
  // A null position means the touch ends where it was last, which adds no travel.
  const Vec2 at = canvas ? *canvas : s->touch.position;
  if (!s->seen) {
    // Keep the began for the next frame and show the end on the one after, so neither is lost.
    s->endQueued = true;
    // A tap down at (100, 100) and up at (100, 110) before any frame first reads as Began at (100,
    // 100). endFrame() then makes it Ended at (100, 110) with a travel of (0, 10), and the
    // endFrame() after that drops it.
    s->queuedPhase = phase;
    s->queuedPosition = at;
    return;
  }
  s->touch.deltaPosition += at - s->touch.position;
  s->touch.position = at;
  s->touch.phase = phase;
}

void InputState::touchBegin(int fingerId, const Vec2& windowPixels) {
  note({InputEvent::Kind::TouchBegin, fingerId, windowPixels, {}});
  beginAt(fingerId, windowToCanvas(windowPixels));
}
void InputState::touchMove(int fingerId, const Vec2& windowPixels) {
  note({InputEvent::Kind::TouchMove, fingerId, windowPixels, {}});
  moveTo(fingerId, windowToCanvas(windowPixels));
}
void InputState::touchEnd(int fingerId, const Vec2& windowPixels) {
  note({InputEvent::Kind::TouchEnd, fingerId, windowPixels, {}});
  const Vec2 c = windowToCanvas(windowPixels);
  finish(fingerId, &c, TouchPhase::Ended);
}
void InputState::touchCancel(int fingerId) {
  note({InputEvent::Kind::TouchCancel, fingerId, {}, {}});
  finish(fingerId, nullptr, TouchPhase::Canceled);
}

void InputState::apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  // Goes through the public injection methods, so a replayed event meets the same checks and also
  // reaches the observer if one is set.
  switch (e.kind) {
    case K::KeyPress: keyPress(static_cast<KeyCode>(e.code)); break;
    case K::KeyRelease: keyRelease(static_cast<KeyCode>(e.code)); break;
    case K::PointerMove: pointerMove(e.at); break;
    case K::PointerPress: pointerPress(e.code, e.at); break;
    case K::PointerRelease: pointerRelease(e.code, e.at); break;
    case K::TouchBegin: touchBegin(e.code, e.at); break;
    case K::TouchMove: touchMove(e.code, e.at); break;
    case K::TouchEnd: touchEnd(e.code, e.at); break;
    case K::TouchCancel: touchCancel(e.code); break;
    case K::PadPress: gamepadPress(static_cast<GamepadButton>(e.code)); break;
    case K::PadRelease: gamepadRelease(static_cast<GamepadButton>(e.code)); break;
    case K::PadStick: gamepadStick(e.at); break;
    case K::ReleaseAll: releaseAll(); break;
    case K::ScreenSize: setScreenSize(static_cast<int>(e.at.x), static_cast<int>(e.at.y)); break;
    case K::Click:
    case K::Count:
      spdlog::warn("[input] event kind {} is not an input state event; ignored", static_cast<int>(e.kind));
      break;
  }
}

void InputState::releaseAll() {
  // One note stands for everything below, as release() and finish() record nothing themselves.
  // Noting each release too would make a replay apply them twice.
  note({InputEvent::Kind::ReleaseAll, 0, {}, {}});
  for (auto& k : keys_) release(k);
  for (auto& b : buttons_) release(b);
  for (auto& b : pad_) release(b);
  stick_ = Vec2(0);
  // finish() changes a slot but not slotCount_, so the loop can run over the slots directly. Live
  // slots have distinct ids, so the lookup by id finds this very slot.
  for (int i = 0; i < slotCount_; ++i)
    if (!slots_[i].ending()) finish(slots_[i].touch.fingerId, nullptr, TouchPhase::Canceled);
}

const InputState::TouchSlot* InputState::reported(int index) const {
  if (multiTouch_) return index >= 0 && index < slotCount_ ? &slots_[index] : nullptr;
  if (index != 0) return nullptr;
  // With multi-touch off one touch at most is visible. Slots stay in the order they began, so the
  // oldest solo one is picked; a finger that joined others stays hidden even after they lift.
  for (int i = 0; i < slotCount_; ++i)
    if (slots_[i].solo) return &slots_[i];
  return nullptr;
}

int InputState::touchCount() const {
  if (multiTouch_) return slotCount_;
  return reported(0) ? 1 : 0;
}

Touch InputState::touch(int index) const {
  if (const TouchSlot* s = reported(index)) return s->touch;
  spdlog::warn("[input] touch {} asked for while {} touches are down; read as an empty canceled touch", index,
               touchCount());
  return Touch{};
}

// ---------------------------------------------------------------- frame edge

void InputState::endFrame() {
  // Clears the edges but leaves held alone, so a key kept down still reads as held in the next
  // frame.
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : buttons_) b.down = b.up = false;
  for (auto& b : pad_) b.down = b.up = false;
  pointerDelta_ = Vec2(0, 0);

  // Compacts the slots in place. kept cannot pass i, so no slot is overwritten before it is read,
  // and the order of the remaining touches is preserved.
  int kept = 0;
  for (int i = 0; i < slotCount_; ++i) {
    TouchSlot s = slots_[i];
    const TouchPhase shown = s.touch.phase;
    if (shown == TouchPhase::Ended || shown == TouchPhase::Canceled) continue;  // shown once: gone
    // From here on moveTo() reports travel and finish() ends the touch at once instead of
    // queueing.
    s.seen = true;
    s.touch.deltaPosition = Vec2(0, 0);
    if (s.endQueued) {
      s.endQueued = false;
      s.touch.deltaPosition = s.queuedPosition - s.touch.position;
      s.touch.position = s.queuedPosition;
      s.touch.phase = s.queuedPhase;
    } else {
      // Holds for the next frame unless a move or an end arrives first.
      s.touch.phase = TouchPhase::Stationary;
    }
    slots_[kept++] = s;
  }
  slotCount_ = kept;
}

}  // namespace marevo
