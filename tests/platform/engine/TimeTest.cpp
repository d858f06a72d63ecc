// The clock: time scale, real time, physics steps, delayed calls and routines against both clocks.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"

namespace marevo {
namespace {

// Steps the engine by hand with fixed frame lengths, so that game time, real time and physics time
// can be counted in frames. Small behaviours record what they see, and the tests compare those
// records after a known number of frames. Setting the time scale to 0 separates the clocks: game
// time stops while real time goes on. Later tests use the same method for delayed calls and for
// coroutine routines, and the last one fixes the order of the phases within a frame.
constexpr double kFrame = 1.0 / 60;

struct StepCounter : Behaviour<StepCounter> {
  int steps = 0;
  float stepDelta = 0;
  void fixedUpdate() override {
    ++steps;
    stepDelta = Time::deltaTime();
  }
};

struct StepCase {
  float timeScale;
  int expectedStepsPerSecond;
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

// The time scale changes how many steps run, not how long one is: 60 frames at scale 3 make 3 s of
// game time, and 3 / 0.02 gives 150. At scale 1 there are 60 frames for 50 steps, so leftover time
// has to carry over between frames.
TEST_P(PhysicsSteps, FixedStepsOfGameTime) {
  Engine engine;
  auto& c = engine.createObject("A").addComponent<StepCounter>();
  engine.setTimeScale(GetParam().timeScale);
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_EQ(c.steps, GetParam().expectedStepsPerSecond);
  // At scale 0 no step runs and stepDelta keeps its initial 0.
  if (c.steps > 0) {
    EXPECT_FLOAT_EQ(c.stepDelta, 0.02f) << "inside a step, frame time is the step length";
  }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsSteps,
                         ::testing::Values(StepCase{0, 0}, StepCase{1, 50}, StepCase{3, 150}, StepCase{5, 250}));

TEST(Clock, FrameTimeIsCappedThenScaled) {
  Engine engine;
  engine.setTimeScale(2);
  engine.frame(1.0);
  // The 1 s frame is capped at 1/3 s and then doubled; scaling first and capping after would give
  // 1/3. The unscaled and real-time clocks take the full second.
  EXPECT_FLOAT_EQ(engine.deltaTime(), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(engine.unscaledDeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(engine.realtimeSinceStartup(), 1.0f);
  EXPECT_NEAR(engine.time(), 2.0 / 3.0, 1e-6);
}

// The name passed to invoke is a key for asking and cancelling, and need not match the function
// that runs.
struct Invoker : Behaviour<Invoker> {
  int calls = 0;
  void Ping() { ++calls; }
};

TEST(DelayedCalls, StallAtTimeScaleZeroAndRunByGameTime) {
  Engine engine;
  auto& c = engine.createObject("A").addComponent<Invoker>();
  c.invoke("Ping", 1.0f, &Invoker::Ping);
  EXPECT_TRUE(c.isInvoking("Ping"));
  engine.setTimeScale(0);
  for (int i = 0; i < 120; ++i) engine.frame(kFrame);
  EXPECT_EQ(c.calls, 0);
  engine.setTimeScale(1);
  for (int i = 0; i < 59; ++i) engine.frame(kFrame);
  EXPECT_EQ(c.calls, 0);
  engine.frame(kFrame);
  EXPECT_EQ(c.calls, 1) << "due on the frame that reaches 1 s of game time";
  // As a double, 0.2f is slightly more than 0.2, so an exact comparison with 12 / 60 would put the
  // call off to the 13th frame.
  c.invoke("Ping", 0.2f, &Invoker::Ping);
  for (int i = 0; i < 12; ++i) engine.frame(kFrame);
  EXPECT_EQ(c.calls, 2) << "a float delay of 0.2 s is due after 12 frames of 1/60 s";
  EXPECT_FALSE(c.isInvoking("Ping"));
}

TEST(DelayedCalls, GoOnWhileDisabledOrInactiveCancelByNameOrAll) {
  Engine engine;
  auto& obj = engine.createObject("A");
  auto& c = obj.addComponent<Invoker>();
  c.invoke("Ping", 0.1f, &Invoker::Ping);
  c.invoke("Other", 0.1f, [&c] { c.calls += 100; });
  c.invokeRepeating("Tick", 0.0f, 0.25f, &Invoker::Ping);
  c.setEnabled(false);
  obj.setActive(false);
  // Ten frames are 0.167 s: past the two delays of 0.1 s, but short of Tick's second turn at 0.25
  // s.
  for (int i = 0; i < 10; ++i) engine.frame(kFrame);
  EXPECT_EQ(c.calls, 102);  // Ping, Other, Tick at 0
  c.cancelInvoke("Tick");
  EXPECT_FALSE(c.isInvoking("Tick"));
  c.invokeRepeating("Tick", 0.0f, 0.25f, &Invoker::Ping);
  c.invoke("Later", 5.0f, &Invoker::Ping);
  // Without a name this drops both calls just queued, so the 60 frames below add nothing.
  c.cancelInvoke();
  EXPECT_FALSE(c.isInvoking());
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_EQ(c.calls, 102);
}

TEST(DelayedCalls, EndWithTheirComponent) {
  Engine engine;
  auto& obj = engine.createObject("A");
  auto& c = obj.addComponent<Invoker>();
  // A local counter, because the component is gone by the time it is checked.
  int fired = 0;
  c.invoke("Ping", 0.1f, [&fired] { ++fired; });
  // Takes effect at the end of the first frame, well before the call is due at 0.1 s.
  engine.destroy(obj);
  for (int i = 0; i < 20; ++i) engine.frame(kFrame);
  EXPECT_EQ(fired, 0);
}

// Logs how far its routines have come. They are coroutines, so a wait length taken by value is
// kept while the routine is suspended; a reference to a caller's temporary would be dead by the
// first resume.
struct Waiter : Behaviour<Waiter> {
  std::vector<std::string> events;
  Routine waitGame(float s) {
    events.push_back("begin-game");
    co_await WaitForSeconds{s};
    events.push_back("end-game");
  }
  Routine waitReal(float s) {
    events.push_back("begin-real");
    co_await WaitForSecondsRealtime{s};
    events.push_back("end-real");
  }
  // Counts once on starting and again on each frame, with no end of its own. The counter must
  // outlive the routine, which keeps just the pointer.
  Routine everyFrame(int* counter) {
    for (;;) {
      ++*counter;
      co_await NextFrame{};
    }
  }
  Routine nested() {
    events.push_back("outer");
    // Waiting on another routine starts it at once, so "begin-game" follows "outer" without a
    // frame between them. This one goes on when the inner one has ended.
    co_await waitGame(0.5f);
    events.push_back("outer-done");
  }
};

TEST(Routines, RunAtOnceToFirstWaitGameWaitsStallRealWaitsGoOn) {
  Engine engine;
  auto& w = engine.createObject("A").addComponent<Waiter>();
  w.startRoutine(w.waitGame(1.0f));
  w.startRoutine(w.waitReal(1.0f));
  EXPECT_EQ(w.events, (std::vector<std::string>{"begin-game", "begin-real"}));
  engine.setTimeScale(0);
  // One frame more than 60, so the sum is clear of the 1 s border whatever the rounding.
  for (int i = 0; i < 61; ++i) engine.frame(kFrame);
  EXPECT_EQ(w.events, (std::vector<std::string>{"begin-game", "begin-real", "end-real"}));
  engine.setTimeScale(1);
  for (int i = 0; i < 61; ++i) engine.frame(kFrame);
  EXPECT_EQ(w.events.back(), "end-game");
}

TEST(Routines, StopWhenObjectDeactivatedNotWhenComponentDisabled) {
  Engine engine;
  auto& obj = engine.createObject("A");
  auto& w = obj.addComponent<Waiter>();
  int ticks = 0;
  w.startRoutine(w.everyFrame(&ticks));
  EXPECT_EQ(ticks, 1);
  w.setEnabled(false);
  for (int i = 0; i < 3; ++i) engine.frame(kFrame);
  // One tick from the start and three from the frames.
  EXPECT_EQ(ticks, 4);
  obj.setActive(false);
  obj.setActive(true);
  for (int i = 0; i < 3; ++i) engine.frame(kFrame);
  EXPECT_EQ(ticks, 4) << "deactivation ends the routine for good";
}

TEST(Routines, NestedRoutineRunsInsideTheOuterAndStopAllEndsThem) {
  Engine engine;
  auto& w = engine.createObject("A").addComponent<Waiter>();
  w.startRoutine(w.nested());
  EXPECT_EQ(w.events, (std::vector<std::string>{"outer", "begin-game"}));
  // The inner wait of 0.5 s takes about 30 frames; 32 leave room for rounding and for the outer
  // routine to resume.
  for (int i = 0; i < 32; ++i) engine.frame(kFrame);
  EXPECT_EQ(w.events, (std::vector<std::string>{"outer", "begin-game", "end-game", "outer-done"}));

  int ticks = 0;
  const RoutineId id = w.startRoutine(w.everyFrame(&ticks));
  engine.frame(kFrame);
  // The id stops this one routine, so ticks stays at 2: one from the start and one from the frame
  // before.
  w.stopRoutine(id);
  engine.frame(kFrame);
  EXPECT_EQ(ticks, 2);
}

TEST(Routines, EndOfFrameWaitResumesAfterLateUpdate) {
  struct Order : Behaviour<Order> {
    std::vector<std::string> seen;
    void lateUpdate() override { seen.push_back("late"); }
    Routine r() {
      co_await EndOfFrame{};
      seen.push_back("end-of-frame");
    }
  };
  Engine engine;
  auto& o = engine.createObject("A").addComponent<Order>();
  engine.frame(kFrame);
  // Drops the "late" entry of the first frame, leaving just the frame in which the routine waits.
  o.seen.clear();
  o.startRoutine(o.r());
  engine.frame(kFrame);
  EXPECT_EQ(o.seen, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  struct Phases : Behaviour<Phases> {
    std::vector<std::string> seen;
    // Keeps the first frame, which runs before the call and the routine are set up, out of the
    // list.
    bool armed = false;
    void fixedUpdate() override { if (armed) seen.push_back("physics"); }
    void update() override {
      if (!armed) return;
      seen.push_back("update");
    }
    void lateUpdate() override { if (armed) seen.push_back("late"); }
    Routine r() {
      co_await NextFrame{};
      seen.push_back("routine");
    }
  };
  Engine engine;
  auto& p = engine.createObject("A").addComponent<Phases>();
  engine.setRenderCallback([&p] { if (p.armed) p.seen.push_back("render"); });
  engine.frame(kFrame);
  p.armed = true;
  // A delay of 0 does not run the call here: it waits for the next frame and comes after update.
  p.invoke("Call", 0.0f, [&p] { p.seen.push_back("delayed"); });
  // Runs to its first wait at once and logs nothing yet, so the "routine" entry marks where a
  // NextFrame wait resumes.
  p.startRoutine(p.r());
  // With at most 1/60 s left over from the first frame this makes no more than 0.037 s, enough for
  // one step of 0.02 s but not for two, so "physics" appears once.
  engine.frame(0.02);
  EXPECT_EQ(p.seen, (std::vector<std::string>{"physics", "update", "delayed", "routine", "late", "render"}));
}

}  // namespace
}  // namespace marevo
