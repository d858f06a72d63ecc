// The shipped section library: it loads with the game's factories, fills every stage's stretch
// of the run, holds what the sections are expected to show, gets harder stage by stage and
// leaves a way through every section.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "app/BuildInfo.h"
#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "run/TutorialFactories.h"
#include "support/LogCapture.h"
#include "world/collectibles/CoinSpawn.h"
#include "run/RunFactories.h"
#include "world/collectibles/CollectibleFactories.h"
#include "world/content/ContentError.h"
#include "world/content/ContentFactories.h"
#include "world/hazards/HazardFactories.h"
#include "world/scenery/SceneryFactories.h"
#include "world/spawner/ObstacleSpawner.h"
#include "world/spawner/ObstacleStartEnd.h"
#include "world/spawner/SectionLibrary.h"
#include "world/spawner/SpawnerFactories.h"

namespace marevo {
namespace {

// Checks the loaded sections in two ways: by measuring their geometry and by running them in an
// engine. For geometry, deadlyShapes gathers the colliders that block the fish, and hasWayThrough
// marks them on a grid and floods it from the section's start, giving both a yes or no and the
// share of water blocked. The Library fixture registers the factories before it loads the stages,
// so tests can read the templates directly. The live tests hand those templates to a spawner or
// instantiate them, then judge by positions and captured log lines.
constexpr float kTunnel = 3.4f;
// A radius, like kTunnel: the centre of the fish stays within 3.4 - 0.35 = 3.05 of the tunnel's
// axis. The live run gives its collider the same radius, so both kinds of check use one size of
// fish.
constexpr float kFish = 0.35f;

// SetUp calls this for every test, but the static local runs the registrations on the first call
// only, so the factories are registered once per process.
void registerAll() {
  static const bool once = [] {
    registerContentFactories();
    registerSpawnerFactories();
    registerHazardFactories();
    registerCollectibleFactories();
    registerRunFactories();
    registerTutorialFactories();
    registerSceneryFactories();
    return true;
  }();
  (void)once;
}

// Tags of what the fish passes or picks up without dying.
bool harmless(const GameObject& g) {
  // A tag missing from this set makes an object's colliders count as walls. A new pickup or
  // trigger that the fish can swim through has to be added here, or the sections holding it look
  // more blocked than they are.
  static const std::set<std::string> tags = {
      "coin",        "Gem",        "fish",         "candy",     "ending",         "highScore",
      "vacuum",      "Trap",       "bubbleStream", "SharkTrap", "penguinBarrage", "obstacleToDestroy",
      "FlockEnding", "PlayerPath", "Path",         "destroyer", "playerbubbles",  "greenPotion"};
  return g.layer() == 10 || tags.contains(g.tag());
}

// Shapes that kill: colliders of what stands in the section, the hazards it may show included.
void collectDeadly(const GameObject& g, bool shown, const std::set<const GameObject*>& mayShow,
                   std::vector<ColliderShape>& out) {
  // Being hidden passes down: below an inactive parent nothing counts, even if the child itself is
  // active. Membership in mayShow lifts this for that one object, while its children still need to
  // be active or listed themselves.
  shown = shown && (g.activeSelf() || mayShow.contains(&g));
  if (!shown) return;
  if (!harmless(g))
    for (const auto& c : g.components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled()) out.push_back(col->worldShape());
  // Children are visited even when their parent is harmless, so a rock placed under a harmless
  // group still blocks.
  for (const auto& ch : g.children()) collectDeadly(*ch, shown, mayShow, out);
}

std::vector<ColliderShape> deadlyShapes(const GameObject& section) {
  // The shark and the octopus count as present even if the template holds them inactive, and both
  // at once, so the way through must exist in the worst case. Unset slots are skipped, and a
  // section without CoinSpawn is judged by its active objects alone.
  std::set<const GameObject*> mayShow;
  if (auto* cs = section.getComponent<CoinSpawn>()) {
    if (cs->shark) mayShow.insert(cs->shark.get());
    if (cs->octopus) mayShow.insert(cs->octopus.get());
  }
  std::vector<ColliderShape> out;
  collectDeadly(section, true, mayShow, out);
  return out;
}

// Whether a fish-sized sphere can swim from the section's start to its end inside the tunnel,
// over a grid of 0.25 units.
// blockedShare: the share of the tunnel's water in the section that a fish cannot be in.
bool hasWayThrough(const GameObject& section, std::string& where, double* blockedShare = nullptr) {
  const auto shapes = deadlyShapes(section);
  const float length = section.getComponent<ObstacleStartEnd>()->ending->transform().position().z;
  const float h = 0.25f;
  // 2 * 3.4 / 0.25 = 27.2, cut to 27, plus one gives 28 points a side, from -3.4 to 3.35. A
  // section 20 long gets 81 slices, the last exactly at z 20.
  const int n = static_cast<int>(2 * kTunnel / h) + 1;
  const int slices = static_cast<int>(length / h) + 1;
  auto coord = [&](int i) { return -kTunnel + static_cast<float>(i) * h; };
  // A cell holds 0 for blocked, 1 for open and 2 for open and already queued. Cells outside the
  // tunnel's circle are never written, so their 0 acts as the tunnel wall during the flood.
  std::vector<char> free(static_cast<size_t>(n * n * slices), 0);
  auto at = [&](int x, int y, int z) -> char& { return free[static_cast<size_t>((z * n + y) * n + x)]; };
  for (int z = 0; z < slices; ++z) {
    const float wz = static_cast<float>(z) * h;
    // Only shapes whose bounds, widened by the fish's radius, reach this slice are tested against
    // its points, which spares the exact touch test for the rest of the section.
    std::vector<const ColliderShape*> near;
    for (const auto& s : shapes) {
      const auto b = s.bounds();
      if (b.min.z - kFish <= wz && b.max.z + kFish >= wz) near.push_back(&s);
    }
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const Vec3 p(coord(x), coord(y), wz);
        if (std::hypot(p.x, p.y) > kTunnel - kFish) continue;
        const ColliderShape fish = ColliderShape::sphere(p, kFish);
        bool blocked = false;
        for (const auto* s : near) blocked = blocked || s->touches(fish);
        at(x, y, z) = !blocked;
      }
  }
  // Has to come before the flood: open sums the cell values, and a cell marked 2 would count
  // twice.
  if (blockedShare) {
    int inside = 0, open = 0;
    for (int z = 0; z < slices; ++z)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          if (std::hypot(coord(x), coord(y)) > kTunnel - kFish) continue;
          ++inside;
          open += at(x, y, z);
        }
    *blockedShare = 1.0 - static_cast<double>(open) / inside;
  }
  // Breadth-first flood that begins at every open cell of the first slice, so the fish may enter
  // anywhere across the tunnel.
  std::deque<std::array<int, 3>> open;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (at(x, y, 0)) {
        at(x, y, 0) = 2;
        open.push_back({x, y, 0});
      }
  int furthest = 0;
  while (!open.empty()) {
    auto [x, y, z] = open.front();
    open.pop_front();
    furthest = std::max(furthest, z);
    if (z == slices - 1) return true;
    // Steps along one axis at a time, backwards included, so a route that must turn back around an
    // obstacle is found too. Diagonal gaps between two blocked cells do not count as a way.
    const int steps[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& d : steps) {
      const int a = x + d[0], b = y + d[1], c = z + d[2];
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= slices || at(a, b, c) != 1) continue;
      at(a, b, c) = 2;
      open.push_back({a, b, c});
    }
  }
  where = "blocked at local z " + std::to_string(static_cast<float>(furthest + 1) * h);
  return false;
}

// Members are destroyed in reverse order, so the library's objects go before the engine and the
// cloud service.
class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    CloudVariables::registerAll(cloud);
    registerAll();
    lib = SectionLibrary::load(dataDirectory());
  }
  CloudSaveService cloud;
  Engine engine;
  SectionLibrary lib;
};

TEST_F(Library, TheWayThroughCheckSeesWallsAndOpenings) {
  // An openingX above 9 asks for a solid wall. Otherwise two boxes 8 wide sit 4.6 to each side of
  // it, leaving a gap of 2 * (4.6 - 4) = 1.2. At 1.5 the gap runs from 0.9 to 2.1, so a fish's
  // centre fits between 1.25 and 1.75, where the grid has points at 1.35 and 1.6.
  auto section = [](float openingX) {
    std::string wall;
    if (openingX > 9) {
      wall = R"({"name": "Wall", "position": [0, 0, 10], "collider": {"shape": "box", "size": [8, 8, 1]}})";
    } else {
      wall = R"({"name": "L", "position": [)" + std::to_string(openingX - 4.6f) +
             R"(, 0, 10], "collider": {"shape": "box", "size": [8, 8, 1]}}, {"name": "R", "position": [)" +
             std::to_string(openingX + 4.6f) + R"(, 0, 10], "collider": {"shape": "box", "size": [8, 8, 1]}})";
    }
    return SectionLibrary::parseStage(
        R"({"sections": [{"name": "S", "children": [{"name": "A"}, {"name": "B", "position": [0, 0, 20]},
            {"name": "E", "tag": "ending"}, )" +
            wall + R"(],
            "components": [{"type": "ObstacleStartEnd", "settings": {"beggining": "A", "ending": "B"}}]}]})",
        "t.json");
  };
  std::string where;
  double blocked = 0;
  EXPECT_FALSE(hasWayThrough(*section(10)[0], where, &blocked));
  EXPECT_TRUE(hasWayThrough(*section(1.5f)[0], where, &blocked)) << where;
  // Here the gap runs from 2.7 to 3.9, so the centre would have to be at 3.05 or beyond, and no
  // grid point inside the circle lies there.
  EXPECT_FALSE(hasWayThrough(*section(3.3f)[0], where)) << "an opening outside the tunnel is no way through";
  // Still the value from the 1.5 opening, as the last call passes no pointer. The wall reaches
  // from z 9.5 to 10.5 and stops the fish's centre from 9.15 to 10.85, which is 7 of 81 slices, so
  // the share stays a little under 0.09.
  EXPECT_GT(blocked, 0.02);
  EXPECT_LT(blocked, 0.2);
}

TEST_F(Library, EverySectionHasItsMarkersCoinGroupsAndAWayThrough) {
  for (int k = 0; k < SectionLibrary::kStages; ++k) {
    int chests = 0, sharks = 0, octopuses = 0;
    for (const auto& s : lib.stages[static_cast<size_t>(k)]) {
      const auto* cs = s->getComponent<CoinSpawn>();
      ASSERT_NE(cs, nullptr) << s->name();
      EXPECT_GE(cs->coins.size(), 2u) << s->name();
      for (const auto& group : cs->coins) EXPECT_GT(group->childCount(), 0) << s->name();
      chests += cs->chest ? 1 : 0;
      sharks += cs->shark ? 1 : 0;
      octopuses += cs->octopus ? 1 : 0;
      const auto* ends = s->getComponent<ObstacleStartEnd>();
      // hasWayThrough scans from z 0, so a start marker elsewhere would make its length wrong.
      EXPECT_FLOAT_EQ(ends->beggining->transform().position().z, 0) << s->name();
      std::string where;
      EXPECT_TRUE(hasWayThrough(*s, where)) << s->name() << ": " << where;
    }
    const size_t count = lib.stages[static_cast<size_t>(k)].size();
    // At least half the sections, rounded up: a stage of 7 needs 4 with a chest.
    EXPECT_GE(chests * 2, static_cast<int>(count)) << "stage " << k + 1 << ": a chest slot in many sections";
    EXPECT_GT(sharks, 0) << "stage " << k + 1;
    EXPECT_GT(octopuses, 0) << "stage " << k + 1;
  }
}

TEST_F(Library, EveryCreatureTrapCurrentAndMarkerAppears) {
  std::set<std::string> types, tags;
  bool scenery = false;
  // A lambda cannot name itself, so it receives itself as self to recurse. Inactive objects are
  // visited as well, since the question is what the library contains and not what shows at first.
  auto walk = [&](auto&& self, const GameObject& g) -> void {
    tags.insert(g.tag());
    for (const auto& c : g.components()) {
      std::string n = typeid(*c).name();
      types.insert(n);
      if (g.layer() == 10 && dynamic_cast<Collider*>(c.get())) scenery = true;
    }
    for (const auto& ch : g.children()) self(self, *ch);
  };
  for (const auto& stage : lib.stages)
    for (const auto& s : stage) walk(walk, *s);
  for (const auto& m : lib.markers) walk(walk, *m);
  for (const char* tag : {"coin", "Gem", "Trap", "SharkTrap", "penguinBarrage", "vacuum", "bubbleStream", "ending",
                          "obstacleToDestroy", "highScore", "fish", "rock"})
    EXPECT_TRUE(tags.contains(tag)) << tag;
  // Class names as the compiler spells them contain the class's own name.
  auto has = [&](const std::string& cls) {
    // The length in front makes the match exact at the end of the name too: 17OctopusActivation is
    // not found inside 21OctopusActivationFast, so each of the two has to appear by itself.
    for (const auto& t : types)
      if (t.find(std::to_string(cls.size()) + cls) != std::string::npos) return true;
    return false;
  };
  for (const char* cls : {"MoveSharkToPlayer", "SharkBoss", "OctopusActivation", "OctopusActivationFast", "PeixeBalao",
                          "Urchin", "PenguinBarrage", "MovePenguin", "TrapActivator", "CollisionRocksTrap", "TrapMove",
                          "moveRock", "MoveAtPlayerRate", "Gems", "ignoreColision", "TweenAnimation"})
    EXPECT_TRUE(has(cls)) << cls;
  EXPECT_TRUE(scenery) << "harmless scenery on layer 10";
  ASSERT_NE(lib.marker("maxScoreIndicator"), nullptr);
  EXPECT_EQ(lib.marker("maxScoreIndicator")->tag(), "highScore");
}

TEST_F(Library, LaterStagesAreHarder) {
  // Starting at 0 means the first stage must block something as well.
  double previous = 0;
  for (int k = 0; k < SectionLibrary::kStages; ++k) {
    double total = 0;
    for (const auto& s : lib.stages[static_cast<size_t>(k)]) {
      double blocked = 0;
      std::string where;
      // Only the blocked share matters here; whether a way exists is checked in another test.
      hasWayThrough(*s, where, &blocked);
      total += blocked;
    }
    // The mean keeps a stage from counting as harder just because it has more sections. A stage
    // without sections gives 0 / 0, which fails the comparison.
    const double mean = total / static_cast<double>(lib.stages[static_cast<size_t>(k)].size());
    EXPECT_GT(mean, previous) << "stage " << k + 1 << " blocks no more of the tunnel than the one before";
    previous = mean;
  }
}

TEST_F(Library, ARunNeverFindsAnEarlierStagesPoolEmpty) {
  // From the start of the tunnel and from the two head-start points.
  for (float startZ : {0.0f, 242.4f, 541.07f}) {
    GameObject& point = engine.createObject("PointToSpawn");
    point.transform().setPosition({0, 0, startZ});
    GameObject& g = engine.createObject("ObstacleSpawner");
    // Kept inactive until the spawn point and the pools are assigned, so the spawner never becomes
    // active half set up.
    g.setActive(false);
    auto& s = g.addComponent<ObstacleSpawner>();
    s.pointToSpawn = point;
    s.spawn = false;
    lib.assign(s);
    ObstacleSpawner::obstacleSpawner.reset();
    g.setActive(true);
    testing::LogCapture log;
    int placements = 0;
    // The cap of 200 ends the loop if the point stops advancing, and the distance check below then
    // fails instead of the test hanging.
    while (point.transform().position().z < 1500 && placements < 200) {
      s.checkPlayerPositionAndSpawnRelatively();
      s.obstaclesInScene = 0;  // the fish passes them as fast as they come
      ++placements;
    }
    EXPECT_GE(point.transform().position().z, 1500) << "from z " << startZ;
    EXPECT_FALSE(log.any("empty")) << "from z " << startZ;
    engine.destroy(g);
    engine.destroy(point);
    // Pools are numbered from 1, while lib.stages is indexed from 0. Handles whose object is
    // already gone are skipped.
    for (int k = 1; k <= 5; ++k)
      for (auto& c : s.pool(k))
        if (c) engine.destroy(*c);
    engine.frame(1.0 / 60);
    ObstacleSpawner::obstacleSpawner.reset();
  }
}

TEST_F(Library, EverySectionRunsLiveWithoutComplaint) {
  // A fish that swims down the middle, touching whatever stands there.
  GameObject& fish = engine.createObject("Fish");
  fish.setTag("Player");
  auto& body = fish.addComponent<Body>();
  // The test moves the fish by setting its position, so neither gravity nor contacts may push it
  // off the middle.
  body.setKinematic(true);
  body.setUseGravity(false);
  auto& contact = fish.addComponent<SphereCollider>();
  contact.setRadius(kFish);
  contact.setIsTrigger(true);
  testing::LogCapture log;
  for (int k = 0; k < SectionLibrary::kStages; ++k) {
    float z = 0;
    // Handles rather than references, because a section may be gone by the time the stage is
    // cleared.
    std::vector<Handle<GameObject>> placed;
    for (const auto& s : lib.stages[static_cast<size_t>(k)]) {
      placed.emplace_back(engine.instantiate(*s, {0, 0, z}, math::identity()));
      z += 30;
    }
    for (int f = 0; f < 240; ++f) {
      // A quarter unit per frame at 60 frames a second is 15 units a second, and each stage starts
      // the fish at z 0 again.
      fish.transform().setPosition({0, 0, static_cast<float>(f) * 0.25f});
      engine.frame(1.0 / 60);
    }
    for (auto& h : placed)
      if (h) engine.destroy(*h);
    engine.frame(1.0 / 60);
  }
  // Any captured line fails the test, including those logged while the sections are destroyed.
  for (const auto& line : log.lines()) ADD_FAILURE() << line;
}

TEST_F(Library, ASectionWithoutItsMarkersIsRefused) {
  // Each text is paired with the start of the message it must cause. The second one also lacks an
  // object tagged "ending", yet expects the distance message, so the order of the loader's checks
  // matters here.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"sections": [{"name": "S", "children": [{"name": "Ending", "tag": "ending"}]}]})",
       "s.json: /sections/0/components: an ObstacleStartEnd"},
      {R"({"sections": [{"name": "S", "children": [{"name": "A"}, {"name": "B", "position": [0, 0, 0.5]}],
          "components": [{"type": "ObstacleStartEnd", "settings": {"beggining": "A", "ending": "B"}}]}]})",
       "s.json: /sections/0: an ending marker at least 1 unit beyond"},
      {R"({"sections": [{"name": "S", "children": [{"name": "A"}, {"name": "B", "position": [0, 0, 20]}],
          "components": [{"type": "ObstacleStartEnd", "settings": {"beggining": "A", "ending": "B"}}]}]})",
       "s.json: /sections/0: an object tagged \"ending\""},
      {R"({"sections": [{"name": "S", "children": [{"name": "A"}],
          "components": [{"type": "ObstacleStartEnd", "settings": {"beggining": "A", "ending": "Z"}}]}]})",
       "s.json: /sections/0/components/0/settings/ending: an object 'Z'"},
  };
  for (const auto& [text, message] : cases) {
    try {
      SectionLibrary::parseStage(text, "s.json");
      ADD_FAILURE() << "accepted, expected: " << message;
    } catch (const ContentError& e) {
      // rfind from position 0 can match only at the very start, so the message must begin with the
      // file and path but may go on after the expected text.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what() << "\n  expected: " << message;
    }
  }
}

}  // namespace
}  // namespace marevo
