// Fixed-length frames for deterministic runs.
#include "platform/headless/HeadlessBackend.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"

namespace marevo {

HeadlessBackend::HeadlessBackend(Engine& engine, double frameLength) : engine_(engine), frameLength_(1.0 / 60.0) {
  setFrameLength(frameLength);
}

void HeadlessBackend::setFrameLength(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) {
    spdlog::warn("[headless] frame length {} is not a positive number of seconds; kept {}", seconds, frameLength_);
    return;
  }
  frameLength_ = seconds;
}

void HeadlessBackend::step(int frames) {
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
    engine_.frame(frameLength_);
    ++framesRun_;
  }
}

void HeadlessBackend::runFor(double seconds) {
  const auto frames = static_cast<int>(std::ceil(seconds / frameLength_ - 1e-9));
  step(frames);
}

bool HeadlessBackend::runUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    if (engine_.quitRequested()) return false;
    step(1);
  }
  return condition();
}

}  // namespace marevo
