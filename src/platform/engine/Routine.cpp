// Wait bookkeeping of routines; the clock readings come from the running engine.
#include "platform/engine/Routine.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "platform/engine/Engine.h"

namespace marevo {

namespace {
// Turns each co_await in a routine into a recorded wait and later decides whether that wait is
// over. The await_transform overloads store a kind, a deadline or condition and the current frame
// number in the promise, then suspend the coroutine. Routine::advance polls that record for the
// phase it is given and, once the wait is over, resumes the coroutine up to its next wait or its
// end. Deadlines are set and checked against the same clocks of Engine::current().
std::uint64_t currentFrame() { return Engine::current().frameCount(); }
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  // Rethrowing the exception in flight lets the handlers see its type. Nothing leaves this
  // function, so the coroutine goes on to its final suspend and done() turns true, as after a
  // normal end.
  try {
    throw;
  } catch (const std::exception& e) {
    spdlog::error("[engine] routine ended by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("[engine] routine ended by an unknown exception");
  }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait{Wait::Kind::GameSeconds, Engine::current().gameTimeExact() + w.seconds, currentFrame(), {}};
  return {false};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait{Wait::Kind::RealSeconds, Engine::current().realTimeExact() + w.seconds, currentFrame(), {}};
  return {false};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = Wait{Wait::Kind::NextFrame, 0, currentFrame(), {}};
  return {false};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
  wait = Wait{Wait::Kind::EndOfFrame, 0, currentFrame(), {}};
  return {false};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  if (w.condition && w.condition()) return {true};
  wait = Wait{Wait::Kind::Until, 0, currentFrame(), std::move(w.condition)};
  return {false};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  // An empty condition counts as false, so there is nothing to wait for. The check also ensures
  // that the inverted lambda below never wraps an empty function.
  if (!w.condition || !w.condition()) return {true};
  auto inverted = [c = std::move(w.condition)] { return !c(); };
  wait = Wait{Wait::Kind::Until, 0, currentFrame(), std::move(inverted)};
  return {false};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& c) {
  if (c.done()) return {true};
  child = std::make_unique<Routine>(std::move(c));
  wait = Wait{Wait::Kind::Child, 0, currentFrame(), {}};
  return {false};
}

bool Routine::advance(RoutinePhase phase) {
  if (done()) return true;
  auto& p = handle_.promise();
  const Engine& engine = Engine::current();
  bool ready = false;
  switch (p.wait.kind) {
    case Wait::Kind::None:
      ready = true;
      break;
    case Wait::Kind::NextFrame:
      ready = phase == RoutinePhase::Frame && engine.frameCount() > p.wait.frame;
      break;
    case Wait::Kind::EndOfFrame:
      ready = phase == RoutinePhase::EndOfFrame;
      break;
    case Wait::Kind::GameSeconds:
      // The frame test keeps a wait of zero seconds from ending in the frame it began. The
      // tolerance absorbs rounding: a deadline of 2.0 is met at 1.9999995.
      ready = phase == RoutinePhase::Frame && engine.frameCount() > p.wait.frame &&
              engine.gameTimeExact() >= p.wait.until - 1e-6;
      break;
    case Wait::Kind::RealSeconds:
      ready = phase == RoutinePhase::Frame && engine.frameCount() > p.wait.frame &&
              engine.realTimeExact() >= p.wait.until - 1e-6;
      break;
    case Wait::Kind::Until:
      ready = phase == RoutinePhase::Frame && p.wait.condition && p.wait.condition();
      break;
    case Wait::Kind::Child:
      // The child gets the same phase, and when it ends the parent resumes within this same call.
      ready = p.child->advance(phase);
      if (ready) p.child.reset();
      break;
  }
  if (!ready) return false;
  // Must come before resume(), during which the coroutine records its next wait; clearing
  // afterwards would wipe that wait out.
  p.wait = Wait{};
  handle_.resume();
  return handle_.done();
}

}  // namespace marevo
