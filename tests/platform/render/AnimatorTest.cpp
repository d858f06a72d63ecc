// Animators and legacy animations: clocks (game or real time), speeds, states, parameters and
// transitions; and the fish renderer whose swim phase follows them.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "support/LogCapture.h"
#include "platform/render/RenderFixture.h"

namespace marevo {
namespace {

// A quarter of a second is exact in binary, so sums of frames land precisely on ends and exit
// times.
constexpr double kFrame = 0.25;

AnimatorState makeState(const char* name, float length, bool loop = true) {
  AnimatorState s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  return s;
}

class AnimatorTest : public testing::RenderFixture {
 protected:
  // The order matters: swim is added first and so becomes the default state. It loops over 2 s,
  // while turn lasts 1 s and does not loop.
  Animator& makeAnimator(AnimatorUpdateMode mode = AnimatorUpdateMode::Normal) {
    auto& a = engine.createObject("fish").addComponent<Animator>();
    a.addState(makeState("swim", 2.0f));
    a.addState(makeState("turn", 1.0f, false));
    a.setUpdateMode(mode);
    return a;
  }
};

struct ClockCase {
  const char* name;
  AnimatorUpdateMode mode;
  float timeScale;
  float speed;
  float expected;  // normalised time of "swim" (2 s long) after four quarter-second frames
};

// Lets GoogleTest print a failing case by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const ClockCase& c) { return os << c.name; }

class AnimatorClockTest : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

// The expected value is 4 x 0.25 s x scale x speed / 2 s, where unscaled time leaves the scale
// out. Half scale gives 0.25. Speed 5 gives 2.5: two whole loops and half of the third, because
// normalised time is not wrapped.
TEST_P(AnimatorClockTest, AdvancesByItsClockTimesSpeed) {
  const ClockCase& c = GetParam();
  Animator& a = makeAnimator(c.mode);
  a.setSpeed(c.speed);
  a.play("swim");
  engine.setTimeScale(c.timeScale);
  frames(4, kFrame);
  EXPECT_FLOAT_EQ(a.normalizedTime(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, AnimatorClockTest,
    ::testing::Values(ClockCase{"NormalRuns", AnimatorUpdateMode::Normal, 1, 1, 0.5f},
                      ClockCase{"NormalStallsAtScaleZero", AnimatorUpdateMode::Normal, 0, 1, 0},
                      ClockCase{"NormalFollowsScale", AnimatorUpdateMode::Normal, 0.5f, 1, 0.25f},
                      ClockCase{"UnscaledRunsAtScaleZero", AnimatorUpdateMode::UnscaledTime, 0, 1, 0.5f},
                      ClockCase{"UnscaledIgnoresScale", AnimatorUpdateMode::UnscaledTime, 2, 1, 0.5f},
                      ClockCase{"SpeedMultiplies", AnimatorUpdateMode::UnscaledTime, 0, 1.5f, 0.75f},
                      ClockCase{"LoopsCountInTheIntegerPart", AnimatorUpdateMode::Normal, 1, 5, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EntersTheDefaultStateAndPlaysByName) {
  Animator& a = makeAnimator();
  // Adding states enters none of them; the default is entered when the first frame runs.
  EXPECT_EQ(a.currentState(), "");
  frames(1, kFrame);
  EXPECT_EQ(a.currentState(), "swim") << "the first state is the default";
  // Starts halfway through. One more second on a 1 s state would make 1.5, and the end holds it at
  // 1.0.
  a.play("turn", 0.5f);
  EXPECT_TRUE(a.isInState("turn"));
  frames(4, kFrame);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f) << "a non-looping state holds its end";
  // The capture has to exist before the bad call to see its message. The unknown name leaves the
  // current state in place.
  testing::LogCapture log;
  a.play("jump");
  EXPECT_EQ(a.currentState(), "turn");
  EXPECT_TRUE(log.any("no state 'jump'"));
}

TEST_F(AnimatorTest, SampleCallbackSeesTheTimeWithinTheLoop) {
  Animator& a = makeAnimator();
  // Starts at a value no sample can produce, so the first check proves that play samples at once,
  // before a frame has run.
  float seen = -1;
  AnimatorState bob = makeState("bob", 1.0f);
  bob.sample = [&seen](Animator&, float t) { seen = t; };
  a.addState(std::move(bob));
  a.play("bob");
  EXPECT_FLOAT_EQ(seen, 0.0f);
  // Five frames make 1.25 s on a 1 s loop. The callback gets 0.25, the part within the loop,
  // without the completed loop.
  frames(5, kFrame);
  EXPECT_FLOAT_EQ(seen, 0.25f);
}

TEST_F(AnimatorTest, ParametersAreTypedAndDeclared) {
  Animator& a = makeAnimator();
  a.addParameter("fast", Animator::ParameterType::Bool);
  // The third argument is the starting value, and the set calls below replace it.
  a.addParameter("speed", Animator::ParameterType::Float, 1.5f);
  a.addParameter("lane", Animator::ParameterType::Int, 2);
  a.addParameter("hit", Animator::ParameterType::Trigger);
  a.setBool("fast", true);
  a.setFloat("speed", 3.0f);
  a.setInteger("lane", -1);
  a.setTrigger("hit");
  EXPECT_TRUE(a.getBool("fast"));
  EXPECT_FLOAT_EQ(a.getFloat("speed"), 3.0f);
  EXPECT_EQ(a.getInteger("lane"), -1);
  EXPECT_TRUE(a.isTriggerSet("hit"));
  a.resetTrigger("hit");
  EXPECT_FALSE(a.isTriggerSet("hit"));

  testing::LogCapture log;
  // A setter of the wrong type and an undeclared name are each logged once and change nothing, so
  // fast stays true.
  a.setFloat("fast", 2.0f);
  a.setBool("undeclared", true);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(a.getBool("fast"));
}

TEST_F(AnimatorTest, TransitionsFireOnTheirConditionsAndConsumeTriggers) {
  Animator& a = makeAnimator();
  a.addParameter("hit", Animator::ParameterType::Trigger);
  a.addParameter("boost", Animator::ParameterType::Float);
  // An empty source name does not tie the transition to one state; here it fires from swim. The
  // next one has no condition and waits for its exit time alone.
  a.addTransition({"", "turn", {{"hit", AnimatorCondition::Mode::If}}});
  a.addTransition({"turn", "swim", {}, 1.0f});
  a.addTransition({"swim", "turn", {{"boost", AnimatorCondition::Mode::Greater, 0.5f}}});

  frames(1, kFrame);
  EXPECT_EQ(a.currentState(), "swim");
  a.setTrigger("hit");
  // The frame that takes the transition leaves turn at its start. Three more frames bring it to
  // 0.75, and the fourth reaches 1.0 and leaves in that same frame.
  frames(1, kFrame);
  EXPECT_EQ(a.currentState(), "turn");
  EXPECT_FALSE(a.isTriggerSet("hit")) << "the transition used the trigger up";
  frames(3, kFrame);
  EXPECT_EQ(a.currentState(), "turn") << "0.75 of the way: the exit time is not reached";
  frames(1, kFrame);
  EXPECT_EQ(a.currentState(), "swim") << "back at the exit time";
  // 0.4 is not above the 0.5 threshold and 0.6 is, so just the second value moves swim on.
  a.setFloat("boost", 0.4f);
  frames(1, kFrame);
  EXPECT_EQ(a.currentState(), "swim");
  a.setFloat("boost", 0.6f);
  frames(1, kFrame);
  EXPECT_EQ(a.currentState(), "turn");
}

class AnimationTest : public testing::RenderFixture {
 protected:
  // The first clip is the one that plays by itself. It gets no wrap mode and loops by default.
  Animation& makeAnimation() {
    auto& a = engine.createObject("scenery fish").addComponent<Animation>();
    a.addClip("swim", 2.0f);
    a.addClip("flip", 1.0f, AnimationWrap::Once);
    a.addClip("hold", 1.0f, AnimationWrap::ClampForever);
    return a;
  }
};

TEST_F(AnimationTest, TheSwimStateRunsAtItsOwnSpeed) {
  Animation& a = makeAnimation();
  a.setSpeed("swim", 3.0f);
  frames(2, kFrame);
  EXPECT_TRUE(a.isPlaying("swim")) << "the default clip plays automatically";
  // Clip time is in seconds and wraps at the length, unlike the animator's normalised time: 0.5 s
  // x 3 = 1.5, and the third frame makes 2.25, which wraps at 2 to 0.25.
  EXPECT_FLOAT_EQ(a.state("swim")->time, 1.5f);
  frames(1, kFrame);
  EXPECT_FLOAT_EQ(a.state("swim")->time, 0.25f) << "loops";
}

struct WrapCase {
  const char* name;
  const char* clip;
  int frames;
  bool playing;
  float time;
};

std::ostream& operator<<(std::ostream& os, const WrapCase& c) { return os << c.name; }

class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapTest, WrapModesAtTheEnd) {
  const WrapCase& c = GetParam();
  Animation& a = makeAnimation();
  // Replaces the default clip before a frame has run, so the time counts from zero.
  ASSERT_TRUE(a.play(c.clip));
  int playing = 0;
  // Counting all three clips catches a default swim that went on playing beside the chosen one.
  for (const char* clip : {"swim", "flip", "hold"}) playing += a.isPlaying(clip) ? 1 : 0;
  EXPECT_EQ(playing, 1) << "playing one clip stops the others";
  frames(c.frames, kFrame);
  EXPECT_EQ(a.isPlaying(c.clip), c.playing);
  EXPECT_FLOAT_EQ(a.state(c.clip)->time, c.time);
}

// Four frames take flip to exactly 1.0 s, which already counts as the end: it stops and goes back
// to 0. Six frames make 1.5 s on hold, which stays at 1.0 and still counts as playing. Ten make
// 2.5 s on swim, which wraps at 2 to 0.5.
INSTANTIATE_TEST_SUITE_P(Wraps, AnimationWrapTest,
                         ::testing::Values(WrapCase{"OnceMidway", "flip", 2, true, 0.5f},
                                           WrapCase{"OnceStopsAndRewinds", "flip", 4, false, 0.0f},
                                           WrapCase{"ClampHoldsTheEnd", "hold", 6, true, 1.0f},
                                           WrapCase{"LoopWraps", "swim", 10, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Events fire as playback passes them: once per loop, every loop a long step crosses, the end of a
// once-clip, and never while the clip stands still.
TEST_F(AnimationTest, EventsFireAsPlaybackPassesThem) {
  Animation& a = makeAnimation();
  std::vector<std::string> calls;
  // Builds a callback that keeps its own copy of the name but refers to the shared list, so one
  // list shows the order across events.
  auto note = [&calls](std::string what) { return [&calls, what](Animation&) { calls.push_back(what); }; };
  a.state("swim")->events = {{0.0f, note("start")}, {0.75f, note("up")}, {1.0f, note("down")}};
  a.state("flip")->events = {{1.0f, note("end")}};
  struct Step {
    float dt;
    std::vector<std::string> fired;
  };
  // A step covers its start but not its end. That is why the event at 0 fires in the first step,
  // and the one at 0.75 waits for the step that leaves 0.75. No event is lost or fired twice where
  // two steps meet.
  const std::vector<Step> steps = {
      {0.5f, {"start"}},          // 0 -> 0.5
      {0.25f, {}},                // 0.5 -> 0.75: reaching an event is not passing it
      {0.125f, {"up"}},           // 0.75 -> 0.875
      {1.25f, {"down", "start"}},  // 0.875 -> 2.125 = 0.125 into the next loop
      {4.0f, {"up", "down", "start", "up", "down", "start"}},  // two whole loops
  };
  a.play("swim");
  for (const Step& step : steps) {
    calls.clear();
    // Advancing directly avoids frames, so each step is as long as the table says, including those
    // longer than the clip.
    a.advance(step.dt);
    EXPECT_EQ(calls, step.fired) << "step of " << step.dt;
  }
  calls.clear();
  a.setSpeed("swim", 0);
  a.advance(1.0f);
  EXPECT_TRUE(calls.empty()) << "a clip at speed 0 passes nothing";
  // 0.6 + 0.6 passes the end of a 1 s clip. An event exactly at the end of a once-clip still
  // fires, and just once, although no later step will leave that point.
  a.play("flip");
  a.advance(0.6f);
  a.advance(0.6f);
  EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST_F(AnimationTest, StopRewindsAndUnknownClipsChangeNothing) {
  Animation& a = makeAnimation();
  frames(2, kFrame);
  // Half a second had been played, so a time of 0 shows that stopping also rewinds.
  a.stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FLOAT_EQ(a.state("swim")->time, 0.0f);
  testing::LogCapture log;
  EXPECT_FALSE(a.play("dive"));
  EXPECT_EQ(a.state("dive"), nullptr);
  a.setSpeed("dive", 2);
  // One message each from play, state and setSpeed. None of them starts a clip or creates the
  // missing one.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimatorTest, FishSwimPhaseFollowsItsAnimatorsClockAndSpeed) {
  auto& fish = engine.createObject("skin");
  auto& animator = fish.addComponent<Animator>();
  animator.addState(makeState("swim", 1.0f));
  // Added after the animator, which is already there to be found on the same object.
  auto& body = fish.addComponent<AnimatedMeshRenderer>();
  body.setCyclesPerSecond(0.5f);
  EXPECT_EQ(body.animator(), &animator) << "bound to the animator on its object";
  animator.setUpdateMode(AnimatorUpdateMode::UnscaledTime);
  animator.setSpeed(2.0f);
  engine.setTimeScale(0);
  frames(1, kFrame);
  EXPECT_FLOAT_EQ(body.phase(), 0.25f) << "0.25 s x speed 2 x 0.5 strokes per second";
  // The scale is still 0, so switching to the game clock freezes the phase where it is and does
  // not reset it.
  animator.setUpdateMode(AnimatorUpdateMode::Normal);
  frames(2, kFrame);
  EXPECT_FLOAT_EQ(body.phase(), 0.25f) << "the animator's game clock is stopped";
  engine.setTimeScale(1);
  // Three frames at 0.25 each take the phase from 0.25 to 1.0, which reads as 0.
  frames(3, kFrame);
  EXPECT_FLOAT_EQ(body.phase(), 0.0f) << "wraps at a whole stroke";
}

TEST_F(AnimationTest, FishSwimPhaseFollowsALegacySwimState) {
  auto& fish = engine.createObject("scenery");
  auto& anim = fish.addComponent<Animation>();
  anim.addClip("swim", 1.0f);
  auto& body = fish.addComponent<AnimatedMeshRenderer>();
  EXPECT_EQ(body.animation(), &anim);
  anim.play("swim");
  anim.setSpeed("swim", 0.5f);
  // Two frames at half speed are 0.25 s of swim, so the default stroke rate turns clip seconds
  // into the same phase.
  frames(2, kFrame);
  EXPECT_FLOAT_EQ(body.phase(), 0.25f);
  // Stopping rewinds the clip to 0, but the phase stays at 0.25: the fish does not jump back to
  // the start of its stroke.
  anim.stop();
  frames(2, kFrame);
  EXPECT_FLOAT_EQ(body.phase(), 0.25f) << "no swim state playing: the fish holds still";
}

}  // namespace
}  // namespace marevo
