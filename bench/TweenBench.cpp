// Cost of one tween update with a full pool (1250) of running tweens: plain float and vector
// properties, and the same count of transform moves for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace marevo;

constexpr int kTweens = 1250;
constexpr float kFrame = 1.0f / 60;

// Endless yoyos with a spread of lengths and eases, so none finishes while we measure.
Tween& shape(Tween& t, int i) { return t.setLoops(-1, LoopType::Yoyo).setEase(static_cast<Ease>(i % Easing::kCount)); }

void BM_TweenUpdateFloatsAndVectors(benchmark::State& state) {
  Engine engine;
  std::vector<float> floats(kTweens / 2, 0.0f);
  std::vector<Vec3> vectors(kTweens - kTweens / 2, Vec3(0));
  for (size_t i = 0; i < floats.size(); ++i) {
    float* p = &floats[i];
    Tween t = Tweens::to([p] { return *p; }, [p](float v) { *p = v; }, 10.0f, 0.5f + 0.001f * static_cast<float>(i));
    shape(t, static_cast<int>(i));
  }
  for (size_t i = 0; i < vectors.size(); ++i) {
    Vec3* p = &vectors[i];
    Tween t = Tweens::to([p] { return *p; }, [p](const Vec3& v) { *p = v; }, Vec3(1, 2, 3),
                         0.5f + 0.001f * static_cast<float>(i));
    shape(t, static_cast<int>(i) + 7);
  }
  TweenManager& tweens = engine.tweens();
  for (auto _ : state) {
    tweens.update(kFrame, kFrame);
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(vectors.data());
    benchmark::ClobberMemory();
  }
  state.counters["active"] = tweens.activeCount();
}
BENCHMARK(BM_TweenUpdateFloatsAndVectors)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdateTransformMoves(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    GameObject& g = engine.createObject("coin");
    Tween t = Tweens::move(g.transform(), Vec3(0, 1, static_cast<float>(i)), 0.5f + 0.001f * static_cast<float>(i));
    shape(t, i);
  }
  TweenManager& tweens = engine.tweens();
  for (auto _ : state) {
    tweens.update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  state.counters["active"] = tweens.activeCount();
}
BENCHMARK(BM_TweenUpdateTransformMoves)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
