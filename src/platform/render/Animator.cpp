// State time runs in seconds scaled by the animator and state speeds; transitions are checked after
// each advance, one per update, in the order they were added.
#include "platform/render/Animator.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

namespace {
// Runs one current state at a time and switches states when a transition's conditions on named
// parameters hold. update() picks the clock and calls advance(), which moves time_, takes at most
// one transition through enter() and samples the state that is then current. play() and
// enterDefault() enter and sample at once, without waiting for a frame. States are referred to by
// position in states_, which only grows, with -1 for none.
const char* typeName(Animator::ParameterType t) {
  switch (t) {
    case Animator::ParameterType::Bool:
      return "bool";
    case Animator::ParameterType::Float:
      return "float";
    case Animator::ParameterType::Int:
      return "int";
    case Animator::ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
// Lets currentState() return a reference even when no state is current.
const std::string kNoState;
}  // namespace

void Animator::setSpeed(float speed) {
  // A NaN speed would spread into time_ and stay there. Zero pauses the animator and a negative
  // speed runs it backwards.
  if (!std::isfinite(speed)) {
    spdlog::warn("[animation] animator speed must be a number (got {}); kept {}", speed, speed_);
    return;
  }
  speed_ = speed;
}

bool Animator::addState(AnimatorState state) {
  // sampleCurrent() runs a callback stored inside states_, and growing the vector could move that
  // callback while it runs.
  if (sampling_) {
    spdlog::warn("[animation] cannot add state '{}' from inside a sample callback", state.name);
    return false;
  }
  if (state.name.empty() || stateIndex(state.name) >= 0) {
    spdlog::warn("[animation] animator state needs a new, non-empty name ('{}' refused)", state.name);
    return false;
  }
  // normalizedTime() divides by the length. The negated test refuses NaN as well.
  if (!(state.length > 0) || !std::isfinite(state.length)) {
    spdlog::warn("[animation] animator state '{}' needs a length above 0 (got {}); refused", state.name, state.length);
    return false;
  }
  states_.push_back(std::move(state));
  if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size()) - 1;
  return true;
}

bool Animator::hasState(std::string_view name) const { return stateIndex(name) >= 0; }

int Animator::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::setDefaultState(std::string_view name) {
  const int i = stateIndex(name);
  if (i < 0) {
    spdlog::warn("[animation] animator has no state '{}' to make the default", name);
    return;
  }
  // Matters only to enterDefault(); a state already running is not switched.
  defaultState_ = i;
}

void Animator::addTransition(AnimatorTransition transition) {
  // Both names are checked here, and states are never removed, so the lookup of the target in
  // advance() cannot give -1.
  if (stateIndex(transition.to) < 0 || (!transition.from.empty() && stateIndex(transition.from) < 0)) {
    spdlog::warn("[animation] transition '{}' -> '{}' names a state the animator lacks; add the states first",
                 transition.from, transition.to);
    return;
  }
  transitions_.push_back(std::move(transition));
}

void Animator::play(std::string_view state, float normalizedTime) {
  const int i = stateIndex(state);
  if (i < 0) {
    spdlog::warn("[animation] animator has no state '{}'; still playing '{}'", state, currentState());
    return;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  enter(i, normalizedTime);
  // Sampled at once, so the new pose does not wait for the next update.
  sampleCurrent();
}

void Animator::enter(int state, float normalizedTime) {
  current_ = state;
  time_ = normalizedTime * states_[static_cast<std::size_t>(state)].length;
}

const std::string& Animator::currentState() const {
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  const AnimatorState& s = states_[static_cast<std::size_t>(current_)];
  const float n = time_ / s.length;
  // play() can enter a state outside 0 to 1, so the value is clamped here too. A looping state is
  // left unclamped: 5 seconds into a length of 2 gives 2.5.
  if (!s.loop) return n < 0 ? 0 : (n > 1 ? 1 : n);
  return n;
}

void Animator::sampleCurrent() {
  if (current_ < 0) return;
  const AnimatorState& s = states_[static_cast<std::size_t>(current_)];
  if (!s.sample) return;
  float n = normalizedTime();
  // Drops whole loops, so 2.5 is sampled as 0.5 and a backward -0.25 as 0.75. A non-looping state
  // skips this, since its end at 1 would turn into 0.
  if (s.loop) n -= std::floor(n);
  sampling_ = true;
  s.sample(*this, n);
  sampling_ = false;
}

void Animator::addParameter(std::string_view name, ParameterType type, float initial) {
  if (name.empty() || hasParameter(name)) {
    spdlog::warn("[animation] animator parameter needs a new, non-empty name ('{}' refused)", name);
    return;
  }
  // Parameters of every type are stored as float. Bools and triggers are reduced to 0 or 1 and
  // ints are rounded, so 2.5 becomes 3 and equality tests meet whole numbers.
  if (type == ParameterType::Bool || type == ParameterType::Trigger) initial = initial != 0 ? 1.0f : 0.0f;
  if (type == ParameterType::Int) initial = std::round(initial);
  parameters_.push_back({std::string(name), type, initial});
}

bool Animator::hasParameter(std::string_view name) const {
  for (const auto& p : parameters_)
    if (p.name == name) return true;
  return false;
}

// A name of the wrong type is logged and treated like a missing one, so setters do nothing and
// getters return false or zero.
const Animator::Parameter* Animator::parameter(std::string_view name, ParameterType type) const {
  for (const auto& p : parameters_) {
    if (p.name != name) continue;
    if (p.type == type) return &p;
    spdlog::warn("[animation] animator parameter '{}' is a {}, not a {}", name, typeName(p.type), typeName(type));
    return nullptr;
  }
  spdlog::warn("[animation] animator has no parameter '{}'; declare it with addParameter", name);
  return nullptr;
}

Animator::Parameter* Animator::parameter(std::string_view name, ParameterType type) {
  return const_cast<Parameter*>(static_cast<const Animator*>(this)->parameter(name, type));
}

void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = parameter(name, ParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  const Parameter* p = parameter(name, ParameterType::Bool);
  return p && p->value != 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (Parameter* p = parameter(name, ParameterType::Float)) p->value = value;
}
float Animator::getFloat(std::string_view name) const {
  const Parameter* p = parameter(name, ParameterType::Float);
  return p ? p->value : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
  // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
  if (Parameter* p = parameter(name, ParameterType::Int)) p->value = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  const Parameter* p = parameter(name, ParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::setTrigger(std::string_view name) {
  if (Parameter* p = parameter(name, ParameterType::Trigger)) p->value = 1;
}
void Animator::resetTrigger(std::string_view name) {
  if (Parameter* p = parameter(name, ParameterType::Trigger)) p->value = 0;
}
bool Animator::isTriggerSet(std::string_view name) const {
  const Parameter* p = parameter(name, ParameterType::Trigger);
  return p && p->value != 0;
}

// All conditions must hold. An empty list holds at once, which lets a transition depend on its
// exit time alone.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Parameter* p = nullptr;
    // Searched directly instead of through parameter(), because a condition has no declared type
    // to match and this runs on each advance. An undeclared name blocks the transition.
    for (const auto& q : parameters_)
      if (q.name == c.parameter) p = &q;
    if (!p) return false;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        ok = p->value != 0;
        break;
      case AnimatorCondition::Mode::IfNot:
        ok = p->value == 0;
        break;
      case AnimatorCondition::Mode::Greater:
        ok = p->value > c.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        ok = p->value < c.threshold;
        break;
      case AnimatorCondition::Mode::Equals:
        ok = p->value == c.threshold;
        break;
      case AnimatorCondition::Mode::NotEqual:
        ok = p->value != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

float Animator::scaledDeltaTime() const {
  const Engine& e = Engine::current();
  const float dt = updateMode_ == AnimatorUpdateMode::UnscaledTime ? e.unscaledDeltaTime() : e.deltaTime();
  // Leaves out the current state's own speed: a frame of 0.02 at animator speed 2 gives 0.04
  // whatever state is playing.
  return dt * speed_;
}

void Animator::advance(float dt) {
  if (current_ < 0) return;
  const AnimatorState& s = states_[static_cast<std::size_t>(current_)];
  // A dt of 0.1 with animator speed 2 and state speed 0.5 moves the state by 0.1 seconds.
  time_ += dt * speed_ * s.speed;
  // Holding the time at the length keeps normalizedTime() at 1, so a transition with exit time 1
  // can still fire on later updates.
  if (!s.loop) time_ = std::fmax(0.0f, std::fmin(time_, s.length));

  const std::string& from = s.name;
  for (const auto& t : transitions_) {
    if (t.to == from && t.from.empty()) continue;  // "any state" never re-enters its target
    // A transition that names its source may lead back to that same state, which restarts it.
    if (!t.from.empty() && t.from != from) continue;
    // Loops are counted, so an exit time of 1.5 means halfway through the second loop, and once
    // passed in forward play it stays satisfied.
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
    if (!conditionsHold(t)) continue;
    // Triggers are cleared only once the whole transition is accepted, so one that fails on
    // another condition leaves them set for a later try.
    for (const auto& c : t.conditions)
      for (auto& p : parameters_)
        if (p.name == c.parameter && p.type == ParameterType::Trigger) p.value = 0;
    // The new state starts at 0; time left over past the exit point is not carried into it.
    enter(stateIndex(t.to), 0);
    // Stopping here gives earlier transitions priority and keeps a chain of them from running
    // through several states in one advance.
    break;
  }
  sampleCurrent();
}

void Animator::enterDefault() {
  // A state chosen through play() beforehand is kept, and a later enable resumes the current state
  // instead of restarting the default.
  if (current_ < 0 && defaultState_ >= 0) {
    enter(defaultState_, 0);
    sampleCurrent();
  }
}

// At start rather than enable: scene code adds the states after adding the component.
void Animator::start() { enterDefault(); }

void Animator::onEnable() {
  if (started()) enterDefault();
}

void Animator::update() {
  const Engine& e = Engine::current();
  // Passes the time before speed is applied, because advance() multiplies by speed_ itself;
  // scaledDeltaTime() here would apply it twice.
  advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? e.unscaledDeltaTime() : e.deltaTime());
}

}  // namespace marevo
