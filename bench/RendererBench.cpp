// One drawn frame of a run-sized underwater scene (about 30 k triangles: instanced rocks, fish,
// bubbles, a trail, fog, bend and caustics) at each graphics level. Skips without a display.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Projector.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/TrailEffect.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/gl/GlRenderer.h"
#include "platform/sdl/gl/RenderScale.h"

namespace {

using namespace marevo;

// A lumpy ball of rings x segments quads.
std::shared_ptr<Mesh> rock(int rings, int segments) {
  auto mesh = std::make_shared<Mesh>("rock");
  std::vector<Vec3> p;
  std::vector<std::uint32_t> idx;
  // Both loops include their end value, giving (rings + 1) x (segments + 1) vertices. The last
  // column repeats the first one's place, so the quads below need no wrap-around index.
  for (int r = 0; r <= rings; ++r) {
    const float v = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float u = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
      // Scales the radius between 0.85 and 1.15. The factor on u must stay a whole number, or the
      // first and last columns would no longer meet.
      const float bump = 1.0f + 0.15f * std::sin(3.0f * u + 2.0f * v);
      p.push_back(Vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)) * bump);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // Corners of one quad: a and b on this ring, c and d on the next. With 12 segments row is
      // 13, so r = 1, s = 2 gives a = 15, b = 16, c = 28, d = 29 and the triangles 15-28-16 and
      // 16-28-29.
      const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  mesh->setPositions(std::move(p));
  mesh->setIndices(std::move(idx));
  // Comes after positions and indices because normals are worked out from both.
  mesh->recalculateNormals();
  return mesh;
}

// Holds the engine, window and renderer the three benchmarks share. The engine is declared first,
// so it is destroyed last, after the backend and renderer built on it. Every failed step of the
// constructor returns early and leaves ok false, which makes the benchmarks skip.
struct Scene {
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<GlRenderer> renderer;
  bool ok = false;

  Scene() {
    if (!std::getenv("DISPLAY")) return;
    backend = std::make_unique<SdlBackend>(engine);
    // The window comes before the renderer, since OpenGL calls need a current context.
    if (!backend->open(WindowSettings{540, 960, "bench", true})) return;
    renderer = std::make_unique<GlRenderer>(engine);
    if (!renderer->init()) return;
    build();
    ok = true;
  }

  // Fills the scene with 150 x 192 = 28,800 rock triangles and 30 x 96 = 2,880 fish triangles,
  // then adds bubbles, caustics and a trail. It runs once, before ok is set.
  void build() {
    RenderSettings::setFog(true);
    RenderSettings::setFogColor({0.05f, 0.3f, 0.4f});
    RenderSettings::setFogStartDistance(20);
    RenderSettings::setFogEndDistance(140);
    RenderSettings::setAmbientLight({0.25f, 0.3f, 0.35f});
    ShaderGlobals::setVector("_Curvature", {0, 0.0005f, 0, 0});
    ShaderGlobals::setVector("_BendAmount", {50, -30, 0, 0});
    ShaderGlobals::setFloat("_BendFalloff", 10);
    auto& cam = engine.createObject("camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().setClipPlanes(0.3f, 150);
    cam.transform().setPosition({0, 2, -6});
    auto& sun = engine.createObject("sun");
    sun.transform().setEulerAngles({50, 20, 0});
    sun.addComponent<Light>().setColor({0.9f, 0.95f, 1.0f});

    auto rocks = rock(8, 12);  // 192 triangles
    auto stone = Material::create("Standard", "rock");
    stone->setColor({0.55f, 0.45f, 0.35f});
    stone->setColor("_RefrColor", {0.7f, 0.9f, 1.0f, 0.5f});
    // A tube of rocks along the run, most of them inside the view and the fog.
    for (int i = 0; i < 150; ++i) {
      // At 0.9 radians a step, about seven rocks make one turn of the tube. The last stands at z =
      // 149 x 0.9 = 134.1, which is 140.1 beyond the camera's z of -6: right at the fog's end and
      // still short of the far plane at 150.
      const float a = static_cast<float>(i) * 0.9f;
      auto& g = engine.createObject("rock");
      g.transform().setPosition({std::cos(a) * 6, std::sin(a) * 6, static_cast<float>(i) * 0.9f});
      g.transform().setLocalScale(Vec3(1.0f + 0.5f * std::sin(a * 1.7f)));
      auto& r = g.addComponent<MeshRenderer>();
      r.setMesh(rocks);
      // All rocks share one mesh and one material; giving each its own would change what the
      // benchmark measures.
      r.setSharedMaterial(stone);
    }
    auto fishMesh = rock(6, 8);  // 96 triangles
    auto scales = Material::create("Standard", "fish");
    scales->setColor({1.0f, 0.5f, 0.1f});
    for (int i = 0; i < 30; ++i) {
      auto& g = engine.createObject("fish");
      g.transform().setPosition({std::sin(i * 1.3f) * 3, std::cos(i * 0.7f) * 2, 5.0f + i * 2.5f});
      g.transform().setLocalScale({0.3f, 0.4f, 1.0f});
      auto& f = g.addComponent<AnimatedMeshRenderer>();
      f.setMesh(fishMesh);
      f.setSharedMaterial(scales);
    }
    auto& bubbles = engine.createObject("bubbles");
    bubbles.transform().setPosition({0, -3, 10});
    bubbles.transform().setEulerAngles({-90, 0, 0});
    auto& fx = bubbles.addComponent<ParticleEffect>();
    ParticleSettings s;
    // At 60 a second, each living 4 s, the count levels off near 240 bubbles.
    s.rateOverTime = 60;
    s.lifetime = 4;
    s.speed = 1.5f;
    s.size = 0.3f;
    s.startColor = {0.8f, 0.95f, 1.0f, 0.7f};
    // Same colour as the start with alpha 0, so a bubble fades without shifting hue.
    s.endColor = {0.8f, 0.95f, 1.0f, 0};
    fx.setSettings(s);
    auto& proj = engine.createObject("caustics");
    proj.transform().setPosition({0, 12, 20});
    proj.transform().setEulerAngles({90, 0, 0});
    auto& p = proj.addComponent<Projector>();
    p.setMaterial(Material::create("Projector", "caustics"));
    p.setSize(30);
    p.setFrames({"caust_00", "caust_01", "caust_02", "caust_03", "caust_04", "caust_05", "caust_06", "caust_07"});
    p.setFramesPerSecond(15);
    auto& swimmer = engine.createObject("player");
    auto& trail = swimmer.addComponent<TrailEffect>();
    trail.setTime(1.0f);
    trail.setWidth(0.5f, 0);
    // Sixty frames of 1/60 s cover the trail's one second. The swimmer is moved before each frame,
    // so the trail has a path to draw.
    for (int i = 0; i < 60; ++i) {
      swimmer.transform().setPosition({std::sin(i * 0.2f), 0, i * 0.1f});
      engine.frame(1.0 / 60);
    }
  }
};

// Built on the first call and kept until the program exits, so set-up is paid once and a failed
// one is not tried again. Settings and engine time carry over from one benchmark to the next, so
// each must choose its own quality level and undo its other changes.
Scene& scene() {
  static Scene s;
  return s;
}

void BM_RendererFrame(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ok) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  QualitySettings::setCurrentLevel(static_cast<int>(state.range(0)));
  state.SetLabel(QualitySettings::current().name);
  for (auto _ : state) {
    s.engine.frame(1.0 / 60);
    s.renderer->draw(540, 960);
    // Waits until the GPU has finished, so the time covers the drawing itself and not just handing
    // over the commands.
    glFinish();
  }
  state.counters["triangles"] = s.renderer->stats().triangles;
  state.counters["drawCalls"] = s.renderer->stats().drawCalls;
  state.counters["culled"] = s.renderer->stats().culled;
  // Only level 2 writes a picture, and only after the timed loop, so the capture never enters the
  // result. The draw callback may keep a reference to s because the scene is static and outlives
  // this call.
  if (const char* png = std::getenv("MAREVO_RENDER_BENCH_PNG"); png && state.range(0) == 2) {
    s.backend->captureLastFrameTo(png);
    s.backend->setDraw([&s](int w, int h) { s.renderer->draw(w, h); });
    s.backend->run(1);
  }
}
BENCHMARK(BM_RendererFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One effect at a time on the Low level's slot: what each costs on its own.
void BM_RendererEffect(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ok) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const int which = static_cast<int>(state.range(0));
  // The level table is shared, so slot 0 is copied here and put back after the loop; otherwise
  // later runs at level 0 would measure the altered settings.
  const QualityLevel kept = QualitySettings::level(0);
  QualityLevel q = kept;
  // Each argument turns on one effect and switches the others off: 0 gives 4 samples, 3 gives 2
  // samples, 1 gives bloom at 0.6, and 2 gives contrast stretch with no multisampling or bloom.
  q.antiAliasing = which == 0 ? 4 : which == 3 ? 2 : 0;
  q.bloom = which == 1;
  q.bloomIntensity = which == 1 ? 0.6f : 0.0f;
  q.contrastStretch = which == 2;
  QualitySettings::setLevel(0, q);
  QualitySettings::setCurrentLevel(0);
  state.SetLabel(which == 3   ? "2x multisampling"
                 : which == 0 ? "4x multisampling"
                 : which == 1 ? "bloom"
                              : "contrast stretch");
  for (auto _ : state) {
    s.engine.frame(1.0 / 60);
    s.renderer->draw(540, 960);
    glFinish();
  }
  QualitySettings::setLevel(0, kept);
}
BENCHMARK(BM_RendererEffect)->Arg(0)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A frame at the High level drawn right after the automatic scale stepped down or back up, as it
// does while frames hover around the limit: the offscreen targets must not be made again.
void BM_RendererScaleStep(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ok) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  QualitySettings::setCurrentLevel(2);
  s.renderer->setAdaptiveScale(true);
  // Draws once before the count is read, so targets made for this first frame are not charged to
  // the scale steps.
  s.renderer->draw(540, 960);
  const int madeBefore = s.renderer->stats().targetAllocations;
  bool down = true;
  for (auto _ : state) {
    // Reports a whole window of equal frame times, slow on one pass and fast on the next, to push
    // the scale down and up in turn.
    for (int i = 0; i < RenderScale::kWindow; ++i) s.renderer->frameWorked(down ? 0.0185 : 0.010);
    down = !down;
    s.engine.frame(1.0 / 60);
    s.renderer->draw(540, 960);
    glFinish();
  }
  // Counts only targets made during the loop: 5 before and 5 after would give 0.
  state.counters["targetsMade"] = s.renderer->stats().targetAllocations - madeBefore;
  // The renderer is shared, so the automatic scale must not stay on for others.
  s.renderer->setAdaptiveScale(false);
}
BENCHMARK(BM_RendererScaleStep)->Unit(benchmark::kMillisecond);

}  // namespace
