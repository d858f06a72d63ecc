// Delayed calls in real time: they run whatever the time scale, so the results sequence goes on
// while the game is frozen. Made on first use, on a scene object of its own kept across loads.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace marevo {

class Invoker : public Behaviour<Invoker> {
 public:
  using Invokable = std::function<void()>;

  static void InvokeDelayed(Invokable callback, float seconds);
  // Calls waiting (for tests and diagnostics).
  static int pending();

  void update() override;

 private:
  static Invoker& instance();
  struct Entry {
    double due;
    Invokable call;
  };
  std::vector<Entry> entries_;
};

}  // namespace marevo
