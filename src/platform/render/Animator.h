// A state machine of named animation states: play a state by name, advance it by game time or
// real time x speed, and switch states through transitions on bool, float, int and trigger
// parameters. What a state animates is bound by the scene through the state's sample callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace marevo {

class Animator;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  float speed = 1.0f;
  bool loop = true;
  // Called after every advance with the state's normalised time (0-1 within the current loop). It
  // gets the animator, so it finds what it animates from there and still works on a copied object.
  std::function<void(Animator&, float)> sample;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  // normalised time the source state must have reached; < 0: any time
};

class Animator : public Behaviour<Animator> {
 public:
  enum class ParameterType { Bool, Float, Int, Trigger };

  float speed() const { return speed_; }
  void setSpeed(float speed);
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // The first state added is the default, entered before the first update (and on a later enable)
  // unless a state has been played by then.
  bool addState(AnimatorState state);
  bool hasState(std::string_view name) const;
  void setDefaultState(std::string_view name);
  void addTransition(AnimatorTransition transition);

  // Enters a state at a normalised time (0 = its start); an unknown name changes nothing.
  void play(std::string_view state, float normalizedTime = 0.0f);
  // Empty while no state is playing.
  const std::string& currentState() const;
  bool isInState(std::string_view name) const { return currentState() == name; }
  // Loops counted in the integer part; a non-looping state stops at 1.
  float normalizedTime() const;

  // Parameters are declared before use; setting or reading an undeclared one, or one of another
  // type, is logged and changes nothing.
  void addParameter(std::string_view name, ParameterType type, float initial = 0.0f);
  bool hasParameter(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  // Set until a transition that tests it fires (or reset).
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;

  // The frame time this animator runs on (game or real, by its update mode) times its speed.
  float scaledDeltaTime() const;
  // Advances by dt seconds of its clock (before speed); the frame update calls it.
  void advance(float dt);

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void enterDefault();
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float value = 0;
  };
  const Parameter* parameter(std::string_view name, ParameterType type) const;
  Parameter* parameter(std::string_view name, ParameterType type);
  int stateIndex(std::string_view name) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  void enter(int state, float normalizedTime);
  void sampleCurrent();

  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<Parameter> parameters_;
  int defaultState_ = -1;
  int current_ = -1;
  float time_ = 0;         // seconds into the current state, at state speed
  bool sampling_ = false;  // inside a sample callback: the state list must not move
};

}  // namespace marevo
