// Tween handles: each call finds its slot in the running engine's pool and does nothing when the
// tween has ended (or the engine is gone), so holding a handle is always safe.
#include "platform/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace marevo {

namespace {
// Gives chained setup, playback control and queries on a tween that lives in the manager's pool. A
// handle holds no tween state of its own: every member looks its slot up again, so a stale handle
// gives a neutral answer such as false, 0 or null. Setters check their input, warn and keep the
// old value when it is bad, and return the handle either way so a chain goes on. Settings used
// when a tween begins, such as delay, relative and from, must be made before it starts. Playback
// calls are passed on to the manager, which does the work.
TweenManager* runningManager() { return Engine::exists() ? &Engine::current().tweens() : nullptr; }
}  // namespace

// Each member starts by finding its slot: m is the manager, s the slot (null when stale).
#define MAREVO_TWEEN_SLOT(ret)               \
  TweenManager* m = runningManager();        \
  auto* s = m ? m->resolve(*this) : nullptr; \
  if (!s) return ret

Tween& Tween::setDelay(float seconds) {
  MAREVO_TWEEN_SLOT(*this);
  // Written as a negated comparison so that NaN is refused along with negative delays; infinity
  // needs its own test.
  if (!(seconds >= 0) || std::isinf(seconds)) {
    spdlog::warn("[tween] delay {} is not a time in seconds; kept {}", seconds, s->delay);
  } else if (s->started) {
    spdlog::warn("[tween] a delay set after the tween started is ignored; set it when making the tween");
  } else {
    s->delay = seconds;
    // A delay already served stays served only if the time waited covers the new one: after 1
    // second waited, a new delay of 3 makes the tween wait again. It never marks an unfinished
    // delay as done.
    s->delayDone = s->delayDone && s->delayElapsed >= seconds;
  }
  return *this;
}

Tween& Tween::setEase(Ease ease) {
  MAREVO_TWEEN_SLOT(*this);
  if (static_cast<int>(ease) >= Easing::kCount) {
    spdlog::warn("[tween] ease {} does not exist; kept {}", static_cast<int>(ease), Easing::name(s->ease));
    return *this;
  }
  // Replaces overshoot and period too, so custom values from an earlier setEase do not carry over
  // to the new curve.
  return setEase(ease, Easing::defaultOvershoot(ease), Easing::defaultPeriod(ease));
}

Tween& Tween::setEase(Ease ease, float overshoot, float period) {
  MAREVO_TWEEN_SLOT(*this);
  if (static_cast<int>(ease) >= Easing::kCount) {
    spdlog::warn("[tween] ease {} does not exist; kept {}", static_cast<int>(ease), Easing::name(s->ease));
  } else if (!std::isfinite(overshoot) || !std::isfinite(period)) {
    spdlog::warn("[tween] ease {} needs finite overshoot and period; kept the tween's ease", Easing::name(ease));
  } else {
    s->ease = ease;
    s->overshoot = overshoot;
    s->period = period;
  }
  return *this;
}

// Accepts 1 or more, or -1 for endless, and refuses endless when the duration is zero, since such
// a tween would have no length to spend per loop. Count and type are stored together after all
// checks, so a bad type also leaves the count unchanged.
Tween& Tween::setLoops(int loops, LoopType type) {
  MAREVO_TWEEN_SLOT(*this);
  if (loops == 0 || loops < -1) {
    spdlog::warn("[tween] {} loops: use a count of 1 or more, or -1 for endless; kept {}", loops, s->loops);
  } else if (loops < 0 && s->duration <= 0) {
    spdlog::warn("[tween] an endless tween needs a duration above 0; kept {} loops", s->loops);
  } else if (static_cast<int>(type) > static_cast<int>(LoopType::Incremental)) {
    spdlog::warn("[tween] loop type {} does not exist; loops unchanged", static_cast<int>(type));
  } else {
    s->loops = loops;
    s->loopType = type;
  }
  return *this;
}

// Ignored without a warning for an additive tween, whose amount is already a change rather than an
// end value.
Tween& Tween::setRelative(bool relative) {
  MAREVO_TWEEN_SLOT(*this);
  if (s->started || s->fromApplied) {
    spdlog::warn("[tween] setRelative after the tween took its values is ignored; set it when making the tween");
  } else if (!s->additive) {
    s->relative = relative;
  }
  return *this;
}

// Takes effect at once through applyFrom, unlike setRelative, which only stores a flag. Call
// setRelative first if both are wanted, because it is refused once fromApplied is set. A tween
// whose link is no longer alive is left alone without a warning.
Tween& Tween::setFrom(bool relative) {
  MAREVO_TWEEN_SLOT(*this);
  if (s->additive) {
    spdlog::warn("[tween] an additive tween cannot run from a value; it stays a move by its amount");
  } else if (s->started || s->fromApplied) {
    spdlog::warn("[tween] setFrom after the tween took its values is ignored; set it when making the tween");
  } else if (m->linkAlive(*s)) {
    m->applyFrom(*s, relative);
  }
  return *this;
}

Tween& Tween::setRealTime(bool realTime) {
  MAREVO_TWEEN_SLOT(*this);
  s->realTime = realTime;
  return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
  MAREVO_TWEEN_SLOT(*this);
  s->autoKill = autoKill;
  // A finished tween waiting at its end would otherwise never leave.
  if (autoKill && s->complete) m->killSlot(*s);
  return *this;
}

Tween& Tween::setId(std::string_view id) {
  MAREVO_TWEEN_SLOT(*this);
  s->id.assign(id);
  return *this;
}

// Only the address is stored and nothing here reads through it, so the tween does not keep the
// target alive; use setLink to tie it to an object.
Tween& Tween::setTarget(const void* target) {
  MAREVO_TWEEN_SLOT(*this);
  s->target = target;
  return *this;
}

Tween& Tween::setLink(const Object& owner) {
  MAREVO_TWEEN_SLOT(*this);
  // Keeps the owner's control block instead of its address, which is what linkAlive has to go by.
  s->link = owner.controlBlock();
  return *this;
}

// Each event has one callback, so a second call replaces the first; the same holds for the four
// setters below.
Tween& Tween::onStart(TweenCallback callback) {
  MAREVO_TWEEN_SLOT(*this);
  s->onStart = std::move(callback);
  return *this;
}

Tween& Tween::onUpdate(TweenCallback callback) {
  MAREVO_TWEEN_SLOT(*this);
  s->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::onStepComplete(TweenCallback callback) {
  MAREVO_TWEEN_SLOT(*this);
  s->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::onComplete(TweenCallback callback) {
  MAREVO_TWEEN_SLOT(*this);
  s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::onKill(TweenCallback callback) {
  MAREVO_TWEEN_SLOT(*this);
  s->onKill = std::move(callback);
  return *this;
}

void Tween::pause() {
  MAREVO_TWEEN_SLOT();
  m->pause(*s);
}

void Tween::play() {
  MAREVO_TWEEN_SLOT();
  m->play(*s);
}

void Tween::playForward() {
  MAREVO_TWEEN_SLOT();
  m->playForward(*s);
}

void Tween::playBackwards() {
  MAREVO_TWEEN_SLOT();
  m->playBackwards(*s);
}

void Tween::restart(bool includeDelay) {
  MAREVO_TWEEN_SLOT();
  m->restart(*s, includeDelay);
}

void Tween::rewind(bool includeDelay) {
  MAREVO_TWEEN_SLOT();
  m->rewind(*s, includeDelay);
}

void Tween::complete() {
  MAREVO_TWEEN_SLOT();
  m->complete(*s);
}

void Tween::kill(bool complete) {
  MAREVO_TWEEN_SLOT();
  m->kill(*s, complete);
}

void Tween::goTo(float time, bool andPlay) {
  MAREVO_TWEEN_SLOT();
  m->goTo(*s, time, andPlay);
}

bool Tween::isActive() const {
  MAREVO_TWEEN_SLOT(false);
  return true;
}

bool Tween::isPlaying() const {
  MAREVO_TWEEN_SLOT(false);
  // The playing flag may still be set on a tween resting at its end, so completion is tested as
  // well.
  return s->playing && !s->complete;
}

// False for a killed tween too, even one that ran to its end; only a tween still in the pool can
// report completion.
bool Tween::isComplete() const {
  MAREVO_TWEEN_SLOT(false);
  return s->complete;
}

bool Tween::isBackwards() const {
  MAREVO_TWEEN_SLOT(false);
  return s->backwards;
}

float Tween::elapsed(bool includeLoops) const {
  MAREVO_TWEEN_SLOT(0.0f);
  // With 2 loops behind it, a duration of 1.5 and a position of 0.5, this gives 3.5 seconds. The
  // delay is not counted.
  return includeLoops ? static_cast<float>(s->loop) * s->duration + s->position : s->position;
}

float Tween::duration(bool includeLoops) const {
  MAREVO_TWEEN_SLOT(0.0f);
  if (!includeLoops) return s->duration;
  // Tested before multiplying, as a count of -1 would give a negative length.
  if (s->loops < 0) return std::numeric_limits<float>::infinity();
  return s->duration * static_cast<float>(s->loops);
}

int Tween::completedLoops() const {
  MAREVO_TWEEN_SLOT(0);
  // While running, loop is the number of finished loops. Once complete, the full count is
  // reported, so a tween of 3 loops answers 3; an endless one has no total, so the loop it was
  // completed in is added.
  if (!s->complete) return s->loop;
  return s->loops < 0 ? s->loop + 1 : s->loops;
}

const void* Tween::target() const {
  MAREVO_TWEEN_SLOT(nullptr);
  return s->target;
}

#undef MAREVO_TWEEN_SLOT

}  // namespace marevo
