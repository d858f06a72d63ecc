// The headless backend: no window, no audio device, a fixed frame length and injected input.
// Tests, benchmarks, the autopilot and CI run the game through it, as fast as the CPU allows.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"

namespace marevo {

class Engine;

class HeadlessBackend {
 public:
  explicit HeadlessBackend(Engine& engine, double frameLength = 1.0 / 60.0);

  double frameLength() const { return frameLength_; }
  void setFrameLength(double seconds);

  // Runs frames of the fixed length; the real clock advances by exactly that much each frame.
  void step(int frames = 1);
  // Runs frames until at least `seconds` of real time have passed.
  void runFor(double seconds);
  // Runs frames until the condition holds or maxFrames have run; true when it held.
  bool runUntil(const std::function<bool()>& condition, int maxFrames);
  std::uint64_t framesRun() const { return framesRun_; }
  // Called before every frame with the fixed length; returns the frame's length (a replay injects
  // that frame's recorded input here and gives back the recorded length).
  void setFrameHook(std::function<double(double length)> hook) { frameHook_ = std::move(hook); }

  // ---- injected input, in reference-canvas pixels (1080 x 1920, origin bottom-left) ----
  // A finger goes down, is seen for a frame, and comes up the next.
  void tap(const Vec2& canvasPoint);
  // A finger drags from `from` to `to` over `frames` frames, then lifts.
  void drag(const Vec2& from, const Vec2& to, int frames);
  void touchDown(int fingerId, const Vec2& canvasPoint);
  void touchMove(int fingerId, const Vec2& canvasPoint);
  void touchUp(int fingerId, const Vec2& canvasPoint);
  // A key goes down and up over one frame each.
  void pressKey(KeyCode key);
  // A controller button the same way.
  void pressButton(GamepadButton button);
  // Presses and releases an interface element by path through the normal routing; true if it clicked.
  bool click(std::string_view path);

  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  double frameLength_;
  std::uint64_t framesRun_ = 0;
  std::function<double(double)> frameHook_;
};

}  // namespace marevo
