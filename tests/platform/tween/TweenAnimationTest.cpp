// The authored tween component: its content fields, its controls alone and by id, its target,
// kinds added by other facilities, copies and destruction.
#include <gtest/gtest.h>

#include <functional>

#include "TweenTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenAnimationKinds.h"

namespace marevo {
namespace {

using tweentest::frames;
using tweentest::LogCapture;

// Plays authored tweens through real engine frames and compares where objects end up, within a
// small tolerance. Tests usually add the component, set its fields and only then run frames,
// because the component makes its tween from those fields in its first frame. A frame lasts 1/64
// s, so 16 frames are 0.25 s. The later tests add a kind to a registry that the whole process
// shares, so it remains there for tests that follow.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Sets a linear ease so that half the time means half the way, which lets the tests state
// positions in mid-tween. The fields can still be changed after the call, until the first frame
// runs.
TweenAnimation& addAnimation(GameObject& g, const char* kind, const Vec3& end, float duration) {
  auto& a = g.addComponent<TweenAnimation>();
  a.kind = kind;
  a.endVector = end;
  a.duration = duration;
  a.ease = Ease::Linear;
  return a;
}

// One row of the table: configure changes the fields before the first frame, and check looks at
// the object after framesToCheck frames.
struct ContentCase {
  const char* name;
  const char* kind;
  Vec3 end;
  std::function<void(TweenAnimation&)> configure;
  int framesToCheck;
  std::function<void(Transform&)> check;
};

TEST(TweenAnimation, ContentFieldsShapeTheTween) {
  const ContentCase table[] = {
      {"move is in world space",
       "move",
       {0, 0, 5},
       [](TweenAnimation&) {},
       40,
       [](Transform& t) {
         expectNear(t.position(), {0, 0, 5});
       }},
      {"halfway in linear time",
       "move",
       {0, 0, 5},
       [](TweenAnimation&) {},
       16,
       [](Transform& t) {
         // The object starts at world x = 9 + 1 = 10. 16 of the 32 frames bring it halfway from
         // (10, 0, 0) to (0, 0, 5).
         expectNear(t.position(), {5, 0, 2.5f});
       }},
      {"localMove",
       "localMove",
       {0, 0, 5},
       [](TweenAnimation&) {},
       40,
       [](Transform& t) {
         // Local x goes from 1 to 0, which leaves the parent's 9 in world space.
         expectNear(t.position(), {9, 0, 5});
       }},
      {"rotate by Euler angles",
       "rotate",
       {0, 90, 0},
       [](TweenAnimation&) {},
       40,
       [](Transform& t) { expectNear(t.forward(), math::right); }},
      {"localRotate",
       "localRotate",
       {0, -90, 0},
       [](TweenAnimation&) {},
       40,
       [](Transform& t) { expectNear(t.forward(), -math::right); }},
      {"scale",
       "scale",
       {2, 3, 4},
       [](TweenAnimation&) {},
       40,
       [](Transform& t) { EXPECT_EQ(t.localScale(), Vec3(2, 3, 4)); }},
      {"relative",
       "localMove",
       {0, 0, 5},
       [](TweenAnimation& a) { a.relative = true; },
       40,
       [](Transform& t) {
         // The end value is added to the start: (1, 0, 0) + (0, 0, 5).
         expectNear(t.localPosition(), {1, 0, 5});
       }},
      {"from: at the given value after the first frame",
       "localMove",
       {0, 6, 0},
       [](TweenAnimation& a) { a.from = true; },
       1,
       [](Transform& t) { EXPECT_GT(t.localPosition().y, 5.5f); }},
      {"from: ends where it was",
       "localMove",
       {0, 6, 0},
       [](TweenAnimation& a) { a.from = true; },
       40,
       [](Transform& t) {
         expectNear(t.localPosition(), {1, 0, 0});
       }},
      {"delay holds it still",
       "localMove",
       {0, 0, 5},
       [](TweenAnimation& a) { a.delay = 0.25f; },
       15,
       [](Transform& t) {
         // 15 frames are about 0.234 s, just short of the delay.
         expectNear(t.localPosition(), {1, 0, 0});
       }},
      {"yoyo twice comes back",
       "localMove",
       {0, 0, 5},
       [](TweenAnimation& a) {
         // Out and back take 0.5 s each, 64 frames in all, so 70 frames see the end.
         a.loops = 2;
         a.loopType = LoopType::Yoyo;
       },
       70,
       [](Transform& t) {
         expectNear(t.localPosition(), {1, 0, 0});
       }},
      {"ease",
       "localMove",
       {0, 0, 4},
       [](TweenAnimation& a) { a.ease = Ease::InQuad; },
       16,
       [](Transform& t) {
         // At half time InQuad has covered 0.5 * 0.5 = 0.25 of the way: x goes from 1 to 0.75 and
         // z from 0 to 1.
         expectNear(t.localPosition(), {0.75f, 0, 1});
       }},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // A new engine for each row, so no object or tween carries over from the row before.
    Engine engine;
    GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({9, 0, 0});
    GameObject& g = engine.createObject("shell", &parent);
    g.transform().setLocalPosition({1, 0, 0});
    auto& a = addAnimation(g, row.kind, row.end, 0.5f);
    row.configure(a);
    frames(engine, row.framesToCheck);
    row.check(g.transform());
  }
}

TEST(TweenAnimation, WithoutAutoPlayWaitsForPlay) {
  Engine engine;
  GameObject& g = engine.createObject("gate");
  auto& a = addAnimation(g, "move", {0, 4, 0}, 0.5f);
  a.autoPlay = false;
  // Keeps the tween after it completes, so that rewind and restart below still have something to
  // act on.
  a.autoKill = false;
  frames(engine, 20);
  EXPECT_EQ(g.transform().position(), Vec3(0));
  // The tween is made although it does not play; it waits for play().
  EXPECT_TRUE(a.tween().isActive());
  a.play();
  frames(engine, 16);
  expectNear(g.transform().position(), {0, 2, 0});
  a.pause();
  frames(engine, 8);
  expectNear(g.transform().position(), {0, 2, 0});
  a.playBackwards();
  // 8 frames are 0.125 s, a quarter of the duration and so one unit of the four: from 2 back to 1.
  frames(engine, 8);
  expectNear(g.transform().position(), {0, 1, 0});
  a.playForward();
  a.complete();
  // complete and rewind move the object at once, with no frame in between.
  expectNear(g.transform().position(), {0, 4, 0});
  a.rewind();
  expectNear(g.transform().position(), {0, 0, 0});
  a.restart();
  frames(engine, 8);
  expectNear(g.transform().position(), {0, 1, 0});
  a.kill();
  EXPECT_FALSE(a.tween().isActive());
}

TEST(TweenAnimation, PlayAfterTheTweenEndedMakesANewOne) {
  Engine engine;
  GameObject& g = engine.createObject("hop");
  auto& a = addAnimation(g, "move", {0, 1, 0}, 0.25f);
  a.relative = true;
  frames(engine, 20);
  expectNear(g.transform().position(), {0, 1, 0});
  EXPECT_FALSE(a.tween().isActive());
  // The first tween was removed when it ended, so play has to make another. Being relative, the
  // new one starts from the present height and goes from 1 to 2.
  a.play();
  frames(engine, 20);
  expectNear(g.transform().position(), {0, 2, 0});
}

TEST(TweenAnimation, MovesItsTargetInsteadOfItself) {
  Engine engine;
  GameObject& self = engine.createObject("lever");
  GameObject& door = engine.createObject("door");
  auto& a = addAnimation(self, "move", {3, 0, 0}, 0.25f);
  a.target = Handle<GameObject>(door);
  frames(engine, 20);
  EXPECT_EQ(self.transform().position(), Vec3(0));
  expectNear(door.transform().position(), {3, 0, 0});
}

TEST(TweenAnimation, ControlsByIdReachEveryAnimationOfTheObjectWithThatId) {
  Engine engine;
  GameObject& buoy = engine.createObject("buoy");
  GameObject& other = engine.createObject("other");
  auto& grow = addAnimation(buoy, "scale", {2, 2, 2}, 0.25f);
  auto& bob = addAnimation(buoy, "localMove", {0, 1, 0}, 0.25f);
  auto& spin = addAnimation(buoy, "rotate", {0, 90, 0}, 0.25f);
  auto& elsewhere = addAnimation(other, "localMove", {0, 1, 0}, 0.25f);
  for (TweenAnimation* a : {&grow, &bob, &spin, &elsewhere}) {
    a->autoPlay = false;
    a->autoKill = false;
  }
  grow.id = bob.id = elsewhere.id = "pulse";
  spin.id = "spin";
  // One frame lets the components make their tweens, so the calls by id have something to control.
  frames(engine, 1);

  // Called on the component whose own id is different: the id picks among the object's animations,
  // whichever of them is asked.
  spin.playById("pulse");
  frames(engine, 20);
  EXPECT_EQ(buoy.transform().localScale(), Vec3(2));
  expectNear(buoy.transform().localPosition(), {0, 1, 0});
  expectNear(buoy.transform().forward(), math::forward);  // the other id did not play
  EXPECT_EQ(other.transform().localPosition(), Vec3(0)) << "ids are per object";

  grow.rewindById("pulse");
  EXPECT_EQ(buoy.transform().localScale(), Vec3(1));
  expectNear(buoy.transform().localPosition(), {0, 0, 0});
  grow.restartById("pulse");
  frames(engine, 8);
  grow.pauseById("pulse");
  // The place is read rather than worked out; what matters is that the next 8 frames do not change
  // it.
  const Vec3 pausedAt = buoy.transform().localPosition();
  frames(engine, 8);
  EXPECT_EQ(buoy.transform().localPosition(), pausedAt);
  EXPECT_GT(pausedAt.y, 0);
  grow.completeById("pulse");
  expectNear(buoy.transform().localPosition(), {0, 1, 0});
  grow.playBackwardsById("pulse");
  frames(engine, 20);
  expectNear(buoy.transform().localPosition(), {0, 0, 0});
  grow.killById("pulse");
  EXPECT_FALSE(grow.tween().isActive());
  EXPECT_FALSE(bob.tween().isActive());
  EXPECT_TRUE(spin.tween().isActive());
}

TEST(TweenAnimation, RunsInRealTimeWhenAsked) {
  Engine engine;
  engine.setTimeScale(0);
  GameObject& g = engine.createObject("menu");
  auto& real = addAnimation(g, "localMove", {0, 1, 0}, 0.25f);
  real.unscaledTime = true;
  GameObject& h = engine.createObject("world");
  // The same tween on scaled time; with the time scale at 0 it must not move.
  addAnimation(h, "localMove", {0, 1, 0}, 0.25f);
  frames(engine, 20);
  expectNear(g.transform().localPosition(), {0, 1, 0});
  EXPECT_EQ(h.transform().localPosition(), Vec3(0));
}

TEST(TweenAnimation, CopyTakesTheSettingsAndPlaysItsOwnTween) {
  Engine engine;
  GameObject& diver = engine.createObject("diver");
  GameObject& fin = diver.createChild("fin");
  auto& a = addAnimation(diver, "localMove", {0, 1, 0}, 1);
  a.target = Handle<GameObject>(fin);
  a.id = "swim";
  a.loops = 2;
  // Stops in mid-tween, so the copy is taken while the original is running.
  frames(engine, 16);
  ASSERT_TRUE(a.tween().isActive());

  GameObject& copy = engine.instantiate(diver);
  auto* b = copy.getComponent<TweenAnimation>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, "localMove");
  EXPECT_EQ(b->endVector, Vec3(0, 1, 0));
  EXPECT_EQ(b->duration, 1);
  EXPECT_EQ(b->id, "swim");
  EXPECT_EQ(b->loops, 2);
  EXPECT_EQ(b->target.get(), copy.find("fin")) << "the target inside the tree points into the copy";
  EXPECT_FALSE(b->tween().isActive()) << "the running tween stays with the original";

  // The copy makes its own tween in its first frame, from the copied settings.
  frames(engine, 1);
  ASSERT_TRUE(b->tween().isActive());
  EXPECT_FALSE(b->tween() == a.tween());
  a.kill();
  const Vec3 originalAt = fin.transform().localPosition();
  // Two loops of 1 s take 128 frames, so 140 let the copy finish. The original was killed, so its
  // fin must stay where it was and not be moved by the copy's tween.
  frames(engine, 140);
  EXPECT_EQ(fin.transform().localPosition(), originalAt);
  expectNear(copy.find("fin")->transform().localPosition(), {0, 1, 0});
}

TEST(TweenAnimation, DestroyingTheObjectEndsItsTween) {
  Engine engine;
  GameObject& g = engine.createObject("bubble");
  auto& a = addAnimation(g, "move", {0, 9, 0}, 1);
  frames(engine, 4);
  // A handle of the test's own, because the component goes away with its object. Only 4 of the 64
  // frames have run, so the tween cannot have ended by itself.
  const Tween t = a.tween();
  ASSERT_TRUE(t.isActive());
  engine.destroy(g);
  frames(engine, 1);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

struct Fader : Behaviour<Fader> {
  float alpha = 1;
};

// Makes a tween of alpha from endFloat and duration. It returns an empty tween when the target has
// no Fader, which the component reports as one that could not be made.
Tween fadeKind(const TweenAnimation& a, GameObject& target) {
  auto* f = target.getComponent<Fader>();
  if (!f) return {};
  return Tweens::to(
      *f, [f] { return f->alpha; }, [f](float v) { f->alpha = v; }, a.endFloat, a.duration);
}

TEST(TweenAnimationKinds, OtherFacilitiesAddKindsByName) {
  // The registry outlives the test and refuses a name it already has, so the static makes the call
  // just once even if the test is repeated in one process.
  static const bool added = TweenAnimationKinds::add("testFade", fadeKind);
  EXPECT_TRUE(added);
  EXPECT_NE(TweenAnimationKinds::find("testFade"), nullptr);
  {
    LogCapture log;
    // A taken name, an empty name and a null maker are each refused with one warning.
    EXPECT_FALSE(TweenAnimationKinds::add("testFade", fadeKind));
    EXPECT_FALSE(TweenAnimationKinds::add("", fadeKind));
    EXPECT_FALSE(TweenAnimationKinds::add("nothing", nullptr));
    EXPECT_EQ(log.warnings(), 3);
    EXPECT_EQ(TweenAnimationKinds::find("nothing"), nullptr);
  }
  Engine engine;
  GameObject& label = engine.createObject("label");
  Fader& fader = label.addComponent<Fader>();
  auto& a = label.addComponent<TweenAnimation>();
  a.kind = "testFade";
  a.endFloat = 0;
  a.duration = 0.25f;
  a.loops = 2;
  a.loopType = LoopType::Yoyo;
  frames(engine, 8);
  // The ease is left at its default here, so the limit is loose: 8 frames are half of the first
  // leg.
  EXPECT_LT(fader.alpha, 0.9f);
  // That makes 38 frames, past the 32 that the two legs need, and alpha must be back at exactly 1.
  frames(engine, 30);
  EXPECT_EQ(fader.alpha, 1);
}

TEST(TweenAnimationKinds, UnknownKindOrUnfitTargetIsLoggedAndPlaysNothing) {
  Engine engine;
  LogCapture log;
  GameObject& g = engine.createObject("rock");
  auto& unknown = g.addComponent<TweenAnimation>();
  unknown.kind = "wobble";
  frames(engine, 2);
  EXPECT_FALSE(unknown.tween().isActive());
  EXPECT_TRUE(log.contains("wobble"));
  EXPECT_TRUE(log.contains("known kinds: move"));

  TweenAnimationKinds::add("testFade", fadeKind);  // may exist already; either way it is there
  // The object has no Fader, so the kind is found but its maker returns an empty tween.
  auto& unfit = g.addComponent<TweenAnimation>();
  unfit.kind = "testFade";
  frames(engine, 2);
  EXPECT_FALSE(unfit.tween().isActive());
  EXPECT_TRUE(log.contains("could not be made"));
  EXPECT_EQ(g.transform().position(), Vec3(0));
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

}  // namespace
}  // namespace marevo
