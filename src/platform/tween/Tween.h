// A handle to one pooled tween: its settings, its controls and what it is doing. A handle is a
// slot index plus the serial the slot had when the tween was made, so a stale one does nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/tween/Easing.h"
#include "platform/tween/InplaceFunction.h"

namespace marevo {

class Object;

enum class LoopType : std::uint8_t {
  Restart,      // every loop runs start → end
  Yoyo,         // every other loop runs back, along the same curve
  Incremental,  // every loop adds the change again
};

using TweenCallback = InplaceFunction<void()>;

class Tween {
 public:
  Tween() = default;

  // ---- settings: give them before the tween starts (right after making it) ----
  Tween& setDelay(float seconds);
  // The ease's own default overshoot and period.
  Tween& setEase(Ease ease);
  Tween& setEase(Ease ease, float overshoot, float period);
  // loops: how many times it runs (1 = once, -1 = for ever).
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  // The end value becomes start + value (for rotations: start rotated by value).
  Tween& setRelative(bool relative = true);
  // Runs from the given value to the current one; the given value is set at once, so a delayed
  // entrance shows its first frame during the delay.
  Tween& setFrom(bool relative = false);
  // Real (unscaled) frame time instead of game time.
  Tween& setRealTime(bool realTime = true);
  // Off: a finished tween stays (paused at its end) so it can be rewound or played backwards.
  Tween& setAutoKill(bool autoKill);
  Tween& setId(std::string_view id);
  // The key "kill every tween on X" looks for.
  Tween& setTarget(const void* target);
  // Ends the tween quietly once owner has been destroyed.
  Tween& setLink(const Object& owner);

  // ---- callbacks (each replaces the previous one) ----
  Tween& onStart(TweenCallback callback);         // once, when it first runs after its delay
  Tween& onUpdate(TweenCallback callback);        // each time it has moved
  Tween& onStepComplete(TweenCallback callback);  // each loop boundary, and at the end
  Tween& onComplete(TweenCallback callback);      // when the last loop has ended
  Tween& onKill(TweenCallback callback);          // when it leaves the pool, for whatever reason

  // ---- controls ----
  void pause();
  void play();
  void playForward();
  void playBackwards();
  void restart(bool includeDelay = true);
  void rewind(bool includeDelay = true);
  void complete();
  void kill(bool complete = false);
  // Jumps to a time in the whole tween (loops included, delay excluded).
  void goTo(float time, bool andPlay = false);

  // ---- state ----
  bool isActive() const;
  bool isPlaying() const;
  bool isComplete() const;
  bool isBackwards() const;
  float elapsed(bool includeLoops = true) const;
  // With loops, an endless tween reports infinity.
  float duration(bool includeLoops = true) const;
  int completedLoops() const;
  const void* target() const;

  explicit operator bool() const { return isActive(); }
  bool operator==(const Tween&) const = default;

 private:
  friend class TweenManager;
  Tween(std::uint32_t index, std::uint32_t serial) : index_(index), serial_(serial) {}

  std::uint32_t index_ = 0;
  std::uint32_t serial_ = 0;  // 0: never a tween
};

}  // namespace marevo
