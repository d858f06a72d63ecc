// One engine frame of a run-sized scene: 500 objects, each with a small behaviour and a collider;
// 489 static triggers along the run axis and 11 bodies swimming through them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace marevo;

constexpr int kObjects = 500;
constexpr int kSwimmers = 11;
constexpr float kSpacing = 2.0f;
constexpr float kRunLength = (kObjects - kSwimmers) * kSpacing;

// A little work per frame, like the game's small behaviours.
struct Wobble : Behaviour<Wobble> {
  float phase = 0;
  float value = 0;
  void update() override {
    phase += Time::deltaTime();
    value = std::sin(phase) * 0.5f;
  }
};

// Counts what it swims through, and starts over at the end of the run.
struct Swimmer : Behaviour<Swimmer> {
  float speed = 15;
  int entered = 0;
  void fixedUpdate() override {
    Body* body = getComponent<Body>();
    Vec3 p = body->position() + Vec3(0, 0, speed * Time::deltaTime());
    if (p.z > kRunLength) p.z -= kRunLength;
    body->movePosition(p);
  }
  void onTriggerEnter(Collider&) override { ++entered; }
};

struct RunScene {
  Engine engine;
  std::vector<Swimmer*> swimmers;

  RunScene() {
    for (int i = 0; i < kObjects - kSwimmers; ++i) {
      GameObject& g = engine.createObject("Pickup");
      g.transform().setPosition({static_cast<float>(i % 3 - 1) * 2.0f, 0, static_cast<float>(i) * kSpacing});
      g.addComponent<BoxCollider>().setIsTrigger(true);
      g.addComponent<Wobble>();
    }
    for (int i = 0; i < kSwimmers; ++i) {
      GameObject& g = engine.createObject("Fish");
      g.transform().setPosition(
          {static_cast<float>(i % 3 - 1) * 2.0f, 0, static_cast<float>(i) * kRunLength / kSwimmers});
      g.addComponent<SphereCollider>().setRadius(0.5f);
      g.addComponent<Body>().setKinematic(true);
      g.addComponent<Wobble>();
      swimmers.push_back(&g.addComponent<Swimmer>());
    }
    // Settle: starts run, scratch buffers reach their steady size.
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
  }

  int entered() const {
    int n = 0;
    for (const Swimmer* s : swimmers) n += s->entered;
    return n;
  }
};

double median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_EngineFrame(benchmark::State& state) {
  RunScene scene;
  std::vector<double> frames;
  frames.reserve(1 << 20);
  const int before = scene.entered();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.engine.frame(1.0 / 60);
    const auto t1 = std::chrono::steady_clock::now();
    if (frames.size() < frames.capacity()) frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  state.counters["median_frame_us"] = median(frames);
  state.counters["enters_per_frame"] =
      benchmark::Counter(static_cast<double>(scene.entered() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The physics share of a frame: one step of the same scene, bodies moved as in the run.
void BM_PhysicsStep(benchmark::State& state) {
  RunScene scene;
  std::vector<Body*> bodies;
  for (Swimmer* s : scene.swimmers) bodies.push_back(s->getComponent<Body>());
  for (auto _ : state) {
    for (Body* b : bodies) {
      Vec3 p = b->position() + Vec3(0, 0, 0.3f);
      if (p.z > kRunLength) p.z -= kRunLength;
      b->movePosition(p);
    }
    scene.engine.physics().step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
