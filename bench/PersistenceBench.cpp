// A save of the whole record and one preference write, on real SQLite files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

// Clears whatever an earlier run left under this name, so each benchmark starts on an empty
// directory. A failing filesystem call throws, since no error code is passed.
std::filesystem::path freshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_SaveWholeRecord(benchmark::State& state) {
  const auto dir = freshDir("marevo-bench-save");
  marevo::CloudSaveService service;
  marevo::CloudVariables::registerAll(service);
  service.openLocal(dir);
  std::int64_t coins = 0;
  for (auto _ : state) {
    // The amount grows on each pass, so no save repeats the record before it.
    service.setCurrency("Coins", ++coins);
    service.save();
    // Inside the timed loop, so its cost counts with save().
    service.flush();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWholeRecord)->Unit(benchmark::kMicrosecond);

void BM_PreferenceWrite(benchmark::State& state) {
  const auto dir = freshDir("marevo-bench-prefs");
  auto prefs = marevo::SqlitePreferenceStore::open(dir / "preferences.sqlite");
  int n = 0;
  for (auto _ : state) prefs->setInt("scoreLastGame", ++n);
  // Lets go of the store before its directory is deleted underneath it.
  prefs.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
