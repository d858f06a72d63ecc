// Keys, pointer, touches and the gyroscope stand-in for one engine. Backends inject events between
// frames; the game reads them through Input during the next frame; endFrame() retires them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/Gyroscope.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace marevo {

// Coordinates: everything the game reads is in pixels of the 1080 x 1920 reference canvas, origin
// at its bottom-left corner, y up. The canvas is scaled uniformly to fit the window and centred, so
// a drag covers the same canvas distance in any window size. Injected positions are window pixels
// as window systems report them: origin top-left, y down.
class InputState {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  static constexpr int kMaxTouches = 10;
  static constexpr int kPointerButtons = 3;  // 0 left, 1 right, 2 middle
  // The held left pointer button is reported as this finger; backends number real fingers from 1.
  static constexpr int kPointerFingerId = 0;
  // "Mouse X" / "Mouse Y" read the pointer travel of the frame in canvas pixels times this.
  static constexpr float kPointerAxisSensitivity = 0.1f;

  InputState() = default;

  // ---- window ----
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Window pixels per canvas pixel.
  float canvasScale() const;
  Vec2 windowToCanvas(const Vec2& windowPixels) const;
  Vec2 canvasToWindow(const Vec2& canvasPixels) const;

  // ---- backend injection (window pixels) ----
  void keyPress(KeyCode key);
  void keyRelease(KeyCode key);
  void pointerMove(const Vec2& windowPixels);
  void pointerPress(int button, const Vec2& windowPixels);
  void pointerRelease(int button, const Vec2& windowPixels);
  void touchBegin(int fingerId, const Vec2& windowPixels);
  void touchMove(int fingerId, const Vec2& windowPixels);
  void touchEnd(int fingerId, const Vec2& windowPixels);
  void touchCancel(int fingerId);
  // A game controller: buttons, and the left stick in -1..1 (y up). Any number of controllers
  // feed one state; a controller unplugged releases what it held.
  void gamepadPress(GamepadButton b);
  void gamepadRelease(GamepadButton b);
  void gamepadStick(const Vec2& value);
  // Focus lost: every held key and button comes up and every touch is canceled.
  void releaseAll();
  // Sees every injected event in order (recording a replay); empty for none.
  void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
  // Injects a recorded event exactly as its backend did.
  void apply(const InputEvent& e);
  Gyroscope& gyro() { return gyro_; }
  const Gyroscope& gyro() const { return gyro_; }

  // Retires this frame's downs, ups, travel and finished touches (the engine calls it last).
  void endFrame();

  // ---- reading ----
  int touchCount() const;
  // Index in [0, touchCount()); a bad index logs and reads as an empty canceled touch.
  Touch touch(int index) const;
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool value) { multiTouch_ = value; }

  Vec2 pointerPosition() const { return pointerPosition_; }
  Vec2 pointerDelta() const { return pointerDelta_; }
  bool pointerButton(int button) const;
  bool pointerButtonDown(int button) const;
  bool pointerButtonUp(int button) const;
  // "Mouse X" and "Mouse Y"; an unknown name logs once and reads 0.
  float axis(std::string_view name) const;

  bool gamepadButton(GamepadButton b) const;
  bool gamepadButtonDown(GamepadButton b) const;
  Vec2 gamepadStickValue() const { return stick_; }
  // Where keys and controllers steer: arrows / WASD, the d-pad and the left stick, each axis in
  // -1..1 (x right, y up), the longest of the three kept so they never add up past full tilt.
  Vec2 steering() const;
  // The back key: Escape, or B on a controller.
  bool backDown() const;

  bool key(KeyCode k) const;
  bool keyDown(KeyCode k) const;
  bool keyUp(KeyCode k) const;
  // Any key or pointer button held / gone down this frame.
  bool anyKey() const;
  bool anyKeyDown() const;

 private:
  struct Switch {
    bool held = false;
    bool down = false;  // went down since the last frame
    bool up = false;    // came up since the last frame
  };
  struct TouchSlot {
    Touch touch;
    bool seen = false;       // a frame has shown it, so its began is over
    bool solo = false;       // began with no other finger down: the one reported when multi-touch is off
    bool endQueued = false;  // ended before any frame saw it began; shown ended on the next frame
    TouchPhase queuedPhase = TouchPhase::Ended;
    Vec2 queuedPosition{0, 0};
    bool ending() const { return endQueued || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }
  };

  static bool validKey(KeyCode k);
  void note(const InputEvent& e) {
    if (observer_) observer_(e);
  }
  static bool validButton(int button);
  static void press(Switch& s);
  static void release(Switch& s);
  void movePointerTo(const Vec2& canvas);
  void movePointer(const Vec2& windowPixels);
  TouchSlot* liveSlot(int fingerId);
  const TouchSlot* reported(int index) const;
  void beginAt(int fingerId, const Vec2& canvas);
  void moveTo(int fingerId, const Vec2& canvas);
  void finish(int fingerId, const Vec2* canvas, TouchPhase phase);

  int screenWidth_ = static_cast<int>(kReferenceWidth);
  int screenHeight_ = static_cast<int>(kReferenceHeight);
  std::array<Switch, kKeyCount> keys_{};
  std::array<Switch, kPointerButtons> buttons_{};
  std::array<Switch, kGamepadButtonCount> pad_{};
  Vec2 stick_{0, 0};
  std::function<void(const InputEvent&)> observer_;
  Vec2 pointerPosition_{0, 0};
  Vec2 pointerDelta_{0, 0};
  std::array<TouchSlot, kMaxTouches> slots_{};
  int slotCount_ = 0;
  bool multiTouch_ = true;
  Gyroscope gyro_;
  mutable std::vector<std::string> warnedAxes_;
};

}  // namespace marevo
