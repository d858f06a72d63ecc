// Legacy clip playback: named states ("swim") each with its own time, speed and wrap, one playing
// at a time, advanced by game time. What a state animates is bound through its sample callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace marevo {

class Animation;

enum class AnimationWrap {
  Loop,          // starts over at the end
  Once,          // stops and rewinds at the end
  ClampForever,  // holds the last frame and keeps playing
};

// A call at a point of a clip, made when forward playback reaches it (each loop again). It gets the
// component, so it finds what it calls from there and still works on a copied object.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::function<void(Animation&)> function;
};

struct AnimationState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  float speed = 1.0f;
  AnimationWrap wrap = AnimationWrap::Loop;
  float time = 0;  // seconds into the clip
  bool playing = false;
  // Called after every advance of a playing state with its normalised time (0-1). It gets the
  // component, so it finds what it animates from there and still works on a copied object.
  std::function<void(Animation&, float)> sample;
  // Fired in time order before the sample; an event at time t fires once playback moves from at
  // or before t to past it (at the end of a once-clip, events at its length fire too).
  std::vector<AnimationEvent> events;

  float normalizedTime() const { return length > 0 ? time / length : 0; }
};

class Animation : public Behaviour<Animation> {
 public:
  // The first clip added is the default clip.
  bool addClip(std::string_view name, float length, AnimationWrap wrap = AnimationWrap::Loop);
  // nullptr (and a log line) for a clip it does not have.
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  // Shorthand for state(name)->speed = speed; an unknown name changes nothing.
  void setSpeed(std::string_view name, float speed);
  const std::string& defaultClip() const;
  void setDefaultClip(std::string_view name);
  // Plays the default clip before the first update and on every later enable, unless a clip plays.
  bool playAutomatically() const { return playAutomatically_; }
  void setPlayAutomatically(bool v) { playAutomatically_ = v; }

  // Plays one state and stops the others; a state already playing carries on from where it is.
  bool play();
  bool play(std::string_view name);
  // Stops and rewinds every state, or one.
  void stop();
  void stop(std::string_view name);
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;

  void advance(float dt);

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void autoPlay();
  void fireEvents(AnimationState& s, float from, float to, bool includeEnd);
  int index(std::string_view name) const;

  std::vector<AnimationState> states_;
  int default_ = -1;
  bool playAutomatically_ = true;
  bool sampling_ = false;  // inside a sample callback: the state list must not move
};

}  // namespace marevo
