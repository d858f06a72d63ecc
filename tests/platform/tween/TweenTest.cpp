// Tween timing and values on plain properties: delay, relative and from, loops, controls,
// callbacks, game time against real time, and misuse that must leave a tween as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace marevo {
namespace {

using tweentest::floatTween;
using tweentest::frames;
using tweentest::kFrame;
using tweentest::LogCapture;

// Drives tweens on local variables frame by frame and checks values, state and callback counts at
// chosen moments. A frame is 1/64 s, which binary floats hold exactly, so delays and loops end on
// whole frames and many end values can be compared exactly. Most tweens are linear, which makes
// the expected value plain proportion: 8 units over one second is one unit every 8 frames.
// Configuration is chained right after creation, before the first frame runs. LogCapture counts
// the warnings that misuse produces.
TEST(TweenDelay, WaitsThenTakesItsStartValueWhenItStarts) {
  Engine engine;
  float x = 0;
  int starts = 0;
  Tween t = floatTween(x, 10, 0.5f).setDelay(0.25f).setEase(Ease::Linear).onStart([&starts] { ++starts; });
  frames(engine, 15);  // 0.234 s: still waiting
  EXPECT_EQ(x, 0);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(t.isPlaying());
  x = 4;              // something else moves the property during the delay
  frames(engine, 1);  // the delay ends exactly here
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(x, 4);
  frames(engine, 16);  // half way from 4 to 10
  // Had the start value been taken at creation, this would be 5, half way from 0 to 10.
  EXPECT_NEAR(x, 7, 1e-4);
  frames(engine, 16);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(t.isActive());
}

// One way of configuring a tween whose property holds 3 and whose given end is 10.
struct ValueCase {
  const char* name;
  std::function<void(Tween&)> configure;
  float immediately;  // right after configuring, before any frame
  float atEnd;
};

// Relative adds the end to the current value, 3 + 10 = 13. From swaps the two ends, so the
// property jumps to the far value at once and travels back to 3; with both, it starts at 13.
TEST(TweenValues, RelativeAndFrom) {
  const ValueCase table[] = {
      {"plain", [](Tween&) {}, 3, 10},
      {"relative", [](Tween& t) { t.setRelative(); }, 3, 13},
      {"from", [](Tween& t) { t.setFrom(); }, 10, 3},
      {"relative from", [](Tween& t) { t.setFrom(true); }, 13, 3},
      {"from shows its first value during the delay", [](Tween& t) { t.setDelay(0.5f).setFrom(); }, 10, 3},
  };
  for (const auto& row : table) {
    Engine engine;
    float x = 3;
    Tween t = floatTween(x, 10, 0.25f);
    row.configure(t);
    EXPECT_EQ(x, row.immediately) << row.name;
    frames(engine, 8);
    EXPECT_NE(x, row.atEnd) << row.name << ": not there before its time";
    // Brings the total to 48 frames, exactly what the delayed row needs: 32 of delay and 16 of
    // tween.
    frames(engine, 40);
    EXPECT_EQ(x, row.atEnd) << row.name;
  }
}

// The property moves to 10 during the 16-frame delay, so the end is 10 + 2 = 12 and not 3 + 2 = 5.
TEST(TweenValues, RelativeEndIsTakenFromTheValueWhenTheDelayEnds) {
  Engine engine;
  float x = 3;
  floatTween(x, 2, 0.25f).setRelative().setDelay(0.25f);
  frames(engine, 8);
  x = 10;
  frames(engine, 40);
  EXPECT_EQ(x, 12);
}

// After 16 of 32 frames every component is half way: green 0 to 0.5 gives 0.25, alpha 1 to 0 gives
// 0.5, y gives -2 and the yaw 45 degrees.
TEST(TweenValues, ColourVectorAndRotationTweens) {
  Engine engine;
  Color c = Color::black();
  Vec3 v{0, 0, 0};
  Quat q = math::identity();
  const Quat turned = math::euler({0, 90, 0});
  Tweens::to([&c] { return c; }, [&c](const Color& n) { c = n; }, Color(1, 0.5f, 0, 0), 0.5f).setEase(Ease::Linear);
  Tweens::to([&v] { return v; }, [&v](const Vec3& n) { v = n; }, Vec3(2, -4, 6), 0.5f).setEase(Ease::Linear);
  Tweens::to([&q] { return q; }, [&q](const Quat& n) { q = n; }, turned, 0.5f).setEase(Ease::Linear);
  frames(engine, 16);
  EXPECT_NEAR(c.g, 0.25f, 1e-5);
  EXPECT_NEAR(c.a, 0.5f, 1e-5);
  EXPECT_NEAR(v.y, -2, 1e-5);
  EXPECT_NEAR(math::eulerDegrees(q).y, 45, 1e-3);
  frames(engine, 20);
  EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
  EXPECT_EQ(v, Vec3(2, -4, 6));
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(glm::abs(glm::dot(q, turned)), 1, 1e-6);
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  std::vector<std::pair<int, float>> samples;  // frame count from the start → value
  float atEnd;
  int stepCompletes;
};

// Yoyo runs every second loop backwards: frame 80 is a quarter into loop two, so 10 - 2.5 = 7.5.
// Restart begins again at 0 and gives 2.5 there. Incremental starts each loop where the last one
// ended: frame 144 is 2.25 loops, so 20 + 2.5 = 22.5. An even number of yoyo loops therefore ends
// at 0, an odd one at 10.
TEST(TweenLoops, RestartYoyoAndIncremental) {
  // 0 → 10 linear over 1 s = 64 frames.
  const LoopCase table[] = {
      {"yoyo x2", LoopType::Yoyo, 2, {{32, 5}, {80, 7.5f}, {112, 2.5f}}, 0, 2},
      {"yoyo x3", LoopType::Yoyo, 3, {{112, 2.5f}, {160, 5}}, 10, 3},
      {"restart x2", LoopType::Restart, 2, {{32, 5}, {80, 2.5f}}, 10, 2},
      {"incremental x3", LoopType::Incremental, 3, {{96, 15}, {144, 22.5f}}, 30, 3},
  };
  for (const auto& row : table) {
    Engine engine;
    float x = 0;
    int steps = 0;
    int completes = 0;
    floatTween(x, 10, 1)
        .setEase(Ease::Linear)
        .setLoops(row.loops, row.type)
        .onStepComplete([&steps] { ++steps; })
        .onComplete([&completes] { ++completes; });
    int done = 0;
    for (const auto& [at, expected] : row.samples) {
      // Samples count from the start, so only the frames since the previous sample are run; they
      // must be listed in ascending order.
      frames(engine, at - done);
      done = at;
      EXPECT_NEAR(x, expected, 1e-4) << row.name << " at frame " << at;
    }
    frames(engine, row.loops * 64 + 8 - done);
    EXPECT_EQ(x, row.atEnd) << row.name;
    // The last loop counts as a step too, in addition to the single onComplete.
    EXPECT_EQ(steps, row.stepCompletes) << row.name;
    EXPECT_EQ(completes, 1) << row.name;
  }
}

TEST(TweenLoops, EndlessYoyoKeepsGoing) {
  Engine engine;
  float x = 0;
  Tween t = floatTween(x, 10, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  frames(engine, 32 * 11 + 16);  // 5.75 s: half way through the twelfth loop, which runs back
  EXPECT_TRUE(t.isPlaying());
  EXPECT_EQ(t.completedLoops(), 11);
  EXPECT_NEAR(x, 5, 1e-3);
  // The duration covers all loops, not the 0.5 s of one, so an endless tween reports infinity.
  EXPECT_EQ(t.duration(), std::numeric_limits<float>::infinity());
}

// Follows one tween through its controls, each step relying on the position the previous one left.
// At 8 units per 64 frames, 16 frames move x by 2.
TEST(TweenControls, PausePlayBackwardsRewindRestartGoToComplete) {
  Engine engine;
  float x = 0;
  int completes = 0;
  int kills = 0;
  Tween t = floatTween(x, 8, 1)
                .setEase(Ease::Linear)
                .setAutoKill(false)
                .onComplete([&completes] { ++completes; })
                .onKill([&kills] { ++kills; });
  frames(engine, 32);
  EXPECT_NEAR(x, 4, 1e-5);

  t.pause();
  frames(engine, 10);
  EXPECT_NEAR(x, 4, 1e-5);
  EXPECT_FALSE(t.isPlaying());
  t.play();
  frames(engine, 16);
  EXPECT_NEAR(x, 6, 1e-5);

  t.playBackwards();
  frames(engine, 16);
  EXPECT_NEAR(x, 4, 1e-5);
  EXPECT_TRUE(t.isBackwards());
  // Only 32 frames are needed to get from 4 back to 0; the rest show that it stops at the start.
  // Arriving there does not count as a completion.
  frames(engine, 40);  // reaches the start and waits there
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(t.isPlaying());
  EXPECT_TRUE(t.isActive());

  t.playForward();
  frames(engine, 70);
  EXPECT_EQ(x, 8);
  EXPECT_TRUE(t.isComplete());
  EXPECT_TRUE(t.isActive()) << "no auto-kill: it waits at its end";
  EXPECT_EQ(completes, 1);

  t.playBackwards();  // from the end
  frames(engine, 32);
  EXPECT_NEAR(x, 4, 1e-5);

  t.rewind();
  EXPECT_EQ(x, 0);
  frames(engine, 10);
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(t.isPlaying());

  t.restart();
  EXPECT_TRUE(t.isPlaying());
  frames(engine, 16);
  EXPECT_NEAR(x, 2, 1e-5);

  // goTo takes seconds and leaves the tween paused unless the second argument is true. Here 0.75 s
  // gives 6; the playing jump to 0.25 s gives 2, and 16 more frames bring it to 4.
  t.goTo(0.75f);
  EXPECT_NEAR(x, 6, 1e-5);
  EXPECT_FLOAT_EQ(t.elapsed(), 0.75f);
  EXPECT_FALSE(t.isPlaying());
  t.goTo(0.25f, true);
  frames(engine, 16);
  EXPECT_NEAR(x, 4, 1e-5);

  t.complete();
  EXPECT_EQ(x, 8);
  // The second completion comes from complete(); the first was the forward run reaching its end.
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(kills, 0);
  t.kill();
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(kills, 1);
}

TEST(TweenControls, RestartWaitsForTheDelayAgainUnlessToldNotTo) {
  Engine engine;
  float x = 0;
  Tween t = floatTween(x, 8, 1).setEase(Ease::Linear).setDelay(0.5f);
  frames(engine, 48);  // 0.25 s into the tween
  EXPECT_NEAR(x, 2, 1e-5);
  t.restart();
  EXPECT_EQ(x, 0);
  // The delay is 32 frames, so after 16 the value has not moved. restart(false) then skips the
  // delay, and the next 16 frames already reach 2.
  frames(engine, 16);
  EXPECT_EQ(x, 0) << "waiting for the delay again";
  t.restart(false);
  frames(engine, 16);
  EXPECT_NEAR(x, 2, 1e-5);
}

// Both tweens share one counter: the completing kill contributes the single completion, while the
// plain kill leaves b short of 5 and silent.
TEST(TweenControls, KillWithCompleteJumpsToTheEnd) {
  Engine engine;
  float a = 0;
  float b = 0;
  int completes = 0;
  Tween ta = floatTween(a, 5, 1).onComplete([&completes] { ++completes; });
  Tween tb = floatTween(b, 5, 1).onComplete([&completes] { ++completes; });
  frames(engine, 8);
  ta.kill(true);
  tb.kill();
  EXPECT_EQ(a, 5);
  EXPECT_LT(b, 5);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(ta.isActive());
  EXPECT_FALSE(tb.isActive());
}

TEST(TweenCallbacks, RunInOrderAroundLoopsAndTheEnd) {
  Engine engine;
  float x = 0;
  std::vector<std::string> log;
  // Updates come once per frame, so consecutive repeats are folded into one entry. What is left is
  // the order of the events, not how often they ran.
  auto note = [&log](const char* what) {
    if (log.empty() || log.back() != what) log.emplace_back(what);
  };
  floatTween(x, 1, 0.25f)
      .setDelay(0.125f)
      .setLoops(2)
      .onStart([&note] { note("start"); })
      .onUpdate([&note] { note("update"); })
      .onStepComplete([&note] { note("step"); })
      .onComplete([&note] { note("complete"); })
      .onKill([&note] { note("kill"); });
  frames(engine, 7);
  EXPECT_TRUE(log.empty()) << "nothing during the delay";
  // Delay and both loops take 8 + 16 + 16 = 40 frames, so the run finishes well inside these.
  frames(engine, 60);
  const std::vector<std::string> expected{"start", "update", "step", "update", "step", "complete", "kill"};
  EXPECT_EQ(log, expected);
}

TEST(TweenCallbacks, MayKillTheirOwnTweenOrOthersAndStartNewOnes) {
  Engine engine;
  float a = 0;
  float b = 0;
  float c = 0;
  int kills = 0;
  Tween tb = floatTween(b, 1, 1).onKill([&kills] { ++kills; });
  // Declared empty first so that the callback can capture it by reference; it holds the running
  // tween by the time a frame calls the callback.
  Tween ta;
  ta = floatTween(a, 1, 1).onUpdate([&ta, &tb, &c, &kills] {
    // The callback goes on after killing its own tween: it kills b's tween and starts one on c. As
    // ta is dead it gets no second update, so exactly one new tween exists after the frame.
    ta.kill();
    tb.kill();
    floatTween(c, 2, 0.25f).onKill([&kills] { ++kills; });
  });
  ta.onKill([&kills] { ++kills; });
  frames(engine, 1);
  EXPECT_FALSE(ta.isActive());
  EXPECT_FALSE(tb.isActive());
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(engine.tweens().activeCount(), 1);
  frames(engine, 20);
  EXPECT_EQ(c, 2);
  // The third kill is c's tween ending by itself: reaching the end also fires onKill.
  EXPECT_EQ(kills, 3);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST(TweenClock, RealTimeTweensRunAtTimeScaleZeroGameTimeOnesStall) {
  Engine engine;
  float game = 0;
  float real = 0;
  floatTween(game, 1, 0.5f).setEase(Ease::Linear);
  floatTween(real, 1, 0.5f).setEase(Ease::Linear).setRealTime();
  engine.setTimeScale(0);
  // 15 frames at 60 per second are 0.25 s, half of the real-time tween, while scaled time does not
  // advance at all.
  for (int i = 0; i < 15; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(game, 0);
  EXPECT_NEAR(real, 0.5f, 1e-4);
  // One frame more than the remaining 0.25 s needs, because 1/60 is not exact in binary and the
  // sum could fall just short.
  for (int i = 0; i < 16; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);

  // The time-scale shorthand runs in real time, so it can bring the clock back from 0.
  Tween back = Tweens::timeScale(1, 0.25f);
  for (int i = 0; i < 16; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_FALSE(back.isActive());
  EXPECT_GT(game, 0) << "game time moved once the scale rose";
  for (int i = 0; i < 40; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(game, 1);
}

TEST(TweenClock, GameTimeTweensFollowTheTimeScale) {
  Engine engine;
  float x = 0;
  floatTween(x, 1, 1).setEase(Ease::Linear);
  engine.setTimeScale(2);
  frames(engine, 16);  // 0.25 s real = 0.5 s of game time
  EXPECT_NEAR(x, 0.5f, 1e-5);
}

struct MisuseCase {
  const char* name;
  std::function<void(Tween&)> misuse;
};

// The tween is already linear and running, so a rejected call must leave it at 4 after 32 frames
// and finished by 72. An accepted delay or an extra loop would break one of these checks, and so
// would the pause that goTo normally brings.
TEST(TweenMisuse, LogsAndLeavesTheTweenAsItWas) {
  const MisuseCase table[] = {
      {"negative delay", [](Tween& t) { t.setDelay(-1); }},
      {"no loops", [](Tween& t) { t.setLoops(0); }},
      {"loops below -1", [](Tween& t) { t.setLoops(-3, LoopType::Yoyo); }},
      {"unknown ease", [](Tween& t) { t.setEase(static_cast<Ease>(200)); }},
      {"ease with NaN overshoot", [](Tween& t) { t.setEase(Ease::OutBack, std::nanf(""), 0); }},
      {"goTo NaN", [](Tween& t) { t.goTo(std::nanf("")); }},
  };
  for (const auto& row : table) {
    Engine engine;
    LogCapture log;
    float x = 0;
    Tween t = floatTween(x, 8, 1).setEase(Ease::Linear);
    row.misuse(t);
    EXPECT_EQ(log.warnings(), 1) << row.name;
    EXPECT_TRUE(log.contains("[tween]")) << row.name;
    frames(engine, 32);
    EXPECT_NEAR(x, 4, 1e-5) << row.name << ": still linear, undelayed, once";
    frames(engine, 40);
    EXPECT_EQ(x, 8) << row.name;
    EXPECT_FALSE(t.isActive()) << row.name;
  }
}

TEST(TweenMisuse, NoSetterOrBadDurationIsLogged) {
  Engine engine;
  LogCapture log;
  // Calls the manager directly so that both accessors can be null. The result is an inactive
  // handle, and no slot stays in use.
  Tween none = engine.tweens().create(TweenValueKind::Float, nullptr, nullptr, Vec4(1), 1);
  EXPECT_FALSE(none.isActive());
  EXPECT_EQ(engine.tweens().activeCount(), 0);
  float x = 0;
  Tween instant = floatTween(x, 3, -1);
  // One warning for the null setter and one for the negative duration.
  EXPECT_EQ(log.warnings(), 2);
  frames(engine, 1);
  EXPECT_EQ(x, 3) << "a bad duration runs as an instant tween";
  EXPECT_FALSE(instant.isActive());
}

}  // namespace
}  // namespace marevo
