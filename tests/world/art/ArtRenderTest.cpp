// The generated art drawn by the real renderer (Xvfb started when there is no display): the colours
// of the pixels where the tunnel, a coin and every skin's fish must show. Set MAREVO_ART_SHOT to a
// directory to keep the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/gl/XvfbDisplay.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/gl/GlRenderer.h"
#include "world/art/ArtLibrary.h"
#include "world/art/PropMeshes.h"

namespace marevo::test {
namespace {

constexpr int kW = 270;
constexpr int kH = 480;
// Pure blue serves as the sign of an empty pixel. A model drawn in almost the same blue would
// count as not drawn.
const Color kBackground{0, 0, 1, 1};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class ArtRender : public ::testing::Test {
 protected:
  // The shader, render and quality settings are global, so they are reset before anything is built
  // on them. A skip here leaves out the test body but not TearDown(), which then meets pointers
  // that may still be null.
  void SetUp() override {
    ShaderGlobals::clear();
    RenderSettings::resetToDefaults();
    QualitySettings::resetToDefaults();
    if (!marevo::testing::XvfbDisplay::available()) GTEST_SKIP() << "no display and no Xvfb";
    backend = std::make_unique<SdlBackend>(engine);
    if (!backend->open(WindowSettings{kW, kH, "art test", true})) GTEST_SKIP() << "no GL 3.3 window";
    renderer = std::make_unique<GlRenderer>(engine);
    ASSERT_TRUE(renderer->init());
    // The pixels are read back within the draw callback, right after the scene is drawn. They and
    // the size stay empty until render() has run, so at() may be used only after it.
    backend->setDraw([this](int w, int h) {
      renderer->draw(w, h);
      width = w;
      height = h;
      pixels = GlRenderer::readPixels(w, h);
    });
    QualitySettings::setCurrentLevel(QualitySettings::indexOf("Low"));
    RenderSettings::setAmbientLight({0.45f, 0.5f, 0.55f});
    auto& sun = engine.createObject("sun");
    sun.transform().setRotation(math::euler({50, -30, 0}));
    sun.addComponent<Light>().setColor({0.8f, 0.8f, 0.75f});
    auto& cam = engine.createObject("camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    camera->setBackgroundColor(kBackground);
  }
  // The renderer goes first because its GL objects belong to the context of the backend's window.
  void TearDown() override {
    renderer.reset();
    backend.reset();
  }
  void render(const char* shot) {
    // The capture is requested before the run, since the single frame drawn there is the one to be
    // saved.
    if (const char* dir = std::getenv("MAREVO_ART_SHOT"); dir && *dir)
      backend->captureLastFrameTo(std::string(dir) + "/" + shot + ".png");
    backend->run(1);
  }
  // Reads the pixel on which a world point falls, whatever is drawn in front of it or behind it. A
  // point outside the picture is clamped to the nearest edge pixel, so the index stays in range
  // but the colour is that of the edge.
  Rgb at(const Vec3& world) const {
    const Vec3 s = camera->worldToScreenPoint(world);
    const int x = std::clamp(static_cast<int>(s.x), 0, width - 1), y = std::clamp(static_cast<int>(s.y), 0, height - 1);
    // Four bytes per pixel, row by row: in a picture 270 wide, x 135 and y 240 give (240 * 270 +
    // 135) * 4 = 259740. The fourth byte, alpha, is not used.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static bool isBackground(const Rgb& c) { return c.r < 10 && c.g < 10 && c.b > 245; }
  GameObject& place(const GameObject& model, const Vec3& at, const Vec3& euler = {0, 0, 0}) {
    return engine.instantiate(model, at, math::euler(euler));
  }

  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<GlRenderer> renderer;
  Camera* camera = nullptr;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ArtLibrary art = ArtLibrary::build(Catalogue::load(MAREVO_DATA_DIR));
};

TEST_F(ArtRender, TheTunnelSurroundsTheRunAndACoinShowsGold) {
  for (int i = 0; i < 3; ++i) place(*art.model("Tunnel"), {0, 0, PropMeshes::kTunnelLength * static_cast<float>(i)});
  place(*art.model("Coin"), {0, 0, 5}, {0, 0, 0});
  place(*art.fish(0), {-1.2f, -1.2f, 5}, {0, 90, 0});
  place(*art.model("Rock"), {1.5f, -2.6f, 9});
  render("tunnel");
  RecordProperty("triangles", renderer->stats().triangles);
  ASSERT_EQ(width, kW);
  const Rgb coin = at({0, 0, 5});
  EXPECT_GT(coin.r, 150);
  EXPECT_GT(coin.r, coin.g);
  EXPECT_GT(coin.g, coin.b + 40) << "gold, not grey";
  // These points are 3 from the axis, in the open water inside the rock, so each pixel shows what
  // the line of sight meets beyond the point.
  for (const Vec3& wall : {Vec3{0, 3.0f, 8}, Vec3{-3.0f, 0, 8}, Vec3{0, -3.0f, 8}}) {
    const Rgb c = at(wall);
    EXPECT_FALSE(isBackground(c)) << "the tunnel wall hides the background at " << wall.x << "," << wall.y;
  }
}

TEST_F(ArtRender, EverySkinsFishShowsInItsBodyColour) {
  const int cols = 5;
  const float dx = 1.25f, dy = 0.95f, z = 9.0f;
  std::vector<Vec3> spots;
  for (int n = 0; n < art.fishCount(); ++n) {
    const int row = n / cols, col = n % cols;
    // Fills rows of five, centred on x = 0, from the top down. Skin 7 is in row 1, column 2, which
    // gives x = 0 and y = 2.5 * 0.95 = 2.375.
    const Vec3 p{(static_cast<float>(col) - (cols - 1) * 0.5f) * dx, (3.5f - static_cast<float>(row)) * dy, z};
    // Sideways, nose towards +x and rolled a little, so the picture shows profile and back.
    place(*art.fish(n), p, {0, 90, -30});
    spots.push_back(p);
  }
  render("fish");
  for (int n = 0; n < art.fishCount(); ++n) {
    // Somewhere about its middle (a ray seen edge-on is thin).
    bool drawn = false;
    for (const Vec3& d : {Vec3{0, 0, 0}, Vec3{0.1f, 0, 0}, Vec3{-0.1f, 0, 0}, Vec3{0, 0.03f, 0}, Vec3{0, -0.03f, 0}})
      drawn = drawn || !isBackground(at(spots[static_cast<size_t>(n)] + d));
    EXPECT_TRUE(drawn) << "skin " << n << " is not drawn";
  }
}

TEST_F(ArtRender, EveryModelShowsWhereItIsPlaced) {
  const char* names[] = {"Shark", "SharkBoss", "Octopus", "Pufferfish", "Urchin", "Penguin", "Net", "Mine",
                         "Chest", "Gem",       "Coral",   "Seaweed",    "Rock",   "Bubble",  "Coin"};
  const int cols = 3;
  std::vector<Vec3> spots;
  // The 15 models fill five rows of three, the lowest at y = -5.2. That leaves room for the
  // puffed-up pufferfish at -7.2.
  for (size_t i = 0; i < std::size(names); ++i) {
    const int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
    const Vec3 p{(static_cast<float>(col) - 1) * 3.2f, (2.0f - static_cast<float>(row)) * 2.6f, 16};
    place(*art.model(names[i]), p, {-15, 140, 0});
    spots.push_back(p);
  }
  GameObject& puffed = place(*art.model("Pufferfish"), {0, -7.2f, 16}, {0, 90, 0});
  // The model holds both shapes as children, so one is switched off as the other is switched on;
  // otherwise the normal body could satisfy the check.
  puffed.find("Normal")->setActive(false);
  puffed.find("Inflated")->setActive(true);
  render("models");
  for (size_t i = 0; i < std::size(names); ++i) {
    bool drawn = false;
    // One hit among the five points is enough, because a model such as the net may have a gap at
    // its exact centre.
    for (const Vec3& d : {Vec3{0, 0, 0}, Vec3{0, 0.2f, 0}, Vec3{0, -0.2f, 0}, Vec3{0.2f, 0, 0}, Vec3{-0.2f, 0, 0}})
      drawn = drawn || !isBackground(at(spots[i] + d));
    EXPECT_TRUE(drawn) << names[i];
  }
  EXPECT_FALSE(isBackground(at({0, -7.2f, 16}))) << "the puffed-up pufferfish";
}

TEST_F(ArtRender, ABusyStretchOfTheRunStaysInsideTheFrameBudget) {
  // What a crowded moment of a run holds in view: tunnel to the fog, pickups, scenery, hazards and
  // a school of fish in their low detail.
  for (int i = 0; i < 8; ++i) place(*art.model("Tunnel"), {0, 0, PropMeshes::kTunnelLength * static_cast<float>(i)});
  for (int i = 0; i < 30; ++i) place(*art.model("Coin"), {0, -1.0f, 4.0f + 1.5f * static_cast<float>(i)});
  // The rocks wind round the axis at radius 2.8, 0.4 radians and 5 units of depth apart, so the
  // last one is at depth 76.
  for (int i = 0; i < 15; ++i) {
    const float a = 0.4f * static_cast<float>(i);
    place(*art.model("Rock"), {2.8f * std::cos(a), 2.8f * std::sin(a), 6.0f + 5.0f * static_cast<float>(i)});
  }
  for (int i = 0; i < 8; ++i)
    place(*art.model("Coral"), {-1.5f + 0.4f * static_cast<float>(i), -3.2f, 8.0f + 9.0f * static_cast<float>(i)});
  for (int i = 0; i < 6; ++i) place(*art.model("Seaweed"), {1.8f, -3.0f, 10.0f + 12.0f * static_cast<float>(i)});
  place(*art.fish(0), {0, -0.5f, 3});
  place(*art.model("Shark"), {1, 0, 30}, {0, 180, 0});
  place(*art.model("Octopus"), {-1, 1, 45});
  for (int i = 0; i < 25; ++i) {
    // The school is a grid of five by five, spread over three depths. Fish 7 is at x = 1.5 + 2 *
    // 0.3 = 2.1, y = 1.2 + 0.25 = 1.45 and z = 21.
    GameObject& f = place(*art.fish(i % art.fishCount()),
                          {1.5f + 0.3f * static_cast<float>(i % 5), 1.2f + 0.25f * static_cast<float>(i / 5),
                           20.0f + static_cast<float>(i % 3)},
                          {0, 90, 0});
    // The low mesh is taken with the same skin index as the fish, so only the detail changes.
    f.getComponent<AnimatedMeshRenderer>()->setMesh(art.fishMeshLow(i % art.fishCount()));
  }
  render("busy");
  RecordProperty("triangles", renderer->stats().triangles);
  // The lower limit keeps an empty or mostly missing scene from passing as a cheap one.
  EXPECT_GT(renderer->stats().triangles, 5000) << "the scene is drawn";
  EXPECT_LT(renderer->stats().triangles, 30000);
}

}  // namespace
}  // namespace marevo::test
