// Routines: C++20 coroutines that wait on game time, real time, frames or conditions.
// A routine runs at once up to its first wait; the engine resumes it when the wait is over.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace marevo {

class Routine;

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

enum class RoutinePhase { Frame, EndOfFrame };

class Routine {
 public:
  struct Wait {
    enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double until = 0;
    std::uint64_t frame = 0;
    std::function<bool()> condition;
  };

  struct promise_type {
    Wait wait;
    std::unique_ptr<Routine> child;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    struct Awaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    // Waiting on another routine runs it as part of this one until it ends.
    Awaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Resumes the routine if its wait is over in this phase; returns true when it has ended.
  bool advance(RoutinePhase phase);

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace marevo
