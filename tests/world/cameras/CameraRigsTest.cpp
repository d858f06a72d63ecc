// The small camera rigs: the stepwise follower, the rail camera's limits, the curve runner.
#include <gtest/gtest.h>

#include "platform/curves/BezierPath.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "world/cameras/CameraFollow.h"
#include "world/cameras/CameraMovements.h"
#include "world/cameras/DevCameraSwitch.h"
#include "world/cameras/PlayerLookAt.h"
#include "world/cameras/SmoothCamera.h"

namespace marevo {
namespace {

// Puts each camera rig into a small scene of its own, runs it for a chosen time and checks where
// it stands, looks or switches to. The rigs are wired through their public fields before the first
// frame, then time is advanced and the transform or state is read back. Tests that feed keys step
// a HeadlessBackend built on the engine, and the others call Engine::frame with an explicit frame
// length. A new engine per case keeps one run's objects out of the next.
TEST(CameraFollow, StepsAtMostTwiceASecondWhateverTheFrameRate) {
  // A slow and a fast frame rate must give the same number of steps, which fails if the rig counts
  // frames instead of time.
  for (double frame : {1.0 / 30, 1.0 / 240}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Engine engine;
    GameObject& player = engine.createObject("Player");
    GameObject& cam = engine.createObject("Follower");
    cam.transform().setPosition({0, 2, -5});
    CameraFollow& f = cam.addComponent<CameraFollow>();
    f.player = player;
    int steps = 0;
    Vec3 last = cam.transform().position();
    for (double t = 0; t < 3.0; t += frame) {
      player.transform().setPosition({0, 0, static_cast<float>(t) * 10});
      engine.frame(frame);
      // The player moves on every frame, so a rig that followed continuously would change position
      // about 90 or 720 times in the three seconds.
      if (cam.transform().position() != last) ++steps;
      last = cam.transform().position();
    }
    // Half-second steps over three seconds make six, and the last may fall just past the end of
    // the loop, which leaves five.
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 6);
    EXPECT_NEAR(cam.transform().position().y, 2, 1e-5f) << "the offset it started with";
  }
}

TEST(CameraMovements, StaysOnItsRailAndUnderItsTopSpeed) {
  Engine engine;
  HeadlessBackend backend(engine);
  GameObject& cam = engine.createObject("Rail");
  CameraMovements& m = cam.addComponent<CameraMovements>();
  struct Case {
    KeyCode key;
    float limitX;
    float limitSpeed;
  };
  // The second case starts where the first one ended, at the right-hand limit, so the left run
  // crosses the whole rail.
  const Case cases[] = {{KeyCode::ArrowRight, CameraMovements::kMaxX, CameraMovements::kMaxSpeed},
                        {KeyCode::ArrowLeft, CameraMovements::kMinX, -CameraMovements::kMaxSpeed}};
  for (const Case& c : cases) {
    engine.input().keyPress(c.key);
    float fastest = 0;
    // The key is held for 1200 steps, long enough to reach the end and keep pushing against it.
    // The limits are asserted on each step because an overshoot corrected later would not show in
    // the final position.
    for (int i = 0; i < 60 * 20; ++i) {
      backend.step();
      fastest = std::max(fastest, std::abs(m.m_CameraSpeed));
      ASSERT_GE(m.m_CameraPosition.x, CameraMovements::kMinX);
      ASSERT_LE(m.m_CameraPosition.x, CameraMovements::kMaxX);
    }
    engine.input().keyRelease(c.key);
    EXPECT_LE(fastest, CameraMovements::kMaxSpeed);
    EXPECT_FLOAT_EQ(m.m_CameraPosition.x, c.limitX);
    EXPECT_FLOAT_EQ(cam.transform().position().x, c.limitX);
    EXPECT_EQ(m.m_CameraPosition.z, -2.5f);
  }
  // Both keys are up by now, so whatever speed is left has to decay by itself.
  backend.runFor(10);
  EXPECT_NEAR(m.m_CameraSpeed, 0, 1e-3f) << "it coasts to a stop";
}

TEST(PlayerLookAt, EverySecondSpeedChangeStepsBackFortyUnits) {
  Engine engine;
  // A straight line along z, 300 units long, so progress t can be read directly as the z position.
  std::vector<BezierPoint> line = {{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}}, {{0, 0, 300}, {0, 0, -10}, {0, 0, 10}}};
  GameObject& curve = engine.createObject("Curve");
  BezierPath& path = curve.addComponent<BezierPath>();
  path.setPoints(line);
  GameObject& start = engine.createObject("Start");
  // A second, untouched curve holds the original shape that the live one is restored from.
  start.addComponent<BezierPath>().setPoints(line);
  GameObject& runner = engine.createObject("Runner");
  PlayerLookAt& p = runner.addComponent<PlayerLookAt>();
  p.path = path;
  p.initialPath = *start.getComponent<BezierPath>();
  // The live curve has been bent since; the first change puts its shape back and keeps t.
  std::vector<BezierPoint> bent = line;
  bent[1].position = {4, 0, 300};
  path.setPoints(bent);
  p.t = 55;
  p.changeSpeed(12);
  EXPECT_EQ(p.speed, 12);
  EXPECT_EQ(p.t, 55);
  EXPECT_EQ(path.points()[1].position, Vec3(0, 0, 300));
  // The second change steps back: 55 - 40 = 15.
  p.changeSpeed(9);
  EXPECT_EQ(p.t, 15);
  EXPECT_NEAR(runner.transform().position().z, 15, 0.05f) << "put there at once";
  // This third change is an odd one and takes nothing off; it only brings the count round so that
  // the next call steps back.
  p.changeSpeed(9);
  p.t = 10;
  // From 10 the step would lead to -30, which is held at 0.
  p.changeSpeed(9);
  EXPECT_EQ(p.t, 0) << "never below the start";
  // Each physics step it runs on, aiming 5 units ahead of its progress.
  p.t = 0;
  engine.frame(0.02);
  for (int i = 0; i < 60; ++i) engine.frame(0.02);
  // The runner eases towards a point kAhead beyond t, so it is compared with that point and
  // allowed two units of lag.
  EXPECT_NEAR(runner.transform().position().z, p.t + PlayerLookAt::kAhead, 2.0f) << "gliding a little behind";
}

TEST(SmoothCamera, SitsBehindAndAboveItsTargetLookingAtIt) {
  Engine engine;
  GameObject& target = engine.createObject("Target");
  target.transform().setPosition({0, 0, 20});
  GameObject& cam = engine.createObject("Cam");
  SmoothCamera& sc = cam.addComponent<SmoothCamera>();
  sc.TargetObject = target;
  engine.frame(1.0 / 60);
  // Five units behind and two above a target at z = 20 is (0, 2, 15), reached after a single
  // frame. From there the target lies in direction (0, -2, 5), and a dot product above 0.9999
  // keeps the view within about 0.8 degrees of it.
  EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(0, 2, 15)), 0, 1e-4f);
  EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(Vec3(0, -2, 5))), 0.9999f);
}

TEST(DevCameraSwitch, TheKeyStepsThroughTheViewsOnlyInDeveloperMode) {
  for (bool dev : {false, true}) {
    Engine engine;
    HeadlessBackend backend(engine);
    DevCameraSwitch& sw = engine.createObject("Dev").addComponent<DevCameraSwitch>();
    sw.developerMode = dev;
    GameObject& a = engine.createObject("A");
    GameObject& b = engine.createObject("B");
    a.setActive(false);
    b.setActive(false);
    sw.views = {Handle<GameObject>(a), Handle<GameObject>(b)};
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
      backend.pressKey(KeyCode::C);
      backend.step();
      seen.push_back(sw.current());
    }
    // Three presses over two views give first, second, then none, with -1 meaning no view. Outside
    // developer mode the presses change nothing. Both runs end with the two views inactive, as
    // they began.
    EXPECT_EQ(seen, dev ? std::vector<int>({0, 1, -1}) : std::vector<int>({-1, -1, -1}));
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
  }
}

}  // namespace
}  // namespace marevo
