// Fixed-length frames for deterministic runs.
#include "platform/headless/HeadlessBackend.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

// Drives the engine with frames of a chosen length and feeds input into it. Frames are run by step
// alone; runFor, runUntil and the gestures go through it. A gesture runs a frame after each press,
// move and release, so that each state gets a frame of its own. The single touch calls and click
// do not step, so their caller decides when the next frame runs.
HeadlessBackend::HeadlessBackend(Engine& engine, double frameLength) : engine_(engine), frameLength_(1.0 / 60.0) {
  // Going through the setter applies its check, so an unusable argument leaves the 1/60 set above.
  setFrameLength(frameLength);
}

void HeadlessBackend::setFrameLength(double seconds) {
  // The negated comparison also rejects NaN, which compares false with everything.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) {
    spdlog::warn("[headless] frame length {} is not a positive number of seconds; kept {}", seconds, frameLength_);
    return;
  }
  frameLength_ = seconds;
}

void HeadlessBackend::step(int frames) {
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
    engine_.frame(frameHook_ ? frameHook_(frameLength_) : frameLength_);
    ++framesRun_;
  }
}

void HeadlessBackend::runFor(double seconds) {
  // Rounds up, so 0.1 s at 0.04 s per frame runs 3 frames. The tiny subtraction stops a quotient
  // just above 60 from costing a 61st frame.
  const auto frames = static_cast<int>(std::ceil(seconds / frameLength_ - 1e-9));
  step(frames);
}

bool HeadlessBackend::runUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    if (engine_.quitRequested()) return false;
    step(1);
  }
  // Tests once more so that the effect of the last frame counts.
  return condition();
}

void HeadlessBackend::touchDown(int fingerId, const Vec2& canvasPoint) {
  InputState& in = engine_.input();
  in.touchBegin(fingerId, in.canvasToWindow(canvasPoint));
}

void HeadlessBackend::touchMove(int fingerId, const Vec2& canvasPoint) {
  InputState& in = engine_.input();
  in.touchMove(fingerId, in.canvasToWindow(canvasPoint));
}

void HeadlessBackend::touchUp(int fingerId, const Vec2& canvasPoint) {
  InputState& in = engine_.input();
  in.touchEnd(fingerId, in.canvasToWindow(canvasPoint));
}

void HeadlessBackend::tap(const Vec2& canvasPoint) {
  touchDown(1, canvasPoint);
  step();
  touchUp(1, canvasPoint);
  step();
}

void HeadlessBackend::drag(const Vec2& from, const Vec2& to, int frames) {
  if (frames < 1) frames = 1;
  touchDown(1, from);
  step();
  for (int i = 1; i <= frames; ++i) {
    // From 0 to 100 over 4 frames the finger visits 25, 50, 75 and 100; with the press and the
    // release, 6 frames run.
    touchMove(1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    step();
  }
  touchUp(1, to);
  step();
}

void HeadlessBackend::pressKey(KeyCode key) {
  engine_.input().keyPress(key);
  step();
  engine_.input().keyRelease(key);
  step();
}

void HeadlessBackend::pressButton(GamepadButton button) {
  engine_.input().gamepadPress(button);
  step();
  engine_.input().gamepadRelease(button);
  step();
}

bool HeadlessBackend::click(std::string_view path) { return engine_.ui().clickPath(path); }

}  // namespace marevo
