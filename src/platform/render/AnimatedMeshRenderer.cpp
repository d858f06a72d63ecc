// Phase bookkeeping for the swim wave.
#include "platform/render/AnimatedMeshRenderer.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Turns elapsed time into a swim phase that stays within one cycle. Each update() chooses a time
// step from the bound driver or the game clock, and advance() multiplies it by the cycle rate and
// wraps the result. The setters refuse values that are not finite, since a NaN would stay in the
// phase.
void AnimatedMeshRenderer::setCyclesPerSecond(float v) {
  if (!std::isfinite(v) || v < 0) {
    spdlog::warn("[render] swim cycles per second must be 0 or more (got {}); kept {}", v, cyclesPerSecond_);
    return;
  }
  cyclesPerSecond_ = v;
}

void AnimatedMeshRenderer::setPhase(float p) {
  if (!std::isfinite(p)) {
    spdlog::warn("[render] swim phase must be a number; kept {}", phase_);
    return;
  }
  // Floor also wraps negatives: 1.25 becomes 0.25 and -0.25 becomes 0.75.
  phase_ = p - std::floor(p);
}

void AnimatedMeshRenderer::setDriver(Animation* animation, std::string state) {
  animation_ = animation;
  swimState_ = std::move(state);
}

void AnimatedMeshRenderer::advance(float dt) {
  phase_ += dt * cyclesPerSecond_;
  phase_ -= std::floor(phase_);
}

void AnimatedMeshRenderer::awake() {
  if (!animator_ && !animation_) {
    animator_ = gameObject().getComponent<Animator>();
    animation_ = gameObject().getComponent<Animation>();
  }
}

void AnimatedMeshRenderer::update() {
  if (Animator* a = animator_.get()) {
    // A disabled driver freezes the wave instead of handing it to game time.
    advance(a->isActiveAndEnabled() ? a->scaledDeltaTime() : 0.0f);
    return;
  }
  if (Animation* a = animation_.get()) {
    // isPlaying() is asked first because state() logs a warning for an unknown name.
    const AnimationState* s = a->isPlaying(swimState_) ? a->state(swimState_) : nullptr;
    advance(s && a->isActiveAndEnabled() ? Time::deltaTime() * s->speed : 0.0f);
    return;
  }
  advance(Time::deltaTime());
}

}  // namespace marevo
