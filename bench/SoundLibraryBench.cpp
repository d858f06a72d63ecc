// Cost of the synthesised sound: the library at start-up (effects made, music left for when it
// plays), each music track composed on its own, and all the effects.
#include <benchmark/benchmark.h>

#include "frontend/audio/MusicComposer.h"
#include "frontend/audio/SoundEffects.h"
#include "frontend/audio/SoundLibrary.h"

namespace {

using namespace marevo;

void BM_SoundLibraryBuild(benchmark::State& state) {
  for (auto _ : state) {
    SoundLibrary library = SoundLibrary::build();
    benchmark::DoNotOptimize(library.size());
  }
}
BENCHMARK(BM_SoundLibraryBuild)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MusicTrack(benchmark::State& state) {
  const MusicComposer::Recipe& recipe = MusicComposer::recipes()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(recipe.name);
  for (auto _ : state) {
    auto blocks = MusicComposer::blocks(recipe, SoundLibrary::kSampleRate);
    benchmark::DoNotOptimize(blocks.data());
  }
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SoundEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& e : SoundEffects::entries()) {
      auto clip = SoundEffects::make(e.name, SoundLibrary::kSampleRate);
      benchmark::DoNotOptimize(clip.get());
    }
}
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

}  // namespace
