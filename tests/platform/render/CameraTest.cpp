// Camera projection: world/screen round trips, known screen positions, and the frustum tests that
// culling relies on.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/Camera.h"
#include "support/LogCapture.h"
#include "platform/render/RenderFixture.h"

namespace marevo {
namespace {

// Projects points through a camera with round-number optics and compares them with positions
// worked out by hand. makeCamera fixes a 1000 x 500 pixel target and a 90 degree vertical view, so
// at distance d the view reaches d up and down and 2d to either side. The round-trip, screen
// position and frustum tests all build on those numbers, with the pose as the part that varies.
// Changing the lens in makeCamera therefore invalidates the expected values further down.
class CameraTest : public testing::RenderFixture {
 protected:
  // The pixel size also gives the aspect, 1000 / 500 = 2, which BadLensValuesAreRefused reads
  // back. The reference belongs to a component on an engine object, so it stays usable after the
  // return.
  Camera& makeCamera(const Vec3& position = {0, 0, 0}, const Vec3& euler = {0, 0, 0}) {
    auto& g = engine.createObject("cam");
    g.transform().setPosition(position);
    g.transform().setEulerAngles(euler);
    auto& c = g.addComponent<Camera>();
    c.setPixelSize(1000, 500);
    c.setFieldOfView(90);
    c.setClipPlanes(0.5f, 100);
    return c;
  }
};

// A camera pose and a world point to send through it and back.
struct RoundTripCase {
  Vec3 cameraPosition;
  Vec3 cameraEuler;
  Vec3 world;
};

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

// The screen point's z carries the distance in front of the camera. That is what makes the way
// back unique: x and y alone would describe a whole ray.
TEST_P(CameraRoundTripTest, ScreenPointLeadsBackToTheWorldPoint) {
  const auto& c = GetParam();
  Camera& cam = makeCamera(c.cameraPosition, c.cameraEuler);
  const Vec3 screen = cam.worldToScreenPoint(c.world);
  const Vec3 back = cam.screenToWorldPoint(screen);
  EXPECT_NEAR(back.x, c.world.x, 1e-3f);
  EXPECT_NEAR(back.y, c.world.y, 1e-3f);
  EXPECT_NEAR(back.z, c.world.z, 1e-3f);
}

// The poses go from no rotation to pitch, yaw and roll together, so a wrong rotation order or a
// missing inverse would show up in one of the turned cases.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTripTest,
                         ::testing::Values(RoundTripCase{{0, 0, 0}, {0, 0, 0}, {1, 2, 10}},
                                           RoundTripCase{{0, 0, 0}, {0, 0, 0}, {-30, 12, 40}},
                                           RoundTripCase{{3, -2, 5}, {15, 40, 0}, {4, 0, 20}},
                                           RoundTripCase{{0, 1.5f, -4}, {-10, -120, 5}, {-6, 2, -10}},
                                           RoundTripCase{{0, 0, 0}, {0, 0, 30}, {0.5f, -0.5f, 2}}));

TEST_F(CameraTest, KnownScreenPositions) {
  Camera& cam = makeCamera();
  // Straight ahead is the centre; z is the distance in front.
  const Vec3 centre = cam.worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 500, 1e-3f);
  EXPECT_NEAR(centre.y, 250, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-5f);
  // 90 degrees vertical: at distance 10 the top edge is y = 10, the right edge x = 20 (aspect 2).
  const Vec3 top = cam.worldToScreenPoint({0, 10, 10});
  EXPECT_NEAR(top.y, 500, 1e-3f);
  const Vec3 right = cam.worldToScreenPoint({20, 0, 10});
  EXPECT_NEAR(right.x, 1000, 1e-3f);
  // Viewport coordinates run from 0 to 1 rather than in pixels. At distance 10 the left edge is x
  // = -20 and the bottom edge y = -10, so this corner maps to (0, 0).
  const Vec3 bottomLeft = cam.worldToViewportPoint({-20, -10, 10});
  EXPECT_NEAR(bottomLeft.x, 0, 1e-5f);
  EXPECT_NEAR(bottomLeft.y, 0, 1e-5f);
  // The sign of z is how a caller tells that a point is behind the camera; x and y do not say so.
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -10}).z, 0) << "behind the camera";

  // Turned to face +x, the world's +x axis is the centre of the screen.
  cam.transform().setEulerAngles({0, 90, 0});
  // The camera was already used for projection before it was turned, so a view matrix kept from
  // the earlier calls would fail here.
  const Vec3 ahead = cam.worldToScreenPoint({10, 0, 0});
  EXPECT_NEAR(ahead.x, 500, 1e-3f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
}

// A box given by centre and half-size, and whether the camera should see it. The extents are equal
// on all axes because the test reuses extents.x as a sphere radius.
struct FrustumCase {
  const char* name;
  Vec3 center;
  Vec3 extents;
  bool visible;
};

std::ostream& operator<<(std::ostream& os, const FrustumCase& c) { return os << c.name; }

class CameraFrustumTest : public CameraTest, public ::testing::WithParamInterface<FrustumCase> {};

// Box and sphere must give the same answer for each case. A new case near a box corner can break
// that, since the sphere does not reach the corners.
TEST_P(CameraFrustumTest, BoxAndSphereVisibility) {
  const auto& c = GetParam();
  // Looking down +x from x = -10 (a turned camera checks the planes follow the pose).
  Camera& cam = makeCamera({-10, 0, 0}, {0, 90, 0});
  const Bounds box{c.center, c.extents};
  EXPECT_EQ(cam.isVisible(box), c.visible);
  EXPECT_EQ(cam.isVisible(c.center, c.extents.x), c.visible);
}

// With the camera at x = -10, the near plane is at x = -9.5 and the far plane at x = 90. The box
// in BeyondFarPlane starts at 93, while the one in StraddlesFarPlane spans 87 to 91. At x = 0 the
// distance is 10, so the view reaches y = 10 and z = 20: a box from y = 9.5 to 11.5 still counts
// as visible, and one centred on z = 30 does not.
INSTANTIATE_TEST_SUITE_P(Boxes, CameraFrustumTest,
                         ::testing::Values(FrustumCase{"Ahead", {10, 0, 0}, {1, 1, 1}, true},
                                           FrustumCase{"Behind", {-20, 0, 0}, {1, 1, 1}, false},
                                           FrustumCase{"BeforeNearPlane", {-9.8f, 0, 0}, {0.1f, 0.1f, 0.1f}, false},
                                           FrustumCase{"BeyondFarPlane", {95, 0, 0}, {2, 2, 2}, false},
                                           FrustumCase{"StraddlesFarPlane", {89, 0, 0}, {2, 2, 2}, true},
                                           FrustumCase{"FarAboveTheTop", {0, 30, 0}, {1, 1, 1}, false},
                                           FrustumCase{"StraddlesTheTop", {0, 10.5f, 0}, {1, 1, 1}, true},
                                           FrustumCase{"OffToTheSide", {0, 0, 30}, {1, 1, 1}, false},
                                           FrustumCase{"JustInsideTheSide", {0, 0, 19}, {0.5f, 0.5f, 0.5f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits themselves, 0 and 180 degrees, are refused too. A refused setClipPlanes changes
// neither plane: near stays 0.5 although 5 would be valid by itself. Six bad calls give six log
// lines.
TEST_F(CameraTest, BadLensValuesAreRefused) {
  Camera& cam = makeCamera();
  testing::LogCapture log;
  cam.setFieldOfView(0);
  cam.setFieldOfView(180);
  cam.setClipPlanes(5, 1);
  cam.setNearClipPlane(-1);
  cam.setPixelSize(0, 10);
  cam.setAspect(-2);
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 90);
  EXPECT_FLOAT_EQ(cam.nearClipPlane(), 0.5f);
  EXPECT_FLOAT_EQ(cam.farClipPlane(), 100);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheLiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // A live camera without the tag must not be picked up as a fallback.
  auto& other = engine.createObject("ui").addComponent<Camera>();
  (void)other;
  EXPECT_EQ(Camera::main(), nullptr);
  auto& g = engine.createObject("mainCamara");
  g.setTag("MainCamera");
  auto& main = g.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  // Deactivating the object is enough to drop it as the main camera; nothing has to clear the tag
  // or remove the component.
  g.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace marevo
