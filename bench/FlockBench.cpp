// One flocking update of the run's three school volumes, as the game scene builds them (six
// schools each, every school a handful of small fish following its agent).
#include <benchmark/benchmark.h>

#include "app/SchoolsAssembly.h"
#include "platform/engine/Engine.h"
#include "platform/flock/FlockVolume.h"
#include "platform/headless/HeadlessBackend.h"
#include "store/Catalogue.h"
#include "world/art/ArtLibrary.h"
#include "world/flocks/FishGenerator.h"

namespace {

using namespace marevo;

void BM_FlockUpdateOfTheThreeVolumes(benchmark::State& state) {
  const ArtLibrary art = ArtLibrary::build(Catalogue::load(MAREVO_DATA_DIR));
  Engine engine;
  HeadlessBackend backend{engine};
  SchoolsAssembly::build(engine.activeScene(), art);
  backend.step(30);  // schools spawned and swimming
  FishGenerator& gen = *FishGenerator::fishGenerator;
  FlockVolume* volumes[] = {gen.FlockBox1Component.get(), gen.FlockBox2Component.get(), gen.FlockBox3Component.get()};
  int agents = 0;
  for (FlockVolume* v : volumes) agents += v->agentCount();
  for (auto _ : state) {
    for (FlockVolume* v : volumes) v->update();
    benchmark::ClobberMemory();
  }
  state.counters["agents"] = agents;
  FishGenerator::fishGenerator.reset();
}
BENCHMARK(BM_FlockUpdateOfTheThreeVolumes)->Unit(benchmark::kMicrosecond);

}  // namespace
