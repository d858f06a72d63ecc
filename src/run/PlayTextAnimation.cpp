// Only the alpha moves; the label keeps the colour the stage gave it.
#include "run/PlayTextAnimation.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace marevo {

namespace {
constexpr float kFadeSeconds = 3;
constexpr float kHoldSeconds = 3;
}  // namespace

void PlayTextAnimation::onEnable() {
  if (pending_) {
    pending_ = false;
    startFading();
    return;
  }
  // A fade cut short by a hidden canvas (a tutorial panel, say) carries on where it was.
  if (phase_ != Phase::Idle) {
    Handle<Graphic> label = text ? text : Handle<Graphic>(getComponent<Graphic>());
    if (label) running_ = startRoutine(fade(label));
  }
}

void PlayTextAnimation::startFading() {
  if (!gameObject().activeInHierarchy()) {
    pending_ = true;
    return;
  }
  Handle<Graphic> label = text ? text : Handle<Graphic>(getComponent<Graphic>());
  if (!label) return;
  // A new banner replaces one still fading.
  if (running_) stopRoutine(running_);
  phase_ = Phase::In;
  alpha_ = 0;
  held_ = 0;
  running_ = startRoutine(fade(label));
}

Routine PlayTextAnimation::fade(Handle<Graphic> label) {
  auto setAlpha = [&label](float a) {
    if (Graphic* g = label.get()) {
      Color c = g->color();
      c.a = a;
      g->setColor(c);
    }
  };
  setAlpha(alpha_);
  while (phase_ == Phase::In) {
    co_await NextFrame{};
    alpha_ = std::min(1.0f, alpha_ + Time::deltaTime() / kFadeSeconds);
    setAlpha(alpha_);
    if (alpha_ >= 1) phase_ = Phase::Hold;
  }
  while (phase_ == Phase::Hold) {
    co_await NextFrame{};
    held_ += Time::deltaTime();
    if (held_ >= kHoldSeconds) phase_ = Phase::Out;
  }
  while (phase_ == Phase::Out) {
    co_await NextFrame{};
    alpha_ = std::max(0.0f, alpha_ - Time::deltaTime() / kFadeSeconds);
    setAlpha(alpha_);
    if (alpha_ <= 0) phase_ = Phase::Idle;
  }
  running_ = 0;
}

}  // namespace marevo
