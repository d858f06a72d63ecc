// Whole maps from content: the shipped campaign loads with each map ending where its stage's
// course ends, rising in difficulty; a wrong map file is refused with its file, JSON path and
// what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/BuildInfo.h"
#include "run/CampaignMap.h"
#include "run/RunFactories.h"
#include "run/Score.h"
#include "run/TutorialFactories.h"
#include "support/LogCapture.h"
#include "world/collectibles/CollectibleFactories.h"
#include "world/content/ContentError.h"
#include "world/content/ContentFactories.h"
#include "world/hazards/HazardFactories.h"
#include "world/spawner/MapLibrary.h"
#include "world/spawner/SpawnerFactories.h"

namespace marevo {
namespace {

namespace fs = std::filesystem;

// The static is initialised on the first call only, so every test can call this first, whatever
// order the tests run in, and each set of factories is registered once per process.
void registerAll() {
  static const bool once = [] {
    registerContentFactories();
    registerSpawnerFactories();
    registerHazardFactories();
    registerCollectibleFactories();
    registerRunFactories();
    registerTutorialFactories();
    return true;
  }();
  (void)once;
}

// Stages count from 1 while the table of lengths counts from 0, hence the subtraction. The index
// itself is the map's position in the library, starting at 0.
float lengthOf(int index) { return Score::kCampaignLengths[Score::campaignStageOf(index) - 1]; }

// The object counts itself as well as all its descendants, so a childless object gives 1.
int countObjects(const GameObject& g) {
  int n = 1;
  for (const auto& c : g.children()) n += countObjects(*c);
  return n;
}

TEST(MapLibrary, TheSixtyCampaignMapsLoadAndEndAtTheirStagesLength) {
  registerAll();
  // lengthOf supplies the z at which each map's end marker has to stand, so one map that ends
  // elsewhere is enough to fail the load.
  const MapLibrary lib = MapLibrary::load(dataDirectory(), {"campaign", 60, "campaignEnding", &lengthOf, "", 0});
  ASSERT_EQ(lib.count(), 60);
  int rewards = 0;
  for (int i = 0; i < 60; ++i) {
    const GameObject* built = lib.map(i);
    ASSERT_NE(built, nullptr) << i;
    const GameObject& map = *built;
    // Maps are asked for from 0 but named from 1: index 0 is map "1" and index 59 is map "60".
    EXPECT_EQ(map.name(), std::to_string(i + 1));
    const auto* c = map.getComponent<CampaignMap>();
    ASSERT_NE(c, nullptr) << map.name();
    EXPECT_EQ(lib.reward(i), c->reward) << "the menu shows the reward the map holds";
    // An empty reward means the map has none. A named one must also be present as an object in the
    // map, or there would be nothing to collect.
    if (!c->reward.empty()) {
      ++rewards;
      EXPECT_TRUE(c->campaignReward) << "map " << map.name() << " names a reward it does not hold";
    }
  }
  EXPECT_GE(rewards, 20) << "one-time rewards on a good share of the maps";
  // Later stages are longer and fuller: the last map holds more than the first.
  const int last = countObjects(*lib.map(59));
  // The last map's total was already stored as a number, so the comparison doesn't need both maps
  // to stay built at the same time.
  EXPECT_GT(last, countObjects(*lib.map(0)));
}

// parseMap is handed the text directly, so this path only has to come back unchanged in the error.
const std::string kFile = "data/campaign/map07.json";

// Builds the smallest map that can pass: one box as the end marker. Each parameter spoils one
// property and leaves the others right. The trigger flag is written as a bare word so that JSON
// reads it as a boolean, not a string.
std::string map(const std::string& name, const std::string& endTag, double endZ, bool trigger = true) {
  return R"({"map": {"name": ")" + name + R"(", "children": [{"name": "End", "position": [0, 0, )" +
         std::to_string(endZ) + R"(], "tag": ")" + endTag +
         R"(", "collider": {"shape": "box", "size": [7, 7, 0.4], "trigger": )" + (trigger ? "true" : "false") +
         "}}]}}";
}

TEST(MapLibrary, AWrongMapIsRefusedNamingFilePathAndExpectation) {
  registerAll();
  struct Case {
    std::string text;
    std::string path;
    std::string expected;
  };
  // The last four rows each differ from the accepted map below in a single value, so the refusal
  // can be pinned on it. The marker at 219 shows that being one unit short is already too much.
  const Case cases[] = {
      {"{", "", "valid JSON"},
      {R"({"maps": []})", "/map", "a map object"},
      {map("8", "campaignEnding", 220), "/map/name", "the map's number \"7\""},
      {map("7", "ending", 220), "/map/children", "exactly one end marker tagged \"campaignEnding\""},
      {map("7", "campaignEnding", 219), "/map/children", "the \"campaignEnding\" marker at z = 220, the map's length"},
      {map("7", "campaignEnding", 220, false), "/map/children", "a trigger collider on the \"campaignEnding\" marker"},
  };
  for (const Case& c : cases) {
    try {
      MapLibrary::parseMap(c.text, kFile, 7, "campaignEnding", 220);
      // Reached only when parseMap returns normally, which means that a wrong map got through.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), kFile);
      EXPECT_EQ(e.jsonPath(), c.path) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // The control case: the same call with nothing spoiled must pass, or the refusals above would
  // prove little.
  EXPECT_NO_THROW(MapLibrary::parseMap(map("7", "campaignEnding", 220), kFile, 7, "campaignEnding", 220));
}

TEST(MapLibrary, AMapIsBuiltFromItsFileWhenPlayedAndOneThatNoLongerReadsIsRefused) {
  registerAll();
  const fs::path dir = fs::path(::testing::TempDir()) / "maps-when-played";
  // A failed assertion leaves the test before its final clean-up, so files from an earlier run may
  // still be here.
  fs::remove_all(dir);
  fs::create_directories(dir / "campaign");
  const auto write = [&](int n, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the library reads it.
    std::ofstream(dir / "campaign" / MapLibrary::fileName(n)) << text;
  };
  write(1, map("1", "campaignEnding", 220));
  write(2, map("2", "campaignEnding", 220));
  MapLibrary lib = MapLibrary::load(dir.string(), {"campaign", 2, "campaignEnding", [](int) { return 220.0f; }, "", 0});
  int prepared = 0;
  lib.prepare = [&](GameObject& m) {
    ++prepared;
    m.createChild("Touch");
  };
  ASSERT_EQ(lib.count(), 2);
  EXPECT_EQ(prepared, 0) << "nothing is built before it is played";
  ASSERT_NE(lib.map(1), nullptr);
  EXPECT_EQ(lib.map(1)->name(), "2");
  EXPECT_NE(lib.map(1)->find("Touch"), nullptr);
  // Map 2 was asked for three times by now, yet the hook ran once.
  EXPECT_EQ(prepared, 1) << "asking again for the same map builds nothing";
  ASSERT_NE(lib.map(0), nullptr);
  EXPECT_EQ(lib.map(0)->name(), "1");
  EXPECT_EQ(prepared, 2);

  // Map 2 was built before, but map 1 has been asked for since, so the library goes back to the
  // file and meets the broken text.
  write(2, "{");
  testing::LogCapture log;
  EXPECT_EQ(lib.map(1), nullptr);
  EXPECT_TRUE(log.any("[maps] map 2 is not played")) << "a file broken since the start is refused, not half-built";
  // Index 2 is one past the end of two maps; the message counts from 1 and therefore says map 3.
  EXPECT_EQ(lib.map(2), nullptr);
  EXPECT_TRUE(log.any("[maps] there is no map 3 (of 2)"));
  ASSERT_NE(lib.map(0), nullptr) << "the others still play";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace marevo
