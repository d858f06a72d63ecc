// An authored tween: a component whose fields are content (kind, end value, timing, ease, loops…)
// and which plays its tween on its own object or a chosen target. A copy takes the settings only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace marevo {

class TweenAnimation : public Behaviour<TweenAnimation> {
 public:
  // ---- content ----
  std::string kind = "move";  // a name known to TweenAnimationKinds
  float endFloat = 0;         // for kinds that move one number (fade, …)
  Vec3 endVector{0, 0, 0};    // move, localMove, rotate (Euler degrees), localRotate, scale
  Color endColor = Color::white();
  float duration = 1;
  float delay = 0;
  Ease ease = Easing::kDefault;
  std::optional<float> overshoot;  // unset: the ease's own
  std::optional<float> period;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool from = false;
  bool autoPlay = true;  // plays from start(); otherwise waits for play()
  bool autoKill = true;
  std::string id;
  bool unscaledTime = false;
  Handle<GameObject> target;  // empty: this object

  void start() override;
  void onDestroy() override;

  // play() and restart() make a new tween when the last one has ended.
  void play();
  void pause();
  void restart();
  void rewind();
  void playForward();
  void playBackwards();
  void complete();
  void kill();

  // The same on every TweenAnimation of this object whose id matches.
  void playById(std::string_view withId);
  void pauseById(std::string_view withId);
  void restartById(std::string_view withId);
  void rewindById(std::string_view withId);
  void playBackwardsById(std::string_view withId);
  void completeById(std::string_view withId);
  void killById(std::string_view withId);

  // The running tween; stale once it has ended.
  Tween tween() const { return running_.tween; }
  GameObject& targetObject() const;

 private:
  // Copies of the component start with no tween of their own.
  struct Running {
    Tween tween;
    Running() = default;
    Running(const Running&) {}
    Running& operator=(const Running&) { return *this; }
  };

  // Makes the tween; false when the kind is unknown or the target cannot take it.
  bool create();
  template <class Fn>
  void forEachWithId(std::string_view withId, Fn&& fn);

  Running running_;
};

}  // namespace marevo
