// Base of every behaviour attached to a scene object: lifecycle callbacks, delayed calls by
// operation name and routines. Derive through Behaviour<T> so copies of a tree copy the component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace marevo {

class GameObject;
class Transform;
class Collider;
struct Collision;

using RoutineId = std::uint64_t;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onApplicationFocus(bool) {}
  virtual void onApplicationPause(bool) {}

  virtual std::unique_ptr<Component> clone() const = 0;

  // Delayed calls by operation name, counted in game time; they go on while the component is
  // disabled or its object inactive, and end with the component.
  void invoke(std::string_view name, float delay, std::function<void()> call);
  void invokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call);
  template <class T>
  void invoke(std::string_view name, float delay, void (T::*op)()) {
    invoke(name, delay, bound(op));
  }
  template <class T>
  void invokeRepeating(std::string_view name, float delay, float rate, void (T::*op)()) {
    invokeRepeating(name, delay, rate, bound(op));
  }
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;

  // Routines stop when the object is deactivated or the component destroyed, not when the
  // component is disabled.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  template <class T>
  std::function<void()> bound(void (T::*op)()) {
    Handle<Component> self(this);
    return [self, op] {
      if (auto* c = self.get()) (static_cast<T*>(c)->*op)();
    };
  }

  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // receiving callbacks: awoken, enabled, object active
  int liveIndex_ = -1;
};

// CRTP helper: gives a component its copy operation.
template <class T, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace marevo
