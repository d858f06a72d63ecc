// Builds the authored tween from the component's fields through the kind registry.
#include "platform/tween/TweenAnimation.h"

#include <spdlog/spdlog.h>

#include <fmt/ranges.h>

#include <vector>

#include "platform/tween/TweenAnimationKinds.h"

namespace marevo {

// Turns the authored fields into one pooled tween and keeps its handle in running_. create() does
// the building; start(), play() and restart() call it when that handle is stale, and the other
// controls just pass through, doing nothing on a stale handle. The ById calls run the same
// controls on each matching component of this object. onDestroy() kills the tween, so it does not
// outlive the component.
GameObject& TweenAnimation::targetObject() const {
  if (GameObject* g = target.get()) return *g;
  return gameObject();
}

bool TweenAnimation::create() {
  const auto factory = TweenAnimationKinds::find(kind);
  if (!factory) {
    spdlog::warn("[tween] '{}' has an animation of unknown kind '{}'; known kinds: {}", gameObject().name(), kind,
                 fmt::join(TweenAnimationKinds::names(), ", "));
    return false;
  }
  Tween t = factory(*this, targetObject());
  if (!t) {
    spdlog::warn("[tween] '{}': the '{}' animation could not be made on '{}'", gameObject().name(), kind,
                 targetObject().name());
    return false;
  }
  t.setDelay(delay)
      .setEase(ease, overshoot.value_or(Easing::defaultOvershoot(ease)), period.value_or(Easing::defaultPeriod(ease)))
      .setRealTime(unscaledTime)
      .setAutoKill(autoKill);
  // A fresh tween already runs once, so 1 needs no call.
  if (loops != 1) t.setLoops(loops, loopType);
  if (!id.empty()) t.setId(id);
  // setFrom() takes the relative flag itself. With relative on, an end y of 5 and a current y of
  // 2, from runs 7 to 2; without from it runs 2 to 7.
  if (from) {
    t.setFrom(relative);
  } else if (relative) {
    t.setRelative();
  }
  // Paused only after setFrom(), so a waiting entrance already shows its first frame.
  if (!autoPlay) t.pause();
  running_.tween = t;
  return true;
}

void TweenAnimation::start() {
  // play() may have made the tween before start() ran; a second one would compete for the same
  // property.
  if (!running_.tween) create();
}

void TweenAnimation::onDestroy() { running_.tween.kill(); }

void TweenAnimation::play() {
  if (!running_.tween && !create()) return;
  running_.tween.play();
}

void TweenAnimation::pause() { running_.tween.pause(); }

void TweenAnimation::restart() {
  if (!running_.tween) {
    // With autoPlay off, create() leaves the tween paused, so it has to be set going here.
    if (create()) running_.tween.play();
    return;
  }
  running_.tween.restart();
}

void TweenAnimation::rewind() { running_.tween.rewind(); }
void TweenAnimation::playForward() { running_.tween.playForward(); }
void TweenAnimation::playBackwards() { running_.tween.playBackwards(); }
void TweenAnimation::complete() { running_.tween.complete(); }
void TweenAnimation::kill() { running_.tween.kill(); }

template <class Fn>
void TweenAnimation::forEachWithId(std::string_view withId, Fn&& fn) {
  // Snapshot by handle: a callback may add or remove components.
  std::vector<Handle<Component>> matches;
  for (const auto& c : gameObject().components()) {
    auto* a = dynamic_cast<TweenAnimation*>(c.get());
    if (a && a->id == withId) matches.emplace_back(a);
  }
  // withId is no longer read here, so fn may change the string behind it. A component destroyed by
  // an earlier fn gives null and is skipped.
  for (auto& h : matches)
    if (auto* a = static_cast<TweenAnimation*>(h.get())) fn(*a);
}

void TweenAnimation::playById(std::string_view withId) {
  forEachWithId(withId, [](TweenAnimation& a) { a.play(); });
}
void TweenAnimation::pauseById(std::string_view withId) {
  forEachWithId(withId, [](TweenAnimation& a) { a.pause(); });
}
void TweenAnimation::restartById(std::string_view withId) {
  forEachWithId(withId, [](TweenAnimation& a) { a.restart(); });
}
void TweenAnimation::rewindById(std::string_view withId) {
  forEachWithId(withId, [](TweenAnimation& a) { a.rewind(); });
}
void TweenAnimation::playBackwardsById(std::string_view withId) {
  forEachWithId(withId, [](TweenAnimation& a) { a.playBackwards(); });
}
void TweenAnimation::completeById(std::string_view withId) {
  forEachWithId(withId, [](TweenAnimation& a) { a.complete(); });
}
void TweenAnimation::killById(std::string_view withId) {
  forEachWithId(withId, [](TweenAnimation& a) { a.kill(); });
}

}  // namespace marevo
