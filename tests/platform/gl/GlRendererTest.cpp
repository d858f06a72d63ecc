// The renderer under a real GL context (Xvfb started when there is no display): small scenes
// drawn for one frame and the colours of the pixels where things must be.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "GlTestScene.h"
#include "XvfbDisplay.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Projector.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/TrailEffect.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/gl/GlRenderer.h"
#include "platform/sdl/gl/RenderScale.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The GL driver and the desktop bus keep allocations until the process ends (some in a driver
// already unloaded by then): not ours to report.
#define MAREVO_DRIVER_ALLOCATIONS_BEGIN() __lsan_disable()
#define MAREVO_DRIVER_ALLOCATIONS_END() __lsan_enable()
#else
#define MAREVO_DRIVER_ALLOCATIONS_BEGIN() ((void)0)
#define MAREVO_DRIVER_ALLOCATIONS_END() ((void)0)
#endif

namespace marevo {
namespace {

// A small portrait picture; its middle pixel (80, 120) lies on the view axis, where many tests
// place a box.
constexpr int kW = 160;
constexpr int kH = 240;

// Channels are 0 to 255 but kept as int, so tests can add margins or subtract without wrapping.
struct Rgb {
  int r = 0, g = 0, b = 0;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Clamps before rounding to the nearest step: 0.5 becomes 127.5 and then 128, and 1.2 becomes 255.
int to255(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Tests build a scene, call render() for one frame and then look up colours with at(). The draw
// callback set in SetUp copies the finished picture into pixels, so at() shows the last rendered
// frame and must not be used before the first one. Each render() overwrites that copy.
class GlRendererTest : public testing::RenderFixture {
 protected:
  void SetUp() override {
    if (!testing::XvfbDisplay::available()) GTEST_SKIP() << "no display and no Xvfb";
    MAREVO_DRIVER_ALLOCATIONS_BEGIN();
    // Set before anything below can skip or fail. TearDown runs even after a skip in SetUp, and
    // this flag tells it whether leak checking was switched off and has to be switched on again.
    driverScope = true;
    backend = std::make_unique<SdlBackend>(engine);
    if (!backend->open(WindowSettings{kW, kH, "gl test", true})) GTEST_SKIP() << "no GL 3.3 window";
    renderer = std::make_unique<GlRenderer>(engine);
    ASSERT_TRUE(renderer->init());
    // Drawing and reading back happen in the same callback, so pixels and its size belong to the
    // same frame.
    backend->setDraw([this](int w, int h) {
      renderer->draw(w, h);
      width = w;
      height = h;
      pixels = GlRenderer::readPixels(w, h);
    });
    // The Low level draws without anti-aliasing and bloom, so a pixel shows the plain shaded
    // colour; with no ambient light, lit materials show only what a test adds.
    QualitySettings::setCurrentLevel(QualitySettings::indexOf("Low"));
    RenderSettings::setAmbientLight(Color::black());
  }
  void TearDown() override {
    // The renderer goes first because its GL objects can only be freed while the backend's context
    // exists. Both go before leak checking resumes.
    renderer.reset();
    backend.reset();
    if (driverScope) MAREVO_DRIVER_ALLOCATIONS_END();
  }

  void render() { backend->run(1); }
  // Coordinates outside the picture read the nearest edge pixel. There are four bytes per pixel
  // and the alpha is dropped: (3, 3) at width 160 starts at byte (3 * 160 + 3) * 4 = 1932.
  Rgb at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // The pixel where a world point shows.
  Rgb at(const Camera& c, const Vec3& world) const {
    // The fraction is cut off, so tests aim at points well inside a face rather than at its edge.
    const Vec3 s = c.worldToScreenPoint(world);
    return at(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // The tolerance is in steps of 1/255 per channel; the default of 4 leaves room for rounding in
  // the shader and the frame buffer.
  static void expectNear(const Rgb& got, const Color& want, int tol = 4) {
    EXPECT_NEAR(got.r, to255(want.r), tol) << got;
    EXPECT_NEAR(got.g, to255(want.g), tol) << got;
    EXPECT_NEAR(got.b, to255(want.b), tol) << got;
  }

  bool driverScope = false;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<GlRenderer> renderer;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  std::shared_ptr<Mesh> box = testing::unitBox();
};

TEST_F(GlRendererTest, AColouredBoxBeforeTheBackground) {
  Camera& cam = testing::addCamera(engine, {0, 0, 1});
  testing::addBox(engine, {0, 0, 10}, box, testing::unlit({1, 0, 0}), {2, 2, 2});
  render();
  ASSERT_EQ(width, kW);
  expectNear(at(kW / 2, kH / 2), {1, 0, 0});
  expectNear(at(3, 3), {0, 0, 1});
  {
    SCOPED_TRACE(::testing::Message() << "nothing above the box");
    expectNear(at(cam, {0, 3, 10}), {0, 0, 1});
  }
  EXPECT_EQ(renderer->stats().batches, 1);
  EXPECT_EQ(renderer->stats().triangles, 12);
}

TEST_F(GlRendererTest, TheLightAndTheAmbientLightTheFaces) {
  testing::addCamera(engine, {0, 0, 0});
  auto& sun = engine.createObject("sun").addComponent<Light>();
  sun.setColor({0, 1, 0});  // shining along +z, onto the faces looking at the camera
  // Ambient light is pure red and the sun pure green, so each channel shows one light's share.
  RenderSettings::setAmbientLight({0.2f, 0, 0});
  auto lit = Material::create("Standard", "lit");
  testing::addBox(engine, {0, 0, 10}, box, lit, {2, 2, 2});
  render();
  expectNear(at(kW / 2, kH / 2), {0.2f, 1, 0});
  sun.setIntensity(0.5f);
  render();
  // Halving the sun halves green only; red stays at 0.2 because the ambient light does not depend
  // on the sun.
  expectNear(at(kW / 2, kH / 2), {0.2f, 0.5f, 0});
}

TEST_F(GlRendererTest, ASunShiningDownLightsTopsNotUndersides) {
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  cam.transform().setPosition({0, 0, -10});
  RenderSettings::setAmbientLight({0.1f, 0.1f, 0.1f});
  auto& sun = engine.createObject("sun");
  sun.transform().setEulerAngles({90, 0, 0});  // nose down: shining straight down
  sun.addComponent<Light>();
  auto lit = Material::create("Standard", "lit");
  // A box tilted towards the camera, top face up and front face towards the camera.
  auto& r = testing::addBox(engine, {0, 0, 0}, box, lit, {3, 3, 3});
  r.transform().setEulerAngles({-30, 0, 0});
  cam.transform().setPosition({0, 6, -10});
  cam.transform().setEulerAngles({30, 0, 0});
  render();
  // Local coordinates of the unit box: 0.5 is the middle of the face, and the transform adds the
  // scale of 3 and the tilt.
  const Vec3 top = r.transform().transformPoint({0, 0.5f, 0});
  const Vec3 front = r.transform().transformPoint({0, 0, -0.5f});
  const Rgb t = at(cam, top), f = at(cam, front);
  // The top leans 30 degrees away from the sun: cos 30 = 0.87 plus 0.1 ambient is about 0.97, or
  // 246 of 255.
  EXPECT_GT(t.r, 200) << "the top faces the sun: " << t;
  EXPECT_LT(f.r, t.r - 60) << "the front is lit only by the tilt: " << f;
  sun.transform().setEulerAngles({-90, 0, 0});  // shining up
  render();
  {
    SCOPED_TRACE("the top of the box lies in its own shade");
    // The top now faces away from the light. A negative cosine has to count as zero, or it would
    // eat into the ambient 0.1.
    expectNear(at(cam, top), {0.1f, 0.1f, 0.1f});
  }
}

TEST_F(GlRendererTest, FogAtADistanceAndTheFarPlaneBlocker) {
  Camera& cam = testing::addCamera(engine, {0, 0, 1});
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(FogMode::Linear);
  RenderSettings::setFogColor({0, 1, 0});
  RenderSettings::setFogStartDistance(10);
  RenderSettings::setFogEndDistance(30);
  auto red = testing::unlit({1, 0, 0});
  testing::addBox(engine, {-2, 0, 6}, box, red);
  // This box is 1 deep, so its front is at 19.5 and the fog share is (19.5 - 10) / (30 - 10) =
  // 0.475. Red and green both come out near half, well above the limit of 60.
  testing::addBox(engine, {2, 0, 20}, box, red, {3, 3, 1});
  testing::addBox(engine, {0, 5, 60}, box, red, {8, 4, 1});
  render();
  {
    SCOPED_TRACE(::testing::Message() << "before the fog starts");
    expectNear(at(cam, {-2, 0, 5.5f}), {1, 0, 0});
  }
  const Rgb mid = at(cam, {2, 0, 19.5f});
  EXPECT_GT(mid.r, 60) << mid;
  EXPECT_GT(mid.g, 60) << "half way into the fog: " << mid;
  {
    SCOPED_TRACE(::testing::Message() << "past the fog end");
    expectNear(at(cam, {0, 5, 59.5f}), {0, 1, 0});
  }
  {
    SCOPED_TRACE(::testing::Message() << "the blocker hides the background");
    expectNear(at(3, 3), {0, 1, 0});
  }
  // Without the blocker the corner shows the camera's blue again: fog colours surfaces, not the
  // cleared background.
  renderer->setFarPlaneBlocker(false);
  render();
  expectNear(at(3, 3), {0, 0, 1});
}

struct FogCase {
  const char* name;
  FogMode mode;
  float density;
  // Worked out by hand for distance 20. Linear: (30 - 20) / (30 - 10) = 0.5. Exponential: e^-(0.05
  // * 20) = 0.36788. Squared: the same product of 1 squared gives the same value, so the thin case
  // with 0.025 * 20 = 0.5 and e^-0.25 = 0.77880 is what tells the two formulas apart.
  float keep;  // share of the box colour left at distance 20
};
std::ostream& operator<<(std::ostream& os, const FogCase& c) { return os << c.name; }

class GlFogTest : public GlRendererTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(GlFogTest, TheBoxFadesToTheFogColourByDistance) {
  const FogCase& c = GetParam();
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  renderer->setFarPlaneBlocker(false);
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(c.mode);
  RenderSettings::setFogDensity(c.density);
  // Start and end matter to the linear mode and density to the exponential ones; setting all of
  // them lets one body serve every case.
  RenderSettings::setFogStartDistance(10);
  RenderSettings::setFogEndDistance(30);
  RenderSettings::setFogColor({0, 0, 1});
  // One unit deep and centred at 20.5, so the front face lies at exactly 20.
  testing::addBox(engine, {0, 0, 20.5f}, box, testing::unlit({1, 0, 0}), {4, 4, 1});
  render();
  // The pixel on the view axis is 20 units away.
  expectNear(at(cam, {0, 0, 20}), {c.keep, 0, 1 - c.keep}, 5);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, GlFogTest,
                         ::testing::Values(FogCase{"Linear", FogMode::Linear, 0, 0.5f},
                                           FogCase{"Exponential", FogMode::Exponential, 0.05f, 0.36788f},
                                           FogCase{"ExponentialSquared", FogMode::ExponentialSquared, 0.05f, 0.36788f},
                                           FogCase{"ExponentialSquaredThin", FogMode::ExponentialSquared, 0.025f,
                                                   0.77880f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, CamerasDrawInDepthOrderTheLaterOverTheEarlier) {
  Camera& back = testing::addCamera(engine, {0, 0, 1});
  back.setDepth(0);
  back.setCullingMask(1u << 0);
  auto& overlay = engine.createObject("overlay camera").addComponent<Camera>();
  overlay.setDepth(1);
  overlay.setCullingMask(1u << 8);
  overlay.setBackgroundColor({1, 1, 0});  // not cleared: only the first camera clears colour
  testing::addBox(engine, {0, 0, 10}, box, testing::unlit({1, 0, 0}), {6, 6, 1});
  // The green box is behind the red one and smaller. It can only show if the second camera starts
  // with fresh depth while keeping the first camera's colours.
  auto& front = testing::addBox(engine, {0, 0, 30}, box, testing::unlit({0, 1, 0}), {2, 2, 1});
  front.gameObject().setLayer(8);
  render();
  EXPECT_EQ(renderer->stats().cameras, 2);
  expectNear(at(kW / 2, kH / 2), {0, 1, 0});
  {
    SCOPED_TRACE("the first camera's picture stays around the overlay");
    // This point lies inside the red box, which reaches 3 to each side, and well outside the green
    // one as seen from the camera.
    expectNear(at(back, {2.5f, 0, 9.5f}), {1, 0, 0});
    expectNear(at(3, 3), {0, 0, 1});
  }
}

TEST_F(GlRendererTest, ARowOfBoxesBendsAwayAsTheCpuBendSays) {
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  ShaderGlobals::setVector("_Curvature", {0, 0.004f, 0, 0});
  ShaderGlobals::setVector("_BendAmount", {200, 0, 0, 0});
  ShaderGlobals::setVector("_BendOrigin", {0, 0, 0, 0});
  ShaderGlobals::setFloat("_BendFalloff", 5);
  auto white = testing::unlit({1, 1, 1});
  std::vector<Vec3> centres;
  for (int i = 0; i < 5; ++i) {
    // The boxes run from (-4, 0, 20) to (4, 0, 60); the sideways steps keep them from hiding one
    // another.
    centres.push_back({-4.0f + 2.0f * i, 0, 20.0f + 10.0f * i});
    testing::addBox(engine, centres.back(), box, white, {2, 2, 2});
  }
  render();
  // Reads the bend back from the globals set above, so the CPU prediction and the shader work from
  // the same numbers.
  const WorldBend bend = WorldBend::fromGlobals();
  for (std::size_t i = 0; i < centres.size(); ++i) {
    // The boxes are 2 deep, so the middle of the front face is one unit nearer than the centre.
    const Vec3 front = centres[i] - Vec3(0, 0, 1);
    {
      SCOPED_TRACE(::testing::Message() << "box " << i << " where it bent to");
      expectNear(at(cam, bend.apply(front)), {1, 1, 1});
    }
    // The nearest box is left out: the bend grows with distance, and a box that moves little may
    // still cover its straight place.
    if (i >= 1) {
      SCOPED_TRACE(::testing::Message() << "box " << i << " left its straight place");
      expectNear(at(cam, front), {0, 0, 0});
    }
  }
}

TEST_F(GlRendererTest, EqualBoxesAreOneInstancedDrawAndAMeshUploadsOncePerVersion) {
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  auto m = testing::unlit({1, 1, 0});
  std::vector<Vec3> at3;
  for (int i = 0; i < 16; ++i) {
    // A 4 by 4 grid with x and y from -3 to 3; the gaps of one unit keep the boxes apart on
    // screen.
    at3.push_back({float(i % 4) * 2 - 3, float(i / 4) * 2 - 3, 20});
    testing::addBox(engine, at3.back(), box, m);
  }
  testing::addBox(engine, {0, 0, -5}, box, m);  // behind the camera
  render();
  EXPECT_EQ(renderer->stats().batches, 1);
  EXPECT_EQ(renderer->stats().instances, 16);
  EXPECT_EQ(renderer->stats().culled, 1);
  for (const Vec3& p : at3) expectNear(at(cam, p - Vec3(0, 0, 0.5f)), {1, 1, 0});
  // Later checks compare with this count instead of a fixed number, so uploads the renderer makes
  // for itself do not matter.
  const int uploads = renderer->stats().meshUploads;
  render();
  EXPECT_EQ(renderer->stats().meshUploads, uploads) << "an unchanged mesh stays on the GPU";
  // The normals come out as they were, but the call still marks the mesh as changed, which must
  // cost exactly one more upload.
  box->recalculateNormals();
  render();
  EXPECT_EQ(renderer->stats().meshUploads, uploads + 1);
}

TEST_F(GlRendererTest, AFishSwingsItsTailByItsPhase) {
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  cam.transform().setPosition({0, 12, 0});
  cam.transform().setEulerAngles({90, 0, 0});  // looking down on the fish
  auto& g = engine.createObject("fish");
  // Stretches the body to z = -2 (tail) to 2 (head), which is why the points below sit at 1.9 and
  // -1.9, just inside the ends.
  g.transform().setLocalScale({1, 1, 4});
  auto& fish = g.addComponent<AnimatedMeshRenderer>();
  // The swim channel: u from the head (z = +0.5) to the tail, the weight 1 at the tail end only.
  auto swimmer = testing::unitBox();
  std::vector<Vec2> channel;
  for (const Vec3& p : swimmer->positions()) {
    // Unit box corners have z of +0.5 or -0.5, so u is exactly 0 at the head and 1 at the tail,
    // and the weight grows between them.
    const float u = 0.5f - p.z;
    channel.push_back({u, u > 0.5f ? 1.0f : 0.0f});
  }
  swimmer->setUvs(channel);
  fish.setMesh(swimmer);
  fish.setSharedMaterial(testing::unlit({1, 0.5f, 0}));
  // So slow that time adds practically nothing; the phase alone fixes the pose, whenever the frame
  // is drawn.
  fish.setCyclesPerSecond(0.0001f);
  fish.setAmplitude(2);
  // A quarter past half a cycle: the tail (w = 1) is at sin(2 pi * 0.25) = +1 of the amplitude.
  fish.setPhase(0.75f);
  render();
  {
    SCOPED_TRACE(::testing::Message() << "the head stays");
    expectNear(at(cam, {0, 0.5f, 1.9f}), {1, 0.5f, 0});
  }
  {
    SCOPED_TRACE(::testing::Message() << "the tail swung to +x");
    // An amplitude of 2 carries the tail's middle to about x = 2. It is one unit wide, so it
    // covers roughly 1.5 to 2.5 and leaves x = 0 black.
    expectNear(at(cam, {2, 0.5f, -1.9f}), {1, 0.5f, 0});
  }
  {
    SCOPED_TRACE(::testing::Message() << "and left the middle");
    expectNear(at(cam, {0, 0.5f, -1.9f}), {0, 0, 0});
  }
}

TEST_F(GlRendererTest, SeeThroughIsBlendedOverWhatLiesBehind) {
  testing::addCamera(engine, {0, 0, 0});
  testing::addBox(engine, {0, 0, 20}, box, testing::unlit({1, 0, 0}), {6, 6, 1});
  testing::addBox(engine, {0, 0, 10}, box, testing::unlit({1, 1, 1, 0.5f}), {2, 2, 1});
  render();
  // Half white over red: red stays 1, while green and blue become 0.5 * 1 + 0.5 * 0 = 0.5.
  expectNear(at(kW / 2, kH / 2), {1, 0.5f, 0.5f}, 6);
}

struct MaterialCase {
  const char* name;
  Color color;
  const char* property;
  // Read as a colour with alpha for _RefrColor, but only x is used for _EmissionMultiplayer.
  Vec4 value;
  Color expected;
};
std::ostream& operator<<(std::ostream& os, const MaterialCase& c) { return os << c.name; }

class GlMaterialTest : public GlRendererTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(GlMaterialTest, PropertiesChangeTheColour) {
  const MaterialCase& c = GetParam();
  testing::addCamera(engine, {0, 0, 0});
  auto m = testing::unlit(c.color);
  // An empty property name matches neither line and leaves the material plain. A new case with
  // another property needs its own line here, or it would silently test the plain colour.
  if (std::string(c.property) == "_RefrColor") m->setColor(c.property, Color::fromVec(c.value));
  if (std::string(c.property) == "_EmissionMultiplayer") m->setFloat(c.property, c.value.x);
  testing::addBox(engine, {0, 0, 10}, box, m, {2, 2, 2});
  render();
  expectNear(at(kW / 2, kH / 2), c.expected, 5);
}

// The tint multiplies the colour by its strength in alpha: at 1, 0.8 * (0, 0.5, 1) = (0, 0.4,
// 0.8); at 0.5, a black tint takes 0.8 half way down to 0.4. Emission adds the colour times the
// factor: 0.2 + 2 * 0.2 = 0.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlMaterialTest,
    ::testing::Values(
        MaterialCase{"Plain", {0.8f, 0.8f, 0.8f}, "", {}, {0.8f, 0.8f, 0.8f}},
        MaterialCase{"WaterTintFull", {0.8f, 0.8f, 0.8f}, "_RefrColor", {0, 0.5f, 1, 1}, {0, 0.4f, 0.8f}},
        MaterialCase{"WaterTintHalf", {0.8f, 0.8f, 0.8f}, "_RefrColor", {0, 0, 0, 0.5f}, {0.4f, 0.4f, 0.4f}},
        MaterialCase{
            "EmissionAddsItsColour", {0.2f, 0.1f, 0.0f}, "_EmissionMultiplayer", {2, 0, 0, 0}, {0.6f, 0.3f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, GraphicsLevelsDiffer) {
  Camera& cam = testing::addCamera(engine, {0.05f, 0.05f, 0.05f});
  testing::addBox(engine, {0, 0, 10}, box, testing::unlit({1, 1, 1}), {2, 2, 2});
  // The front face is at z = 9 and reaches x = 1, so this point is 0.3 beside it and shows plain
  // background until bloom spreads the white.
  const Vec3 beside{1.3f, 0, 9};  // just off the box's edge
  render();
  EXPECT_FALSE(renderer->stats().antiAliased);
  EXPECT_FALSE(renderer->stats().bloom);
  const Rgb lowBg = at(3, 3);
  const Rgb lowBeside = at(cam, beside);
  // Kept as a reference for the High level: 0.05 is about 13 of 255, dark but clearly not black.
  expectNear(lowBg, {0.05f, 0.05f, 0.05f}, 2);

  QualitySettings::setCurrentLevel(QualitySettings::indexOf("High"));
  render();
  EXPECT_TRUE(renderer->stats().antiAliased);
  EXPECT_TRUE(renderer->stats().bloom);
  EXPECT_TRUE(renderer->stats().contrastStretch);
  {
    SCOPED_TRACE(::testing::Message() << "the stretch takes the dark grey to black");
    expectNear(at(3, 3), {0, 0, 0}, 2);
  }
  EXPECT_GT(at(cam, beside).r, lowBeside.r + 10) << "the white box glows past its edge";
  expectNear(at(kW / 2, kH / 2), {1, 1, 1}, 2);
}

// A white box turned on the view axis, on black: without anti-aliasing every pixel is one or the
// other; with it the slanted edges get pixels in between, while flat parts keep their colour.
TEST_F(GlRendererTest, AntiAliasingSmoothsSlantedEdgesAndLeavesFlatPartsAlone) {
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  auto& effects = cam.gameObject().addComponent<CameraEffects>();
  // Takes the effects away from the quality level, so the anti-aliasing set in the loop below is
  // what counts.
  effects.setFollowQuality(false);
  MeshRenderer& r = testing::addBox(engine, {0, 0, 10}, box, testing::unlit({1, 1, 1}), {3, 3, 3});
  r.transform().setRotation(glm::angleAxis(glm::radians(20.0f), Vec3(0, 0, 1)));
  // Counts pixels whose red is neither within 12 steps of black nor within 12 of white, which on
  // this scene means blended edge pixels.
  const auto inBetween = [this] {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (const int v = at(x, y).r; v > 12 && v < 243) ++n;
    return n;
  };
  for (const int samples : {0, 2}) {
    SCOPED_TRACE(::testing::Message() << "anti-aliasing " << samples);
    effects.setAntiAliasing(samples);
    render();
    EXPECT_EQ(renderer->stats().antiAliased, samples > 0);
    if (samples == 0) {
      // Leaves room for two stray pixels, far from the 40 or more that smoothing must produce.
      EXPECT_LE(inBetween(), 2);
    } else {
      EXPECT_GE(inBetween(), 40) << "the edges are smoothed";
    }
    expectNear(at(kW / 2, kH / 2), {1, 1, 1}, 1);
    expectNear(at(3, 3), {0, 0, 0}, 1);
  }
}

TEST_F(GlRendererTest, LongFramesDrawASmallerPictureIntoTheSameTargetsAndItStillFillsTheWindow) {
  QualitySettings::setCurrentLevel(QualitySettings::indexOf("High"));
  renderer->setAdaptiveScale(true);
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  testing::addBox(engine, {0, 0, 10}, box, testing::unlit({1, 1, 1}), {2, 2, 2});
  const Vec3 corner{2.4f, 4.2f, 10};  // towards the top right
  testing::addBox(engine, corner, box, testing::unlit({1, 0, 0}), {0.8f, 0.8f, 0.8f});
  render();
  ASSERT_FLOAT_EQ(renderer->stats().renderScale, 1.0f);
  // Taken after the first full-size frame, when the targets exist; a lower scale should use a part
  // of them, since making new ones in a slow moment would cost more time.
  const int made = renderer->stats().targetAllocations;
  expectNear(at(cam, corner), {1, 0, 0}, 8);
  for (int step = 0; step < 3; ++step) {
    // Reports a full window of 50 ms frames by hand, so the drop in scale does not depend on how
    // fast the test machine is.
    for (int i = 0; i < RenderScale::kWindow; ++i) renderer->frameWorked(0.05);
    render();
    SCOPED_TRACE(::testing::Message() << "drawn at " << renderer->stats().renderScale);
    EXPECT_LT(renderer->stats().renderScale, 0.75f);
    EXPECT_EQ(renderer->stats().targetAllocations, made) << "no new targets for a lower scale";
    expectNear(at(kW / 2, kH / 2), {1, 1, 1}, 8);
    // A wide tolerance, because this small box is drawn with fewer pixels and its edges blur when
    // stretched. A picture not stretched to the window would miss the box here altogether.
    expectNear(at(cam, corner), {1, 0, 0}, 40);
    // The picture is stretched over the whole window: nothing an earlier, larger frame left in
    // the unused part of the targets shows at the edges.
    expectNear(at(kW - 1, kH - 1), {0, 0, 0}, 12);
    expectNear(at(kW - 1, 0), {0, 0, 0}, 12);
    expectNear(at(0, kH - 1), {0, 0, 0}, 12);
  }
}

TEST_F(GlRendererTest, ParticlesAndTrailsShow) {
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  auto& fxObject = engine.createObject("bubbles");
  fxObject.transform().setPosition({-2, 2, 10});
  auto& fx = fxObject.addComponent<ParticleEffect>();
  ParticleSettings s;
  // No steady emission, no speed and a long life: exactly the five particles emitted below exist,
  // and they stay on the object's position.
  s.rateOverTime = 0;
  s.speed = 0;
  s.lifetime = 100;
  s.size = 1.5f;
  s.startColor = s.endColor = {0, 1, 1, 1};
  fx.setSettings(s);
  fx.emit(5);

  auto& trailObject = engine.createObject("trail");
  trailObject.transform().setPosition({0, -2, 10});
  auto& trail = trailObject.addComponent<TrailEffect>();
  trail.setTime(100);
  trail.setWidth(1, 1);
  trail.setColors({1, 0, 1, 1}, {1, 0, 1, 1});
  // Below the 0.6 moved per step, so every step is long enough to leave a point.
  trail.setMinVertexDistance(0.1f);
  for (int i = 0; i < 6; ++i) {
    trailObject.transform().translate({0.6f, 0, 0});
    // The trail follows the object as frames pass, so each move needs its own frame; six of them
    // take 0.1 s, far less than the trail time of 100.
    engine.frame(1.0 / 60);
  }
  render();
  EXPECT_EQ(renderer->stats().particles, 5);
  // The trail is drawn as a ribbon with a left and a right vertex for each point.
  EXPECT_EQ(renderer->stats().trailVertices, 2 * trail.pointCount());
  expectNear(at(cam, {-2, 2, 10}), {0, 1, 1}, 8);
  // The object went from x = 0 to 3.6, so this is the middle of the trail.
  expectNear(at(cam, {1.8f, -2, 10}), {1, 0, 1}, 8);
  expectNear(at(3, 3), {0, 0, 0});
}

TEST_F(GlRendererTest, CausticFramesLightTheFloorBelowTheProjector) {
  Camera& cam = testing::addCamera(engine, {0, 0, 0});
  cam.transform().setPosition({0, 6, 0});
  cam.transform().setEulerAngles({90, 0, 0});  // looking straight down
  auto floor = Material::create("Standard", "floor");
  floor->setColor({0.5f, 0.5f, 0.5f});
  RenderSettings::setAmbientLight({0.3f, 0.3f, 0.3f});
  testing::addBox(engine, {0, 0, 0}, box, floor, {40, 0.2f, 40});

  auto& p = engine.createObject("caustics");
  p.transform().setPosition({0, 10, 0});
  p.transform().setEulerAngles({90, 0, 0});
  auto& projector = p.addComponent<Projector>();
  auto causticMaterial = Material::create("Projector", "caustics");
  projector.setMaterial(causticMaterial);
  projector.setSize(4);
  // The digits at the end of the names number the frames; in this loop of four, frame 2 is the one
  // opposite frame 0.
  projector.setFrames({"caust_00", "caust_01", "caust_02", "caust_03"});
  projector.setFrame(0);

  // Difference between the brightest and darkest red on a grid of every third pixel in the middle
  // 60 by 60. An evenly lit floor gives nearly 0, and caustic lines raise it.
  auto spread = [&] {
    int lo = 255, hi = 0;
    for (int y = kH / 2 - 30; y < kH / 2 + 30; y += 3)
      for (int x = kW / 2 - 30; x < kW / 2 + 30; x += 3) {
        lo = std::min(lo, at(x, y).r);
        hi = std::max(hi, at(x, y).r);
      }
    return hi - lo;
  };
  render();
  EXPECT_GT(spread(), 40) << "bright lines on the floor";
  // A copy, because the next render() overwrites pixels.
  const auto frame0 = pixels;
  projector.setFrame(2);
  render();
  EXPECT_NE(frame0, pixels) << "another frame, another picture";
  p.setActive(false);
  render();
  // Shows that the contrast came from the projector and not from the floor's own shading.
  EXPECT_LT(spread(), 4) << "a plain floor without the projector";
}

}  // namespace
}  // namespace marevo
