// The brain on the real camera: which virtual camera it shows, cuts and blends, and damping.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "support/LogCapture.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/VirtualCamera.h"

namespace marevo {
namespace {

// Drives a real engine in quarter-second frames and checks what the brain writes to the camera
// beside it. Tests create virtual cameras with makeVirtual, step time with frames(), then read the
// camera's position and field of view. The brain's choice, its blends and its damping are checked
// after a frame has run, so a changed priority, target or setting needs a frames() call before the
// camera is read. Under the fixture's 1 s default blend, one frame advances a blend by a quarter.
constexpr double kFrame = 0.25;

class CameraBrainTest : public testing::RenderFixture {
 protected:
  // Camera and brain go on the same object, and no call here links the two. Tests that need an
  // immediate switch must override the 1 s default blend set below.
  CameraBrainTest() {
    auto& g = engine.createObject("mainCamara");
    camera = &g.addComponent<Camera>();
    brain = &g.addComponent<CameraBrain>();
    brain->setDefaultBlend(1.0f);
  }
  // Values are set before the next frame runs, so the brain first evaluates the camera with its
  // final pose, priority and lens. BadValuesAreRefused relies on the default of 60 for the field
  // of view.
  VirtualCamera& makeVirtual(const char* name, int priority, const Vec3& at, float fov = 60) {
    auto& g = engine.createObject(name);
    g.transform().setPosition(at);
    auto& v = g.addComponent<VirtualCamera>();
    v.setPriority(priority);
    v.setFieldOfView(fov);
    return v;
  }
  Vec3 cameraAt() const { return camera->transform().position(); }

  // Non-owning pointers to components on an object made by the fixture's engine, valid while that
  // object lives.
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityAndCutsToTheFirst) {
  makeVirtual("campaignCam", 5, {0, 10, 0});
  // The winner is created between the two losers, so neither first-created nor last-created order
  // could pick it by accident.
  VirtualCamera& play = makeVirtual("playCam", 20, {0, 2, -6}, 50);
  makeVirtual("skinsCineCamera", 10, {5, 0, 0});
  frames(1, kFrame);
  EXPECT_EQ(brain->activeCamera(), &play);
  EXPECT_FALSE(brain->isBlending()) << "nothing was shown before: a cut";
  EXPECT_EQ(cameraAt(), Vec3(0, 2, -6));
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 50);
}

TEST_F(CameraBrainTest, TiesGoToTheMostRecentlyActivated) {
  VirtualCamera& a = makeVirtual("a", 10, {1, 0, 0});
  VirtualCamera& b = makeVirtual("b", 10, {2, 0, 0});
  frames(1, kFrame);
  EXPECT_EQ(brain->activeCamera(), &b);
  // Switching the object off and on makes this the latest activation, which breaks the tie at
  // priority 10 although b was created later.
  a.gameObject().setActive(false);
  a.gameObject().setActive(true);
  frames(1, kFrame);
  EXPECT_EQ(brain->activeCamera(), &a) << "re-activated last";
  // Wins the tie back without changing the priority or toggling the object.
  b.prioritize();
  frames(1, kFrame);
  EXPECT_EQ(brain->activeCamera(), &b);
}

TEST_F(CameraBrainTest, BlendsOverTheBlendTimeWithAnEaseInOut) {
  makeVirtual("from", 10, {0, 0, 0}, 40);
  // Lets the first camera become the shown one; without this frame the second would be the first
  // camera seen and would be cut to, not blended.
  frames(1, kFrame);
  VirtualCamera& to = makeVirtual("to", 20, {8, 0, 0}, 80);
  frames(1, kFrame);
  EXPECT_EQ(brain->activeCamera(), &to);
  EXPECT_TRUE(brain->isBlending());
  // 0.25 of 1 s: smoothstep gives 0.15625.
  EXPECT_NEAR(cameraAt().x, 8 * 0.15625f, 1e-4f);
  frames(1, kFrame);
  EXPECT_NEAR(cameraAt().x, 4.0f, 1e-4f) << "half-way at half the time";
  EXPECT_NEAR(camera->fieldOfView(), 60.0f, 1e-3f);
  // Two more frames bring the blend to 4 x 0.25 = 1 s, its full length, so it ends exactly on the
  // target pose and lens.
  frames(2, kFrame);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_NEAR(cameraAt().x, 8.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 80);
}

// One choice of blend time, with the x reached after a single 0.25 s frame on the way from x = 0
// to x = 8.
struct BlendCase {
  const char* name;
  float defaultBlend;
  float cameraBlend;  // the incoming camera's own; < 0 uses the default
  float xAfterOneFrame;
};

std::ostream& operator<<(std::ostream& os, const BlendCase& c) { return os << c.name; }

class CameraBlendTimeTest : public CameraBrainTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CameraBlendTimeTest, BlendTimeChoice) {
  const BlendCase& c = GetParam();
  brain->setDefaultBlend(c.defaultBlend);
  makeVirtual("from", 10, {0, 0, 0});
  frames(1, kFrame);
  VirtualCamera& to = makeVirtual("to", 20, {8, 0, 0});
  to.setBlendInTime(c.cameraBlend);
  frames(1, kFrame);
  EXPECT_NEAR(cameraAt().x, c.xAfterOneFrame, 1e-4f);
}

// A cut lands on 8 in the first frame. A 0.5 s blend is half done after 0.25 s, and the ease gives
// 0.5 there, hence 4. In the last case the camera's own 0 must beat the default of 2 s, so zero
// counts as a real choice and only a negative value falls back to the default.
INSTANTIATE_TEST_SUITE_P(Blends, CameraBlendTimeTest,
                         ::testing::Values(BlendCase{"DefaultZeroCuts", 0, -1, 8},
                                           BlendCase{"DefaultHalfSecond", 0.5f, -1, 4},
                                           BlendCase{"CameraOwnOverridesDefault", 0, 0.5f, 4},
                                           BlendCase{"CameraOwnZeroCuts", 2, 0, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBrainTest, DisablingTheShownCameraGoesBackToTheNextBest) {
  VirtualCamera& low = makeVirtual("low", 1, {0, 0, 0});
  VirtualCamera& high = makeVirtual("high", 2, {4, 0, 0});
  // Cuts keep the exact position checks below valid; with the 1 s blend the camera would still be
  // on its way from x = 4 after one frame.
  brain->setDefaultBlend(0);
  frames(1, kFrame);
  ASSERT_EQ(brain->activeCamera(), &high);
  high.setEnabled(false);
  frames(1, kFrame);
  EXPECT_EQ(brain->activeCamera(), &low);
  EXPECT_EQ(cameraAt(), Vec3(0, 0, 0));
  low.gameObject().setActive(false);
  frames(1, kFrame);
  EXPECT_EQ(brain->activeCamera(), nullptr);
  EXPECT_EQ(cameraAt(), Vec3(0, 0, 0)) << "nothing live: the camera stays";
}

TEST_F(CameraBrainTest, FollowsAndLooksAtTargetsWithDamping) {
  auto& fish = engine.createObject("fish");
  auto& lookPoint = engine.createObject("lookAt");
  lookPoint.transform().setPosition({0, 0, 20});
  VirtualCamera& v = makeVirtual("playCam", 10, {0, 0, 0});
  v.setFollow(&fish);
  v.setLookAt(&lookPoint);
  v.setFollowOffset({0, 0, -10});
  // The follow goal is the target's position plus the offset. The first damping value is the
  // follow time constant: each step closes 1 - e^(-dt / damping) of the remaining gap, so the
  // result depends on elapsed time.
  v.setDamping(0.5f, 0);
  frames(1, kFrame);
  EXPECT_EQ(cameraAt(), Vec3(0, 0, -10)) << "a new camera starts on its goal";
  fish.transform().setPosition({0, 0, 4});
  frames(1, kFrame);
  // Damping 0.5 s over 0.25 s closes 1 - e^-0.5 of the 4 units.
  EXPECT_NEAR(cameraAt().z, -10 + 4 * (1 - std::exp(-0.5f)), 1e-4f);
  const Vec3 forward = camera->transform().forward();
  EXPECT_NEAR(forward.z, 1.0f, 1e-4f) << "looking down the tunnel at the look-at point";
  EXPECT_EQ(v.transform().position(), cameraAt()) << "the virtual camera's object carries the pose";

  // The target moves to x = 3 and turns to face +x. The offset of 10 behind it now points along
  // -x, giving 3 - 10 = -7. Zero damping reaches the goal within the one frame, so no easing term
  // enters the number.
  fish.transform().setPosition({3, 0, 0});
  v.setOffsetInTargetSpace(true);
  fish.transform().setEulerAngles({0, 90, 0});
  v.setDamping(0, 0);
  frames(1, kFrame);
  EXPECT_NEAR(cameraAt().x, -7.0f, 1e-4f) << "the offset turns with the target";
  // Destruction takes effect at the end of a frame, so the virtual camera is asked about its
  // target only after frames have run.
  engine.destroy(fish);
  frames(2, kFrame);
  EXPECT_EQ(v.follow(), nullptr) << "a destroyed target reads as gone";
}

// The same half-second is run twice, first on scaled time with the scale at 0, then on real time.
// The stalled frames add nothing to the blend, so the second pair starts from zero progress and
// reaches 0.5 of 1 s, which eases to x = 4.
TEST_F(CameraBrainTest, BlendsRunOnRealTimeWhenTheyIgnoreTheTimeScale) {
  makeVirtual("from", 10, {0, 0, 0});
  frames(1, kFrame);
  engine.setTimeScale(0);
  makeVirtual("to", 20, {8, 0, 0});
  frames(2, kFrame);
  EXPECT_NEAR(cameraAt().x, 0.0f, 1e-4f) << "game-time blend stalls at time scale 0";
  brain->setIgnoreTimeScale(true);
  frames(2, kFrame);
  EXPECT_NEAR(cameraAt().x, 4.0f, 1e-4f);
}

// Each refused setter logs one line and leaves the old value: 1 s from the fixture and 60 degrees
// from makeVirtual.
TEST_F(CameraBrainTest, BadValuesAreRefused) {
  VirtualCamera& v = makeVirtual("v", 1, {0, 0, 0});
  testing::LogCapture log;
  brain->setDefaultBlend(-1);
  v.setDamping(-1, 0);
  v.setFieldOfView(200);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_FLOAT_EQ(brain->defaultBlend(), 1.0f);
  EXPECT_FLOAT_EQ(v.fieldOfView(), 60.0f);
}

}  // namespace
}  // namespace marevo
