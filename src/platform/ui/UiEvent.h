// The event of the interface controls (click, value changed): listeners added at run time and
// persistent listeners bound by the scene, which hold a handle to their target so copies remap.
#pragma once

#include <spdlog/spdlog.h>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace marevo {

using UiListenerId = std::uint64_t;

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  // A copy (a copied tree) keeps the persistent listeners, remapped to the copy's targets; run-time
  // listeners belong to the code that added them and stay behind.
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    if (this != &other) {
      persistent_ = other.persistent_;
      runtime_.clear();
    }
    return *this;
  }

  // ---- run-time listeners ----
  UiListenerId addListener(std::function<void(Args...)> call) {
    if (!call) {
      spdlog::warn("[ui] empty listener not added");
      return 0;
    }
    const UiListenerId id = nextId_++;
    // Added while invoking: joins after the invoke, called from the next one.
    (invoking_ > 0 ? added_ : runtime_).push_back({id, true, std::move(call)});
    return id;
  }
  bool removeListener(UiListenerId id) {
    for (auto* list : {&runtime_, &added_}) {
      for (auto& l : *list) {
        if (l.id == id && l.alive) {
          l.alive = false;
          compact();
          return true;
        }
      }
    }
    spdlog::debug("[ui] listener {} not removed: it is not on this event", id);
    return false;
  }
  // Removes every run-time listener; the scene's persistent ones stay.
  void removeAllListeners() {
    for (auto& l : runtime_) l.alive = false;
    for (auto& l : added_) l.alive = false;
    compact();
  }

  // ---- persistent listeners (bound by the scene) ----
  template <class T>
  void addPersistentListener(T& target, void (T::*method)(Args...)) {
    addPersistentListener(target, [method](T& t, Args... args) { (t.*method)(args...); });
  }
  // call(T& target, Args...): it must reach the target only through its first argument.
  template <class T, class Fn>
  void addPersistentListener(T& target, Fn call) {
    static_assert(std::is_base_of_v<Object, T>, "a persistent listener targets a scene object or component");
    if (invoking_ > 0) {
      spdlog::warn("[ui] persistent listeners are bound by the scene, not while the event runs; not added");
      return;
    }
    persistent_.push_back({Handle<Object>(static_cast<Object*>(&target)),
                           [call = std::move(call)](Object& o, Args... args) { call(static_cast<T&>(o), args...); }});
  }
  void removePersistentListeners() { persistent_.clear(); }

  int listenerCount() const {
    int n = 0;
    for (const auto& l : runtime_) n += l.alive ? 1 : 0;
    for (const auto& l : added_) n += l.alive ? 1 : 0;
    return n;
  }
  int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }
  // Target of persistent listener i (empty once destroyed).
  Object* persistentTarget(int i) const {
    return i >= 0 && i < persistentListenerCount() ? persistent_[static_cast<size_t>(i)].target.get() : nullptr;
  }

  // Persistent listeners first, then run-time ones, each in the order they were added. A persistent
  // listener whose target is gone is skipped.
  void invoke(Args... args) {
    ++invoking_;
    const size_t persistentCount = persistent_.size();
    for (size_t i = 0; i < persistentCount && i < persistent_.size(); ++i) {
      if (Object* target = persistent_[i].target.get()) persistent_[i].call(*target, args...);
    }
    const size_t runtimeCount = runtime_.size();
    for (size_t i = 0; i < runtimeCount; ++i) {
      if (runtime_[i].alive) runtime_[i].call(args...);
    }
    if (--invoking_ == 0) {
      for (auto& l : added_) runtime_.push_back(std::move(l));
      added_.clear();
      compact();
    }
  }

 private:
  struct Runtime {
    UiListenerId id;
    bool alive;  // removal only marks: the listener being called may be the one removed
    std::function<void(Args...)> call;
  };
  struct Persistent {
    Handle<Object> target;
    std::function<void(Object&, Args...)> call;
  };

  void compact() {
    if (invoking_ > 0) return;  // the invoke in progress walks the list by index
    std::erase_if(runtime_, [](const Runtime& l) { return !l.alive; });
    std::erase_if(added_, [](const Runtime& l) { return !l.alive; });
  }

  std::vector<Persistent> persistent_;
  std::vector<Runtime> runtime_;
  std::vector<Runtime> added_;
  UiListenerId nextId_ = 1;
  int invoking_ = 0;
};

}  // namespace marevo
