// Quality levels and the camera effects that follow them; projector caustic frames; meshes.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/CameraEffects.h"
#include "support/LogCapture.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFixture.h"

namespace marevo {
namespace {

// Checks that components pick up quality levels, projector frames and mesh geometry correctly.
// Quality levels are process-wide values which the base fixture resets before each test;
// CameraEffects reads the current one during a frame, so the level tests set it, run a frame and
// then look at the component. The projector and mesh tests share the fixture for its engine but do
// not depend on the level.
class QualityTest : public testing::RenderFixture {};

// The values expected at one named level. The name is also the key used to find the level's index.
struct LevelCase {
  const char* name;
  int aa;
  bool bloom;
  bool contrast;
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) { return os << c.name; }

class QualityLevelTest : public QualityTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(QualityLevelTest, CameraEffectsFollowTheCurrentLevel) {
  const LevelCase& c = GetParam();
  auto& fx = engine.createObject("cam").addComponent<CameraEffects>();
  QualitySettings::setCurrentLevel(QualitySettings::indexOf(c.name));
  frames(1);
  EXPECT_EQ(QualitySettings::current().name, c.name);
  EXPECT_EQ(QualitySettings::antiAliasing(), c.aa);
  EXPECT_EQ(fx.antiAliasing(), c.aa);
  EXPECT_EQ(fx.bloom(), c.bloom);
  EXPECT_EQ(fx.contrastStretch(), c.contrast);
  // Bloom strength has to agree with the switch: above zero when bloom is on, and zero or less
  // when it is off.
  EXPECT_EQ(fx.bloomIntensity() > 0, c.bloom);
}

// Medium and High share the same anti-aliasing, so bloom is what tells them apart; contrast
// separates Low from both.
INSTANTIATE_TEST_SUITE_P(Levels, QualityLevelTest,
                         ::testing::Values(LevelCase{"Low", 0, false, false}, LevelCase{"Medium", 2, false, true},
                                           LevelCase{"High", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QualityTest, TunedLevelsAndManualEffects) {
  auto& fx = engine.createObject("cam").addComponent<CameraEffects>();
  // Index 1 is given bloom, which it lacks by default, so a component still using the built-in
  // values would fail below.
  QualitySettings::setLevel(1, {"ignored", 2, true, 0.3f, false});
  QualitySettings::setCurrentLevel(1);
  frames(1);
  EXPECT_EQ(QualitySettings::level(1).name, "Medium") << "tuning keeps the name";
  EXPECT_EQ(fx.antiAliasing(), 2);
  EXPECT_FLOAT_EQ(fx.bloomIntensity(), 0.3f);

  fx.setFollowQuality(false);
  fx.setBloom(false);
  // High has bloom switched on, so a component that was still following would turn it back on in
  // the next frame.
  QualitySettings::setCurrentLevel(2);
  frames(1);
  EXPECT_FALSE(fx.bloom()) << "not following: the caller's values stay";
  // Following again applies the current level immediately, without waiting for a frame.
  fx.setFollowQuality(true);
  EXPECT_TRUE(fx.bloom());
}

// Valid indices are 0 to 2, and refused ones leave the reset level, 2, in place. The third call
// fails on an anti-aliasing value of 3. indexOf gives -1 for an unknown name, which
// setCurrentLevel refuses in turn.
TEST_F(QualityTest, UnknownLevelsAndBadValuesAreRefused) {
  testing::LogCapture log;
  QualitySettings::setCurrentLevel(3);
  QualitySettings::setCurrentLevel(-1);
  QualitySettings::setLevel(0, {"Low", 3, false, 0, false});
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(QualitySettings::currentLevel(), 2);
  EXPECT_EQ(QualitySettings::level(0).antiAliasing, 0);
  EXPECT_EQ(QualitySettings::indexOf("Ultra"), -1);
  EXPECT_EQ(QualitySettings::levelCount(), 3);
}

TEST_F(QualityTest, ProjectorShowsCausticFramesThroughItsMaterial) {
  auto& p = engine.createObject("caustics").addComponent<Projector>();
  auto material = Material::create("Projector", "Caustics");
  p.setMaterial(material);
  // Setting the frames writes the first texture to the material straight away, so the material is
  // assigned beforehand.
  p.setFrames({"caust_00", "caust_01", "caust_02"});
  EXPECT_EQ(material->getTexture("_ShadowTex"), "caust_00");
  p.nextFrame();
  p.nextFrame();
  EXPECT_EQ(material->getTexture("_ShadowTex"), "caust_02");
  p.nextFrame();
  EXPECT_EQ(p.frameIndex(), 0) << "wraps after the last frame";

  // Animating itself: 4 frames per second of game time.
  p.setFramesPerSecond(4);
  frames(3, 0.25);
  EXPECT_EQ(p.frameIndex(), 0) << "three steps: back to the start";
  frames(1, 0.25);
  EXPECT_EQ(material->getTexture("_ShadowTex"), "caust_01");

  testing::LogCapture log;
  // With three pictures the last valid index is 2; the refused call leaves index 1 showing.
  p.setFrame(3);
  p.setSize(0);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(p.frameIndex(), 1);
}

TEST_F(QualityTest, MeshChecksItsGeometryAndKeepsBounds) {
  Mesh m("quad");
  // Positions come first because indices are checked against the vertex count. Extents are
  // half-sizes: the quad is 2 wide and 4 long, so they are 1 and 2.
  EXPECT_TRUE(m.setPositions({{-1, 0, -2}, {1, 0, -2}, {1, 0, 2}, {-1, 0, 2}}));
  EXPECT_TRUE(m.setIndices({0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(m.triangleCount(), 2);
  EXPECT_EQ(m.bounds().center, Vec3(0, 0, 0));
  EXPECT_EQ(m.bounds().extents, Vec3(1, 0, 2));
  m.recalculateNormals();
  EXPECT_NEAR(m.normals()[0].y, 1.0f, 1e-6f) << "clockwise from above faces up";

  testing::LogCapture log;
  // Two indices do not make a triangle, and index 4 is past the last vertex, 3. One UV does not
  // match four vertices, and a single position would leave the existing indices pointing past the
  // end. Each refusal keeps the old geometry.
  EXPECT_FALSE(m.setIndices({0, 1}));
  EXPECT_FALSE(m.setIndices({0, 1, 4}));
  EXPECT_FALSE(m.setUvs({{0, 0}}));
  EXPECT_FALSE(m.setPositions({{0, 0, 0}}));
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(m.triangleCount(), 2);
  EXPECT_EQ(m.vertexCount(), 4);

  // The mesh is moved from here, so m must not be used for further checks.
  auto shared = std::make_shared<Mesh>(std::move(m));
  auto& r = engine.createObject("floor").addComponent<MeshRenderer>();
  r.setMesh(shared);
  r.transform().setPosition({0, 0, 10});
  r.transform().setEulerAngles({0, 90, 0});
  // World bounds are the axis-aligned box around the turned mesh: the half-sizes 1 and 2 swap
  // between x and z, and the centre moves with the object.
  const Bounds world = r.worldBounds();
  EXPECT_NEAR(world.center.z, 10, 1e-5f);
  EXPECT_NEAR(world.extents.x, 2, 1e-5f) << "turned a quarter: the long side runs along x";
  EXPECT_NEAR(world.extents.z, 1, 1e-5f);
}

}  // namespace
}  // namespace marevo
