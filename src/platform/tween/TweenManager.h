// The tween facility: a pool of tweens preallocated to the engine's capacity setting, advanced
// once a frame (game-time ones by frame time, real-time ones by real frame time). Reach it as
// Engine::current().tweens(), or through the Tweens facade.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/InplaceFunction.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenValue.h"

namespace marevo {

using TweenGetter = InplaceFunction<Vec4()>;
using TweenSetter = InplaceFunction<void(const Vec4&)>;
// Turns the value given at creation into the end value when the tween starts (look-at uses it).
using TweenEndResolver = InplaceFunction<void(Vec4&)>;

class TweenManager {
 public:
  explicit TweenManager(int capacity);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void update(float deltaTime, float unscaledDeltaTime);

  // value is the end value, or with additive the amount added over the tween. An additive tween
  // applies only the change since its previous update, so several on one property add up.
  Tween create(TweenValueKind kind, TweenGetter getter, TweenSetter setter, const Vec4& value, float duration,
               bool additive = false, TweenEndResolver resolver = nullptr);

  int capacity() const { return capacity_; }
  int activeCount() const { return activeCount_; }

  // Group controls; each returns how many tweens it touched.
  int killTweensOf(const void* target, bool complete = false);
  int pauseTweensOf(const void* target);
  int playTweensOf(const void* target);
  bool isTweening(const void* target) const;
  int killById(std::string_view id, bool complete = false);
  int pauseById(std::string_view id);
  int playById(std::string_view id);
  int killAll(bool complete = false);

 private:
  friend class Tween;

  enum class SlotState : std::uint8_t { Free, Alive, Dying };

  // Everything a fresh tween resets; the callables and the id live beside it.
  struct SlotCore {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;
    SlotState state = SlotState::Free;
    TweenValueKind kind = TweenValueKind::Float;
    Ease ease = Easing::kDefault;
    LoopType loopType = LoopType::Restart;
    bool playing = true;
    bool delayDone = false;
    bool started = false;
    bool backwards = false;
    bool complete = false;
    bool realTime = false;
    bool additive = false;
    bool relative = false;
    bool fromApplied = false;
    bool autoKill = true;
    int loops = 1;
    int loop = 0;  // the loop being played
    float duration = 0;
    float position = 0;  // inside the loop
    float delay = 0;
    float delayElapsed = 0;
    float overshoot = 0;
    float period = 0;
    Vec4 value{0};  // as given: end, amount or "from" value
    Vec4 start{0};  // captured when the tween starts
    Vec4 end{0};
    Vec4 offset{0};  // additive: what this tween has added so far
    const void* target = nullptr;
  };
  struct Slot : SlotCore {
    // Hot first: the setter runs every frame, the rest mostly at the ends.
    TweenSetter set;
    TweenGetter get;
    TweenCallback onUpdate;
    std::shared_ptr<ControlBlock> link;
    TweenCallback onStart;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    TweenEndResolver resolveEnd;
    std::string id;
  };
  struct Entry {
    std::uint32_t index;
    std::uint32_t serial;
  };

  static constexpr std::uint32_t kChunkShift = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;

  Slot& slot(std::uint32_t index) { return chunks_[index >> kChunkShift][index & (kChunkSize - 1)]; }
  const Slot& slot(std::uint32_t index) const { return chunks_[index >> kChunkShift][index & (kChunkSize - 1)]; }
  Slot* resolve(const Tween& t);
  const Slot* resolve(const Tween& t) const;
  bool live(const Slot& s, std::uint32_t serial) const { return s.serial == serial && s.state == SlotState::Alive; }
  void grow(int newCapacity);
  std::uint32_t takeSlot();

  // Run a callback; false if the tween did not survive it.
  bool fire(Slot& s, TweenCallback Slot::*callback);
  bool linkAlive(Slot& s);
  bool startup(Slot& s);
  void resolveValues(Slot& s, bool from);
  void step(Slot& s, float dt);
  void finish(Slot& s);
  void apply(Slot& s, const Vec4& v);
  Vec4 valueAt(const Slot& s, int loop, float position) const;
  Vec4 finalValue(const Slot& s) const;
  void killSlot(Slot& s);
  void recycleDead();
  void compact();
  template <class Match, class Action>
  int forEachMatching(Match&& match, Action&& action);

  // Controls behind the handle.
  void pause(Slot& s) { s.playing = false; }
  void play(Slot& s);
  void playForward(Slot& s);
  void playBackwards(Slot& s);
  void restart(Slot& s, bool includeDelay);
  void rewind(Slot& s, bool includeDelay);
  void complete(Slot& s);
  void kill(Slot& s, bool complete);
  void goTo(Slot& s, float time, bool andPlay);
  void applyFrom(Slot& s, bool relative);

  int capacity_ = 0;
  int activeCount_ = 0;
  std::uint32_t slotCount_ = 0;
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> dying_;  // killed while a callback ran; recycled afterwards
  std::vector<Entry> active_;         // in order of creation
  int staleEntries_ = 0;
  int callbackDepth_ = 0;
  int walkDepth_ = 0;  // inside update or a group walk: active_ must not be compacted
};

}  // namespace marevo
