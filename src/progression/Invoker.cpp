/*
 * Keeps callbacks with their due times on the engine's real-time clock and runs each one from
 * update once its time has come. InvokeDelayed makes the single holder object on first use, while
 * pending only looks it up, so asking for the count never creates one.
 */
#include "progression/Invoker.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

namespace {
Handle<Invoker> g_invoker;
}

Invoker& Invoker::instance() {
  if (Invoker* i = g_invoker.get()) return *i;
  Engine& e = Engine::current();
  GameObject& holder = e.createObject("Invoker");
  e.dontDestroyOnLoad(holder);
  Invoker& made = holder.addComponent<Invoker>();
  g_invoker = Handle<Invoker>(made);
  return made;
}

void Invoker::InvokeDelayed(Invokable callback, float seconds) {
  Invoker& self = instance();
  self.entries_.push_back({Engine::current().realTimeExact() + seconds, std::move(callback)});
}

int Invoker::pending() {
  Invoker* i = g_invoker.get();
  return i ? static_cast<int>(i->entries_.size()) : 0;
}

void Invoker::update() {
  const double now = Engine::current().realTimeExact();
  // A call may schedule another: take the due ones out first.
  std::vector<Invokable> due;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The small tolerance absorbs rounding in the sum of clock and delay.
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(it->call));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // An empty callback is dropped. One scheduled from here waits for a later update, even with no
  // delay.
  for (auto& call : due)
    if (call) call();
}

}  // namespace marevo
