// Pool bookkeeping, the per-frame advance and the controls behind tween handles.
// Killed slots are recycled only when no callback is running, so a callback may kill anything.
#include "platform/tween/TweenManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace marevo {

namespace {

// Keeps tweens in pooled slots and moves them forward once per frame. create() fills a slot and
// appends an index and serial to active_; update() walks that list and hands each playing tween to
// step(), which spends the delay, captures start and end through startup(), then writes values
// through apply() until finish(). A killed slot goes through dying_ back to free_, while its stale
// entry stays in active_ until compact(). callbackDepth_ holds back recycling and walkDepth_ holds
// back compaction, so callbacks can create and kill tweens in the middle of a pass.
constexpr int kFallbackCapacity = 1250;
constexpr size_t kIdReserve = 31;

// Serials are unique across managers, so a handle kept from another engine never matches.
std::uint32_t lastSerial = 0;
std::uint32_t nextSerial() {
  // 0 marks a handle that was never a tween, so it is skipped when the counter wraps.
  if (++lastSerial == 0) ++lastSerial;
  return lastSerial;
}

bool isRotation(TweenValueKind k) { return k == TweenValueKind::Rotation; }

Vec4 identityOf(TweenValueKind k) { return isRotation(k) ? Vec4(0, 0, 0, 1) : Vec4(0); }

// Start combined with a relative value: added, or for rotations turned by it.
Vec4 combine(TweenValueKind k, const Vec4& base, const Vec4& v) {
  if (isRotation(k)) return TweenValue::pack(glm::normalize(TweenValue::toQuat(base) * TweenValue::toQuat(v)));
  return base + v;
}

// a·(1-f) + b·f lands exactly on a at 0 and on b at 1.
Vec4 blend(TweenValueKind k, const Vec4& a, const Vec4& b, float f) {
  if (isRotation(k)) return TweenValue::pack(glm::slerp(TweenValue::toQuat(a), TweenValue::toQuat(b), f));
  return a * (1 - f) + b * f;
}

// Where an incremental tween starts its loop-th loop.
Vec4 stepped(TweenValueKind k, const Vec4& start, const Vec4& end, int loop) {
  const float n = static_cast<float>(loop);
  if (!isRotation(k)) return start + (end - start) * n;
  const Quat a = TweenValue::toQuat(start);
  // The turn from start to end in start's own frame; its angle is multiplied by the loop number.
  // For plain values, start 10 and end 30 give 50 for loop 2.
  const Quat delta = glm::normalize(glm::inverse(a) * TweenValue::toQuat(end));
  const float angle = glm::angle(delta);
  // Almost no turn has no dependable axis, so the start is returned as it is.
  if (angle < 1e-7f) return start;
  return TweenValue::pack(glm::normalize(a * glm::angleAxis(angle * n, glm::axis(delta))));
}

}  // namespace

TweenManager::TweenManager(int capacity) {
  if (capacity <= 0) {
    spdlog::warn("[tween] capacity {} is not a number of tweens; using {}", capacity, kFallbackCapacity);
    capacity = kFallbackCapacity;
  }
  grow(capacity);
}

TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------- pool

void TweenManager::grow(int newCapacity) {
  const auto target = static_cast<std::uint32_t>(newCapacity);
  // Slots come in whole chunks, so capacity 300 allocates 512 slots but hands out only indices 0
  // to 299. Chunks never move, which keeps a Slot& valid when a callback makes the pool grow.
  while (slotCount_ < target) {
    chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
    // Room for a typical id up front, so setting one in a running game never allocates.
    for (std::uint32_t i = 0; i < kChunkSize; ++i) chunks_.back()[i].id.reserve(kIdReserve);
    slotCount_ += kChunkSize;
  }
  free_.reserve(target);
  dying_.reserve(target);
  // Twice the capacity leaves room for stale entries beside the live ones, so create() can usually
  // compact instead of reallocating.
  active_.reserve(2 * static_cast<size_t>(target));
  // Pushed high to low so the lowest free index is handed out first.
  for (int i = newCapacity - 1; i >= capacity_; --i) free_.push_back(static_cast<std::uint32_t>(i));
  capacity_ = newCapacity;
}

std::uint32_t TweenManager::takeSlot() {
  if (free_.empty()) {
    const int bigger = capacity_ * 2;
    spdlog::warn("[tween] all {} tweens are in use; growing the pool to {} (raise EngineSettings::tweenCapacity)",
                 capacity_, bigger);
    grow(bigger);
  }
  const std::uint32_t index = free_.back();
  free_.pop_back();
  return index;
}

TweenManager::Slot* TweenManager::resolve(const Tween& t) {
  // The index is checked before the chunk lookup because a handle from another manager may point
  // past this pool.
  if (t.serial_ == 0 || t.index_ >= slotCount_) return nullptr;
  Slot& s = slot(t.index_);
  return live(s, t.serial_) ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::resolve(const Tween& t) const {
  if (t.serial_ == 0 || t.index_ >= slotCount_) return nullptr;
  const Slot& s = slot(t.index_);
  return live(s, t.serial_) ? &s : nullptr;
}

Tween TweenManager::create(TweenValueKind kind, TweenGetter getter, TweenSetter setter, const Vec4& value,
                           float duration, bool additive, TweenEndResolver resolver) {
  if (!getter || !setter) {
    spdlog::warn("[tween] a tween needs both a getter and a setter; none made");
    return {};
  }
  // Written as a negation so that NaN is caught along with negative values. A duration of 0 is
  // allowed: such a tween finishes on its first step after the delay.
  if (!(duration >= 0) || std::isinf(duration)) {
    spdlog::warn("[tween] duration {} is not a time in seconds; using 0", duration);
    duration = 0;
  }
  Vec4 v = value;
  // With a resolver, the value is the resolver's input and need not be a rotation yet, so it is
  // left untouched.
  if (isRotation(kind) && !resolver) {
    const float len = glm::length(v);
    if (!(len > 1e-6f)) {
      spdlog::warn("[tween] rotation ({}, {}, {}, {}) is not a rotation; using none", v.x, v.y, v.z, v.w);
      v = identityOf(kind);
    } else {
      v /= len;
    }
  }
  // Compacting shifts entries, so it is done only outside a walk; inside one the vector grows
  // instead.
  if (walkDepth_ == 0 && active_.size() == active_.capacity()) compact();

  const std::uint32_t index = takeSlot();
  Slot& s = slot(index);
  // Resets only the plain fields. The callbacks, link and id were already cleared by
  // recycleDead(), and index and serial have to be set after this line.
  static_cast<SlotCore&>(s) = SlotCore{};
  s.index = index;
  s.serial = nextSerial();
  s.state = SlotState::Alive;
  s.kind = kind;
  s.duration = duration;
  s.value = v;
  s.additive = additive;
  s.overshoot = Easing::defaultOvershoot(s.ease);
  s.period = Easing::defaultPeriod(s.ease);
  s.get = std::move(getter);
  s.set = std::move(setter);
  s.resolveEnd = std::move(resolver);
  active_.push_back({index, s.serial});
  ++activeCount_;
  return Tween(index, s.serial);
}

void TweenManager::killSlot(Slot& s) {
  if (s.state != SlotState::Alive) return;
  // The state changes before onKill runs, so a second kill from inside that callback returns at
  // once and the slot is counted and queued only once.
  s.state = SlotState::Dying;
  --activeCount_;
  ++staleEntries_;
  dying_.push_back(s.index);
  fire(s, &Slot::onKill);
  // Inside a callback the slot stays in dying_ until the outermost fire() returns.
  if (callbackDepth_ == 0) recycleDead();
}

void TweenManager::recycleDead() {
  for (const std::uint32_t index : dying_) {
    Slot& s = slot(index);
    s.state = SlotState::Free;
    s.set = nullptr;
    s.get = nullptr;
    s.onUpdate = nullptr;
    s.link.reset();
    s.onStart = nullptr;
    s.onStepComplete = nullptr;
    s.onComplete = nullptr;
    s.onKill = nullptr;
    s.resolveEnd = nullptr;
    s.id.clear();  // keeps its buffer for the next id
    free_.push_back(index);
  }
  dying_.clear();
}

void TweenManager::compact() {
  size_t w = 0;
  // Live entries slide down in place, which keeps the order of creation.
  for (const Entry& e : active_)
    if (live(slot(e.index), e.serial)) active_[w++] = e;
  active_.resize(w);
  staleEntries_ = 0;
}

bool TweenManager::fire(Slot& s, TweenCallback Slot::*callback) {
  const std::uint32_t serial = s.serial;
  if (s.*callback) {
    // The running callable is stored in the slot, so recycling now could destroy it during its own
    // call. Only the outermost call brings the depth back to 0 and recycles.
    ++callbackDepth_;
    (s.*callback)();
    --callbackDepth_;
    if (callbackDepth_ == 0 && !dying_.empty()) recycleDead();
  }
  return live(s, serial);
}

bool TweenManager::linkAlive(Slot& s) {
  // A tween without a link counts as alive. When the owner is gone, onKill still runs but
  // onComplete does not.
  if (!s.link || s.link->object) return true;
  killSlot(s);
  return false;
}

// ---------------------------------------------------------------- values

void TweenManager::resolveValues(Slot& s, bool from) {
  Vec4 v = s.value;
  // Works on a copy, so the value given at creation is kept.
  if (s.resolveEnd) s.resolveEnd(v);
  // An additive tween runs from no change to the full amount and never captures the property's
  // current value here.
  if (s.additive) {
    s.start = identityOf(s.kind);
    s.end = v;
    s.offset = s.start;
    return;
  }
  const Vec4 current = s.get();
  // With a current value of 3 and a relative 5, given is 8: the tween runs 3 to 8, or 8 to 3 when
  // from is set.
  const Vec4 given = s.relative ? combine(s.kind, current, v) : v;
  s.start = from ? given : current;
  s.end = from ? current : given;
}

Vec4 TweenManager::valueAt(const Slot& s, int loop, float position) const {
  float linear = s.duration > 0 ? position / s.duration : 1.0f;
  // Time is reversed before easing, so the way back retraces the curve. A quarter into loop 1,
  // linear is 0.75.
  if (s.loopType == LoopType::Yoyo && (loop & 1)) linear = 1 - linear;
  const float f = Easing::evaluate(s.ease, linear, s.overshoot, s.period);
  if (s.loopType == LoopType::Incremental && loop > 0) {
    // Start 10 and end 30 make loop 1 run from 30 to 50.
    return blend(s.kind, stepped(s.kind, s.start, s.end, loop), stepped(s.kind, s.start, s.end, loop + 1), f);
  }
  return blend(s.kind, s.start, s.end, f);
}

Vec4 TweenManager::finalValue(const Slot& s) const {
  switch (s.loopType) {
    case LoopType::Yoyo:
      // The loop index starts at 0, so two yoyo loops end on loop 1, which is odd, back at the
      // start.
      return (s.loop & 1) ? s.start : s.end;
    case LoopType::Incremental:
      return s.loop == 0 ? s.end : stepped(s.kind, s.start, s.end, s.loop + 1);
    case LoopType::Restart:
      break;
  }
  return s.end;
}

void TweenManager::apply(Slot& s, const Vec4& v) {
  if (!s.additive) {
    s.set(v);
    return;
  }
  // Only this tween's change since its last update, on top of whatever the property is now.
  const Vec4 current = s.get();
  if (isRotation(s.kind)) {
    // With 4 already added and v now 6, a plain value gets 2 more. For rotations the difference is
    // a quaternion multiplied on the left of the current one.
    const Quat change = TweenValue::toQuat(v) * glm::inverse(TweenValue::toQuat(s.offset));
    s.set(TweenValue::pack(glm::normalize(change * TweenValue::toQuat(current))));
  } else {
    s.set(current + (v - s.offset));
  }
  s.offset = v;
}

// ---------------------------------------------------------------- advancing

void TweenManager::update(float deltaTime, float unscaledDeltaTime) {
  if (!(deltaTime >= 0)) deltaTime = 0;
  if (!(unscaledDeltaTime >= 0)) unscaledDeltaTime = 0;
  ++walkDepth_;
  // Tweens made during this pass wait for the next one.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry e = active_[i];
    Slot& s = slot(e.index);
    // The link is checked before playing, so a paused tween also ends once its owner is gone.
    if (!live(s, e.serial) || !linkAlive(s) || !s.playing) continue;
    step(s, s.realTime ? unscaledDeltaTime : deltaTime);
  }
  --walkDepth_;
  if (walkDepth_ == 0 && staleEntries_ > 0) compact();
}

bool TweenManager::startup(Slot& s) {
  s.started = true;
  // setFrom() has already captured both ends. Reading again would take the "from" value for the
  // current one.
  if (!s.fromApplied) resolveValues(s, false);
  return fire(s, &Slot::onStart);
}

void TweenManager::step(Slot& s, float dt) {
  if (!s.delayDone) {
    s.delayElapsed += dt;
    if (s.delayElapsed < s.delay) return;
    // With a delay of 0.5, 0.48 elapsed and a frame of 0.05, the tween gets the remaining 0.03.
    dt = s.delayElapsed - s.delay;  // the rest of this frame goes into the tween
    s.delayElapsed = s.delay;
    s.delayDone = true;
  }
  if (!s.started && !startup(s)) return;
  // onStart may have paused it.
  if (!s.playing) return;
  if (s.duration <= 0) {
    finish(s);
    return;
  }
  if (!s.backwards) {
    s.position += dt;
    // A long frame can cross several loops. With duration 1, three loops and position 0.9 in loop
    // 0, a step of 1.3 gives 2.2, then 1.2, then 0.2 in loop 2, firing onStepComplete twice.
    while (s.position >= s.duration) {
      if (s.loops >= 0 && s.loop + 1 >= s.loops) {
        finish(s);
        return;
      }
      s.position -= s.duration;
      ++s.loop;
      if (!fire(s, &Slot::onStepComplete)) return;
    }
  } else {
    s.position -= dt;
    // With duration 1, position 0.2 in loop 1 and a step of 0.5, this gives 0.7 in loop 0.
    while (s.position < 0 && s.loop > 0) {
      s.position += s.duration;
      --s.loop;
      if (!fire(s, &Slot::onStepComplete)) return;
    }
    if (s.position <= 0 && s.loop == 0) {
      // Back at the start: it waits there, like a rewind.
      s.position = 0;
      s.playing = false;
    }
  }
  apply(s, valueAt(s, s.loop, s.position));
  fire(s, &Slot::onUpdate);
}

void TweenManager::finish(Slot& s) {
  // An endless tween has no last loop, so it ends at the close of the loop it is in.
  if (s.loops >= 0) s.loop = std::max(0, s.loops - 1);
  s.position = s.duration;
  // The flags are set before the callbacks run, so a callback sees a finished tween and can
  // restart it without being overwritten afterwards.
  s.complete = true;
  s.playing = false;
  s.backwards = false;
  apply(s, finalValue(s));
  if (!fire(s, &Slot::onUpdate)) return;
  if (!fire(s, &Slot::onStepComplete)) return;
  if (!fire(s, &Slot::onComplete)) return;
  // A callback may have restarted it.
  if (s.autoKill && s.complete) killSlot(s);
}

// ---------------------------------------------------------------- controls

void TweenManager::play(Slot& s) {
  // A finished tween that was kept needs restart(), rewind() or playBackwards() first.
  if (!s.complete) s.playing = true;
}

void TweenManager::playForward(Slot& s) {
  s.backwards = false;
  if (!s.complete) s.playing = true;
}

void TweenManager::playBackwards(Slot& s) {
  s.backwards = true;
  // Clearing complete lets a finished tween run back from its end, where finish() left loop and
  // position.
  s.complete = false;
  s.playing = true;
}

void TweenManager::restart(Slot& s, bool includeDelay) {
  if (!linkAlive(s)) return;
  s.loop = 0;
  s.position = 0;
  s.backwards = false;
  s.complete = false;
  s.playing = true;
  if (includeDelay) {
    s.delayElapsed = 0;
    s.delayDone = false;
  } else {
    s.delayElapsed = s.delay;
    s.delayDone = true;
  }
  // Before the tween has started, or had setFrom() applied, start and end are not captured and
  // there is nothing to show. For an additive tween this takes back what it had added.
  if (s.started || s.fromApplied) apply(s, valueAt(s, 0, 0));
}

void TweenManager::rewind(Slot& s, bool includeDelay) {
  if (!linkAlive(s)) return;
  s.loop = 0;
  s.position = 0;
  s.backwards = false;
  s.complete = false;
  s.playing = false;
  if (includeDelay) {
    s.delayElapsed = 0;
    s.delayDone = false;
  }
  if (s.started || s.fromApplied) apply(s, valueAt(s, 0, 0));
}

void TweenManager::complete(Slot& s) {
  if (s.complete || !linkAlive(s)) return;
  // The delay is skipped and startup() run first, because finish() needs the captured values;
  // onStart therefore still fires before onComplete.
  if (!s.started) {
    s.delayElapsed = s.delay;
    s.delayDone = true;
    if (!startup(s)) return;
  }
  finish(s);
}

void TweenManager::kill(Slot& s, bool completeFirst) {
  const std::uint32_t serial = s.serial;
  if (completeFirst) complete(s);
  // Completing may already have killed it through autoKill. With autoKill off it is still live and
  // ends here.
  if (live(s, serial)) killSlot(s);
}

void TweenManager::goTo(Slot& s, float time, bool andPlay) {
  if (std::isnan(time)) {
    spdlog::warn("[tween] goTo needs a time; the tween stays where it is");
    return;
  }
  if (!linkAlive(s)) return;
  if (!s.started) {
    s.delayElapsed = s.delay;
    s.delayDone = true;
    if (!startup(s)) return;
  }
  time = std::max(0.0f, time);
  // Also keeps a zero duration away from the division below. At or past the total length the tween
  // finishes normally, callbacks and autoKill included.
  if (s.duration <= 0 || (s.loops >= 0 && time >= s.duration * static_cast<float>(s.loops))) {
    finish(s);
    return;
  }
  const float loops = std::floor(time / s.duration);
  // Converting a float beyond the range of int is undefined, so the loop number is limited first.
  if (!(loops < static_cast<float>(std::numeric_limits<int>::max() / 2))) {
    spdlog::warn("[tween] goTo({}) is beyond any loop of an endless tween; it stays where it is", time);
    return;
  }
  // Duration 2, three loops and time 5 give loop 2 at position 1. Loops jumped over fire no
  // onStepComplete.
  s.loop = static_cast<int>(loops);
  s.position = time - loops * s.duration;
  s.complete = false;
  s.playing = andPlay;
  apply(s, valueAt(s, s.loop, s.position));
  fire(s, &Slot::onUpdate);
}

void TweenManager::applyFrom(Slot& s, bool relative) {
  s.relative = relative;
  resolveValues(s, true);
  // Tells startup() to keep these values, and restart() and rewind() that there is a start to show
  // before the first step.
  s.fromApplied = true;
  s.set(s.start);
}

// ---------------------------------------------------------------- groups

template <class Match, class Action>
int TweenManager::forEachMatching(Match&& match, Action&& action) {
  ++walkDepth_;
  int touched = 0;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry e = active_[i];
    Slot& s = slot(e.index);
    // An earlier action's callbacks may have killed this tween, so it is checked again when its
    // turn comes. Tweens made by callbacks lie beyond count and are not visited.
    if (!live(s, e.serial) || !match(s)) continue;
    ++touched;
    action(s);
  }
  --walkDepth_;
  return touched;
}

int TweenManager::killTweensOf(const void* target, bool complete) {
  return forEachMatching([target](const Slot& s) { return s.target == target; },
                         [this, complete](Slot& s) { kill(s, complete); });
}

int TweenManager::pauseTweensOf(const void* target) {
  return forEachMatching([target](const Slot& s) { return s.target == target; }, [this](Slot& s) { pause(s); });
}

int TweenManager::playTweensOf(const void* target) {
  return forEachMatching([target](const Slot& s) { return s.target == target; }, [this](Slot& s) { play(s); });
}

bool TweenManager::isTweening(const void* target) const {
  for (const Entry& e : active_) {
    const Slot& s = slot(e.index);
    // Paused tweens, and finished ones kept with autoKill off, count as well.
    if (live(s, e.serial) && s.target == target) return true;
  }
  return false;
}

int TweenManager::killById(std::string_view id, bool complete) {
  // An empty id would match every tween that was never given one.
  if (id.empty()) {
    spdlog::warn("[tween] killById needs an id; nothing killed");
    return 0;
  }
  return forEachMatching([id](const Slot& s) { return s.id == id; }, [this, complete](Slot& s) { kill(s, complete); });
}

int TweenManager::pauseById(std::string_view id) {
  if (id.empty()) return 0;
  return forEachMatching([id](const Slot& s) { return s.id == id; }, [this](Slot& s) { pause(s); });
}

int TweenManager::playById(std::string_view id) {
  if (id.empty()) return 0;
  return forEachMatching([id](const Slot& s) { return s.id == id; }, [this](Slot& s) { play(s); });
}

int TweenManager::killAll(bool complete) {
  return forEachMatching([](const Slot&) { return true; }, [this, complete](Slot& s) { kill(s, complete); });
}

}  // namespace marevo
