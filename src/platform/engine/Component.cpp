// Component state changes, forwarded to the engine that owns the lifecycle.
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Passes component requests on to the engine: enable changes go to the engine of the owner's
// scene, while delayed calls and routines go to the current engine, with the component itself as
// the key for finding or cancelling them.
Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Outside a live scene only the flag is stored; activateTree() reads it when the object wakes.
  if (owner_ && owner_->scene() && owner_->scene()->live()) owner_->scene()->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && awoken_; }

void Component::invoke(std::string_view name, float delay, std::function<void()> call) {
  // The rate of -1 marks a call that runs once.
  Engine::current().scheduleCall(*this, name, delay, -1.0f, std::move(call));
}

void Component::invokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call) {
  Engine::current().scheduleCall(*this, name, delay, rate, std::move(call));
}

// The last argument makes the engine ignore the name and match every call of this component.
void Component::cancelInvoke() { Engine::current().cancelCalls(*this, {}, true); }
void Component::cancelInvoke(std::string_view name) { Engine::current().cancelCalls(*this, name, false); }
bool Component::isInvoking(std::string_view name) const { return Engine::current().hasCall(*this, name, false); }
bool Component::isInvoking() const { return Engine::current().hasCall(*this, {}, true); }

RoutineId Component::startRoutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { Engine::current().stopRoutine(id); }
void Component::stopAllRoutines() { Engine::current().stopRoutines(*this); }

}  // namespace marevo
