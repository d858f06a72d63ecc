// Placement of sections by stage zone, the cap on sections ahead, fresh tunnels, pool refills,
// whole maps and the quest-fish roll, on small hand-made sections.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "world/collectibles/CoinSpawn.h"
#include "platform/render/MeshRenderer.h"
#include "run/CheckIfCloseTutorial.h"
#include "world/art/ArtLibrary.h"
#include "world/content/ProceduralMesh.h"
#include "world/spawner/ObstacleSpawner.h"
#include "world/spawner/ObstacleStartEnd.h"

namespace marevo {
namespace {

// A section of the given length with two coin groups of one coin and, if asked, a chest slot.
std::unique_ptr<GameObject> makeSection(const std::string& name, float length, bool chest = true) {
  auto root = std::make_unique<GameObject>(name);
  GameObject& start = root->createChild("Start");
  GameObject& end = root->createChild("End");
  // The start stays at the section's origin, so the distance between the two markers is the length
  // by which a placement moves the spawn point on.
  end.transform().setLocalPosition({0, 0, length});
  GameObject& ending = root->createChild("Ending");
  ending.setTag("ending");
  GameObject& coins = root->createChild("Coins");
  auto& ends = root->addComponent<ObstacleStartEnd>();
  ends.beggining = start;
  ends.ending = end;
  auto& spawn = root->addComponent<CoinSpawn>();
  // Each group has its own parent object under "Coins", so a group can be hidden or replaced by a
  // fish without touching the other.
  for (const char* g : {"A", "B"}) {
    GameObject& group = coins.createChild(g);
    group.transform().setLocalPosition({0, 0, length / 2});
    group.createChild("Coin").setTag("coin");
    spawn.coins.emplace_back(group);
  }
  // The chest hangs on the root and not under "Coins", so the child count of "Coins" stays at 2
  // until a fish joins it.
  if (chest) {
    GameObject& c = root->createChild("chestOfCoins");
    c.setTag("coin");
    spawn.chest = c;
  }
  return root;
}

// Puts a spawner in a fresh engine over hand-made templates. A test calls addTemplates first and
// then make, with the same number per stage, and afterwards mostly drives placements by direct
// calls, running frames only for timed work and for destruction to take effect.
class Spawner : public ::testing::Test {
 protected:
  // The spawner's static handle is cleared so that nothing carries over between tests. The
  // movement tutorial counts as seen, because otherwise the first four sections would come without
  // coins and upset the tests about other rules.
  void SetUp() override {
    CloudVariables::registerAll(cloud);
    ObstacleSpawner::obstacleSpawner.reset();
    CloudVariables::movementTutorial.set(true);
  }
  void TearDown() override { ObstacleSpawner::obstacleSpawner.reset(); }

  // Three sections per stage, of the given length, named after their stage.
  void addTemplates(float length, int perStage = 3, bool chest = true) {
    // Templates are stored stage by stage, an order that make relies on to find them again.
    for (int k = 1; k <= 5; ++k)
      for (int i = 0; i < perStage; ++i)
        templates.push_back(makeSection("s" + std::to_string(k) + "_" + std::to_string(i), length, chest));
  }

  ObstacleSpawner& make(float startZ = 0, bool spawn = false, int perStage = 3) {
    GameObject& point = engine.createObject("PointToSpawn");
    point.transform().setPosition({0, 0, startZ});
    GameObject& g = engine.createObject("ObstacleSpawner");
    // The object stays inactive while its fields are set, because the pools are filled on
    // activation and need the templates and the spawn point by then.
    g.setActive(false);
    auto& s = g.addComponent<ObstacleSpawner>();
    s.pointToSpawn = point;
    s.spawn = spawn;
    for (int k = 1; k <= 5; ++k)
      for (int i = 0; i < perStage; ++i)
        s.templates(k).emplace_back(*templates[static_cast<size_t>((k - 1) * perStage + i)]);
    g.setActive(true);
    return s;
  }

  // The second character is the stage, so "s3_0(Clone)" gives 3. This holds for one-digit stages
  // only.
  static int stageOf(const GameObject& section) { return section.name()[1] - '0'; }
  static float pointZ(ObstacleSpawner& s) { return s.pointToSpawn->transform().position().z; }
  // One active group is enough. A section counts as empty only when all its groups are switched
  // off.
  static bool showsCoins(const GameObject& section) {
    for (const auto& g : section.find("Coins")->children())
      if (g->activeSelf()) return true;
    return false;
  }

  CloudSaveService cloud;
  Engine engine;
  std::vector<std::unique_ptr<GameObject>> templates;
};

TEST_F(Spawner, CreationFillsEachPoolWithOneInactiveCopyPerTemplate) {
  addTemplates(10);
  ObstacleSpawner& s = make();
  for (int k = 1; k <= 5; ++k) {
    ASSERT_EQ(s.pool(k).size(), 3u) << "stage " << k;
    for (const auto& c : s.pool(k)) {
      EXPECT_FALSE(c->activeSelf());
      EXPECT_EQ(stageOf(*c), k);
      // "(Clone)" is seven characters long, and its presence shows that the pool holds copies and
      // not the templates themselves.
      EXPECT_EQ(c->name().substr(c->name().size() - 7), "(Clone)");
    }
  }
  EXPECT_EQ(ObstacleSpawner::obstacleSpawner.get(), &s);
}

TEST_F(Spawner, TheZoneOfTheSpawnPointChoosesThePool) {
  addTemplates(10);
  ObstacleSpawner& s = make();
  // The values come in pairs around each boundary: a zone includes its lower bound, so 222.39 is
  // still stage 1 and 222.4 is already stage 2.
  const std::pair<float, int> zones[] = {{0, 1},       {222.39f, 1}, {222.4f, 2},   {516.06f, 2}, {516.07f, 3},
                                         {869.79f, 3}, {869.8f, 4},  {1278.39f, 4}, {1278.4f, 5}, {5000, 5}};
  for (const auto& [z, stage] : zones) {
    EXPECT_EQ(s.stageAt(z), stage) << "z " << z;
    // The used lists have to start empty in each round, since the check below looks only at their
    // first entries.
    s.RepopulatePoolHalloween();
    s.pointToSpawn->transform().setPosition({0, 0, z});
    s.checkPlayerPositionAndSpawnRelatively();
    // The first section placed stands at z and comes from that zone's pool.
    int first = 0;
    // Comparing positions matters near a boundary: from 222.39 the first section carries the point
    // to 232.39, and a stage 2 section follows in the same call. Only the one standing at z itself
    // was chosen by the zone under test.
    for (int k = 5; k >= 1; --k)
      if (!s.used(k).empty() && s.used(k).front()->transform().position().z == z) first = k;
    EXPECT_EQ(first, stage) << "z " << z;
    engine.frame(1.0 / 60);
  }
}

TEST_F(Spawner, APlacementCarryingTheSpawnPointOverABoundaryIsFollowedInTheSameCall) {
  addTemplates(15);
  // A section from 215 to 230 crosses the boundary at 222.4. The call goes on with a stage 2
  // section at 230, which moves the point to 245.
  ObstacleSpawner& s = make(215);
  s.checkPlayerPositionAndSpawnRelatively();
  ASSERT_EQ(s.spawnedObjects1.size(), 1u);
  ASSERT_EQ(s.spawnedObjects2.size(), 1u);
  EXPECT_FLOAT_EQ(s.spawnedObjects1[0]->transform().position().z, 215);
  EXPECT_FLOAT_EQ(s.spawnedObjects2[0]->transform().position().z, 230);
  EXPECT_FLOAT_EQ(pointZ(s), 245);
  EXPECT_EQ(s.obstaclesInScene, 2);
  EXPECT_EQ(s.pool(2).size(), 2u);
  EXPECT_TRUE(s.spawnedObjects2[0]->activeSelf());
}

TEST_F(Spawner, TheSpawnPointStaysOnTheTunnelAxis) {
  addTemplates(10);
  // The ends are moved aside before make copies the templates. If the point followed them in x and
  // y, each section would shift the tunnel further off its axis.
  for (auto& t : templates) t->find("End")->transform().setLocalPosition({1.5f, -2, 10});
  ObstacleSpawner& s = make();
  s.checkPlayerPositionAndSpawnRelatively();
  EXPECT_EQ(s.pointToSpawn->transform().position(), Vec3(0, 0, 10));
}

TEST_F(Spawner, AtMostElevenSectionsStandAheadUntilOneIsRetired) {
  // Fourteen copies per stage are more than the twelve placements made here, so it is the cap that
  // stops the spawning and not an empty pool.
  addTemplates(10, 14);
  ObstacleSpawner& s = make(0, false, 14);
  for (int i = 0; i < 20; ++i) s.checkPlayerPositionAndSpawnRelatively();
  EXPECT_EQ(s.obstaclesInScene, 11);
  EXPECT_FLOAT_EQ(pointZ(s), 110);
  s.obstaclesInScene -= 1;  // a passed section is retired
  // Two calls follow but only one place is free, so the point moves by a single length, from 110
  // to 120.
  s.checkPlayerPositionAndSpawnRelatively();
  s.checkPlayerPositionAndSpawnRelatively();
  EXPECT_EQ(s.obstaclesInScene, 11);
  EXPECT_FLOAT_EQ(pointZ(s), 120);
}

TEST_F(Spawner, StartPlacesNowAndAgainOneAndAHalfSecondsLater) {
  addTemplates(10);
  ObstacleSpawner& s = make(0, true);
  engine.frame(1.0 / 60);  // start
  EXPECT_EQ(s.obstaclesInScene, 1);
  EXPECT_EQ(s.initialStage3Obstacles.size(), 3u);
  // Together with the start frame this makes 81 frames, or 1.35 s, still short of the second
  // placement. The next 20 bring it to about 1.68 s, just past it.
  for (int i = 0; i < 80; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(s.obstaclesInScene, 1);
  for (int i = 0; i < 20; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(s.obstaclesInScene, 2);
}

TEST_F(Spawner, TheFirstGameBeginsWithFourEmptySections) {
  CloudVariables::movementTutorial.set(false);
  // Six copies cover the six calls, and at length 10 they end at z = 60, well inside stage 1, so
  // all of them land in one list.
  addTemplates(10, 6);
  ObstacleSpawner& s = make(0, false, 6);
  for (int i = 0; i < 6; ++i) s.checkPlayerPositionAndSpawnRelatively();
  ASSERT_EQ(s.spawnedObjects1.size(), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(showsCoins(*s.spawnedObjects1[static_cast<size_t>(i)]), i >= 4) << "section " << i + 1;
  // The tutorial is marked as seen once its empty sections are placed, and that change is waiting
  // to be saved to the cloud.
  EXPECT_TRUE(CloudVariables::movementTutorial.get());
  EXPECT_TRUE(cloud.savePending());
}

TEST_F(Spawner, AFreshTunnelNeverOpensWithAChestOrAQuestFish) {
  // With both tutorials done, fish come by the ordinary odds. Without the first there would be
  // none at all, and without the second every roll would give one.
  PrefKeys::coinsTutorial.set(1);
  PrefKeys::skinTutorial.set(1);
  addTemplates(30);
  ObstacleSpawner& s = make();
  engine.frame(1.0 / 60);  // start
  s.commonSkins = {1};
  s.uncommonSkins = {2};
  s.rareSkins = {3};
  s.epicSkins = {4};
  s.legendarySkins = {5};
  int laterChests = 0, laterFish = 0;
  // Chests and fish are rare, so many runs are needed before their absence from the first section
  // means something.
  for (int run = 0; run < 250; ++run) {
    s.restartObstacles();
    s.RepopulatePool();  // places the first section of a fresh tunnel
    for (int i = 0; i < 3; ++i) s.checkPlayerPositionAndSpawnRelatively();
    ASSERT_GE(s.spawnedObjects1.size(), 2u);
    const GameObject& first = *s.spawnedObjects1[0];
    EXPECT_FALSE(first.find("chestOfCoins")->activeSelf()) << "run " << run;
    // The two children are the coin groups. A fish is added beside the group it replaces, which is
    // only hidden, so a third child would give it away.
    EXPECT_EQ(first.find("Coins")->childCount(), 2) << "a quest fish joined the first section in run " << run;
    for (size_t i = 1; i < s.spawnedObjects1.size(); ++i) {
      laterChests += s.spawnedObjects1[i]->find("chestOfCoins")->activeSelf();
      laterFish += s.spawnedObjects1[i]->find("Coins")->childCount() > 2;
    }
    engine.frame(1.0 / 60);
  }
  // The later sections show chests and fish at their usual odds, so the rule above is not luck.
  EXPECT_GT(laterChests, 0);
  EXPECT_GT(laterFish, 0);
}

TEST_F(Spawner, OnlyTheLastStageIsRefilledAndItsPoolStaysBounded) {
  addTemplates(10);
  // 2000 lies beyond the last boundary at 1278.4, so each placement draws on stage 5.
  ObstacleSpawner& s = make(2000);
  for (int i = 0; i < 40; ++i) {
    s.checkPlayerPositionAndSpawnRelatively();
    // Clearing the count keeps the cap of eleven from stopping the forty placements.
    s.obstaclesInScene = 0;
    // Sections behind the fish are deactivated as they are passed.
    for (const auto& g : engine.activeScene().roots())
      if (g->name().starts_with("s5_") && g->transform().position().z < pointZ(s) - 30) g->setActive(false);
    engine.frame(1.0 / 60);
    ASSERT_LE(s.pool(5).size(), 3u) << "placement " << i;
  }
  int standing = 0;
  for (const auto& g : engine.activeScene().roots())
    if (g->name().starts_with("s5_")) ++standing;
  // The pool, the sections ahead and the passed ones awaiting the next refill.
  EXPECT_LE(standing, 3 + 4 + 3) << "passed stage-5 sections are destroyed once replaced";
  // 2000 plus forty sections of 10: not one placement was skipped for want of a copy.
  EXPECT_FLOAT_EQ(pointZ(s), 2400);
}

TEST_F(Spawner, AnEmptyPoolOfAnEarlierStageSkipsThePlacement) {
  // With one copy per stage, the second placement, at z = 10, is still in stage 1 and finds its
  // pool empty.
  addTemplates(10, 1);
  ObstacleSpawner& s = make(0, false, 1);
  s.checkPlayerPositionAndSpawnRelatively();
  // Capturing starts after the placement that succeeds, so the message can only come from the
  // skipped one.
  testing::LogCapture log;
  s.checkPlayerPositionAndSpawnRelatively();
  EXPECT_EQ(s.obstaclesInScene, 1);
  // The point stays where the first section ended; moving it on without a section would leave a
  // gap in the tunnel.
  EXPECT_FLOAT_EQ(pointZ(s), 10);
  EXPECT_TRUE(log.any("[spawner]"));
  EXPECT_TRUE(s.pool(5).size() == 1u) << "the stage-5 pool is not touched by an earlier stage";
}

TEST_F(Spawner, RepopulatePoolStartsAFreshTunnel) {
  addTemplates(10);
  ObstacleSpawner& s = make(5);
  for (int i = 0; i < 3; ++i) s.checkPlayerPositionAndSpawnRelatively();
  // The handles are copied because RepopulatePool replaces the list, and the old sections could
  // not be followed otherwise.
  std::vector<Handle<GameObject>> old = s.spawnedObjects1;
  s.RepopulatePool();
  EXPECT_EQ(s.obstaclesInScene, 1);
  EXPECT_EQ(s.spawnedObjects1.size(), 1u);
  // The point had reached 35 after three sections, so standing at 5 shows that the tunnel begins
  // again from its original start.
  EXPECT_FLOAT_EQ(s.spawnedObjects1[0]->transform().position().z, 5);
  EXPECT_EQ(s.pool(1).size(), 2u);
  engine.frame(1.0 / 60);
  for (const auto& h : old) EXPECT_FALSE(h) << "used sections are destroyed";
  // With the frame above this is 96 frames, or 1.6 s, so the delayed second placement that follows
  // a fresh start has taken place.
  for (int i = 0; i < 95; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(s.obstaclesInScene, 2);
}

TEST_F(Spawner, AFreshEndlessTunnelStartsAheadOfThePointAndMapsAtIt) {
  addTemplates(10);
  std::vector<std::unique_ptr<GameObject>> made;
  made.push_back(std::make_unique<GameObject>("map0"));
  const MapLibrary maps = MapLibrary::of(std::move(made));
  ObstacleSpawner& s = make(5);
  // The lead applies to endless sections only: they begin at 5 + 8 = 13, while a map stands at 5.
  s.firstSectionAhead = 8;
  s.campaignMaps = &maps;
  s.RepopulatePool();
  ASSERT_EQ(s.spawnedObjects1.size(), 1u);
  EXPECT_FLOAT_EQ(s.spawnedObjects1[0]->transform().position().z, 13);
  s.SpawnCampaign(0);
  ASSERT_TRUE(s.spawnedCampaignMap);
  EXPECT_FLOAT_EQ(s.spawnedCampaignMap->transform().position().z, 5);
  // Returning from a map must give 13 again. A lead added to the spawn point for good would push
  // this section further out.
  s.RepopulatePool();
  ASSERT_EQ(s.spawnedObjects1.size(), 1u);
  EXPECT_FLOAT_EQ(s.spawnedObjects1[0]->transform().position().z, 13);
}

TEST_F(Spawner, MapsArePlacedWholeAtTheSpawnPointAndRemovedByTheMenu) {
  addTemplates(10);
  std::vector<std::unique_ptr<GameObject>> made;
  made.push_back(std::make_unique<GameObject>("map0"));
  made.push_back(std::make_unique<GameObject>("map1"));
  // The quarter turn makes the copy's forward axis point along +x, which shows that placing a map
  // keeps the rotation it came with.
  made[1]->transform().setEulerAngles({0, 90, 0});
  const MapLibrary maps = MapLibrary::of(std::move(made));
  ObstacleSpawner& s = make(12);
  s.campaignMaps = &maps;
  // A section is placed first so that there is something for the map to clear away.
  s.checkPlayerPositionAndSpawnRelatively();
  s.SpawnCampaign(1);
  EXPECT_EQ(s.obstaclesInScene, 0);
  EXPECT_TRUE(s.spawnedObjects1.empty());
  ASSERT_TRUE(s.spawnedCampaignMap);
  EXPECT_EQ(s.spawnedCampaignMap->name(), "map1(Clone)");
  EXPECT_EQ(s.spawnedCampaignMap->transform().position(), Vec3(0, 0, 12));
  EXPECT_NEAR(s.spawnedCampaignMap->transform().forward().x, 1, 1e-5);
  engine.frame(1.0 / 60);
  EXPECT_EQ(s.obstaclesInScene, 0) << "no section follows a map";
  {
    Handle<GameObject> before = s.spawnedCampaignMap;
    // This section makes the count 1, so a bad number that cleared the tunnel before being refused
    // would show up below.
    s.checkPlayerPositionAndSpawnRelatively();
    testing::LogCapture log;
    s.SpawnCampaign(7);
    s.SpawnHalloween(-1);
    EXPECT_TRUE(log.any("[spawner] there is no campaign map 7"));
    EXPECT_EQ(s.spawnedCampaignMap, before) << "a bad map number changes nothing";
    EXPECT_EQ(s.obstaclesInScene, 1);
  }
  s.SpawnCampaign(0);
  Handle<GameObject> placed = s.spawnedCampaignMap;
  // The call removes the placed map whichever kind it is; here it is a campaign map.
  s.DestroyCurrentHalloweenMap();
  engine.frame(1.0 / 60);
  EXPECT_FALSE(placed);
}

TEST_F(Spawner, AMapGetsItsMeshesWhenPlacedAndTheyGoWhenNoCopyShowsThem) {
  addTemplates(10);
  std::vector<std::unique_ptr<GameObject>> made;
  made.push_back(std::make_unique<GameObject>("map0"));
  made.push_back(std::make_unique<GameObject>("map1"));
  // The two maps use different shapes, so the library's byte total tells whose mesh it still
  // holds.
  auto& rock = made[0]->createChild("Rock").addComponent<ProceduralMesh>();
  rock.kind = "rock";
  rock.params = {{"size", 1.5f}};
  made[1]->createChild("Coral").addComponent<ProceduralMesh>().kind = "coral";
  const MapLibrary maps = MapLibrary::of(std::move(made));
  const GameObject& map0 = *maps.map(0);
  ArtLibrary art;
  ObstacleSpawner& s = make(12);
  s.campaignMaps = &maps;
  s.art = &art;

  s.SpawnCampaign(0);
  ASSERT_TRUE(s.spawnedCampaignMap);
  EXPECT_TRUE(s.spawnedCampaignMap->find("Rock")->getComponent<MeshRenderer>()) << "the placed copy is dressed";
  EXPECT_FALSE(map0.find("Rock")->getComponent<MeshRenderer>()) << "the map itself stays bare";
  const std::size_t rockBytes = art.bytes();
  EXPECT_GT(rockBytes, 0u);

  s.SpawnCampaign(1);
  engine.frame(1.0 / 60);  // the first map's copy is gone now
  // Meshes are let go during a placement, but the first map's copy is only gone after a frame. The
  // earlier call therefore still found the rock in use, and it takes this second one to release
  // it.
  s.SpawnCampaign(1);
  engine.frame(1.0 / 60);
  const auto* coral = s.spawnedCampaignMap->find("Coral")->getComponent<MeshRenderer>();
  ASSERT_TRUE(coral);
  EXPECT_EQ(art.bytes(), coral->mesh()->bytes()) << "the rock nothing shows any more was let go";
}

TEST_F(Spawner, ASectionGetsItsMeshesWhenPlacedAndItsTwinsInThePoolStayBare) {
  addTemplates(10);
  // Every section of stage one carries a rock.
  for (int i = 0; i < 3; ++i) {
    auto& rock = templates[static_cast<size_t>(i)]->createChild("Rock").addComponent<ProceduralMesh>();
    rock.kind = "rock";
    // Sizes 1, 2 and 3 give three different shapes, so a total equal to one mesh proves that the
    // other two were not made.
    rock.params = {{"size", 1.0f + static_cast<float>(i)}};
  }
  ArtLibrary art;
  ObstacleSpawner& s = make(0);
  s.art = &art;
  // The pools were first filled before the art library was set. Filling again with it in place
  // makes the zero below say something about the filling itself.
  s.PopulatePool(false, false);
  EXPECT_EQ(art.bytes(), 0u) << "a section waiting in the pool holds no mesh";
  s.checkPlayerPositionAndSpawnRelatively();
  ASSERT_EQ(s.spawnedObjects1.size(), 1u);
  const GameObject& placed = *s.spawnedObjects1[0];
  const auto* renderer = placed.find("Rock")->getComponent<MeshRenderer>();
  ASSERT_TRUE(renderer) << "the placed copy is dressed";
  EXPECT_EQ(art.bytes(), renderer->mesh()->bytes()) << "only its own shape is made";
  for (const auto& waiting : s.pool(1)) EXPECT_FALSE(waiting->find("Rock")->getComponent<MeshRenderer>());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(templates[static_cast<size_t>(i)]->find("Rock")->getComponent<MeshRenderer>());

  // The run starts again: the sections gone by are destroyed, and the next one placed after that
  // lets their shapes go.
  s.RepopulatePool();
  engine.frame(1.0 / 60);
  s.checkPlayerPositionAndSpawnRelatively();
  std::set<const Mesh*> shown;
  std::size_t bytes = 0;
  // Entries are handles that may have gone empty, so each is tested before use. Shapes can be
  // shared between sections, and the set makes each mesh count once, as the library holds it once.
  for (const auto& section : s.used(1))
    if (const GameObject* rock = section ? section->find("Rock") : nullptr)
      if (const Mesh* m = rock->getComponent<MeshRenderer>()->mesh().get(); shown.insert(m).second) bytes += m->bytes();
  // Without this, an empty tunnel and an empty library would agree at zero bytes and pass.
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(art.bytes(), bytes) << "only the shapes of the sections in the tunnel are held";
}

// ---- quest fish ----

class QuestFish : public Spawner {
 protected:
  // The base set-up has to come first, since it registers the cloud variables and clears the
  // static handle before the spawner is made.
  void SetUp() override {
    Spawner::SetUp();
    addTemplates(10);
    s = &make();
    // Two skins share the common rarity so that the choice within one rarity is exercised too;
    // roll counts both as rarity 1.
    s->commonSkins = {1, 6};
    s->uncommonSkins = {2};
    s->rareSkins = {3};
    s->epicSkins = {4};
    s->legendarySkins = {5};
    // A fixed seed makes the counts in the odds tests the same on every run.
    s->random_.reseed(1234);
    effect.createChild("Sparkle");
    s->commonEffect = effect;
    collider.setTag("fish");
    s->fishCollider = collider;
    // The coin group gets a parent because the fish has to be placed under that same parent.
    GameObject& holder = engine.createObject("Section");
    coin = &engine.createObject("CoinGroup", &holder);
    coin->transform().setPosition({0.5f, 1, 40});
  }

  // Rolls n times, each from a clean slate; counts the rarity of each fish by its skin.
  std::map<int, int> roll(int n, bool campaign) {
    std::map<int, int> byRarity;
    const std::map<int, int> rarityOfSkin = {{1, 1}, {6, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    for (int i = 0; i < n; ++i) {
      // A placed fish sets the flag and hides the coin group, and a set flag blocks further fish,
      // so both are put back before each roll.
      s->spawnedFish = false;
      coin->setActive(true);
      campaign ? s->SpawnFishCampaign(*coin) : s->SpawnFish(*coin);
      if (!s->spawnedFish) {
        ++byRarity[0];
        continue;
      }
      // A fish is named after its skin number. Looking it up with at makes an unlisted skin throw
      // instead of being counted silently.
      ++byRarity[rarityOfSkin.at(std::stoi(s->spawnedFishObject->name()))];
      // Each fish is destroyed and a frame run, so thousands of rolls don't pile up objects in the
      // scene.
      engine.destroy(*s->spawnedFishObject);
      engine.frame(1.0 / 60);
    }
    return byRarity;
  }

  // Both this pointer and coin refer to objects owned by the engine, so they need no release. The
  // effect and the collider belong to the fixture, and the spawner copies them.
  ObstacleSpawner* s = nullptr;
  GameObject effect{"CommonEffect"};
  GameObject collider{"FishCollider"};
  GameObject* coin = nullptr;
};

TEST_F(QuestFish, EndlessOddsFollowTheWeights) {
  PrefKeys::coinsTutorial.set(1);
  PrefKeys::skinTutorial.set(1);
  const int n = 40000;
  auto counts = roll(n, false);
  // {rarity, chance in a thousand}
  const std::pair<int, double> table[] = {{1, 30}, {2, 10}, {3, 5}, {4, 2}, {5, 1}, {0, 952}};
  for (const auto& [rarity, perMille] : table) {
    // The spread of a count of n independent rolls. For rarity 1 that is 1200 expected with a
    // sigma of about 34, so counts within about 137 pass; for rarity 5 it is 40, give or take
    // about 26.
    const double p = perMille / 1000, expected = n * p, sigma = std::sqrt(n * p * (1 - p));
    EXPECT_NEAR(counts[rarity], expected, 4 * sigma + 1) << "rarity " << rarity;
  }
}

TEST_F(QuestFish, UntilTheSkinTutorialIsSeenTheFishOpensIt) {
  // The unseen case runs first because the setting is only ever switched on here. The second pass
  // must give a fish without the trigger.
  for (const bool seen : {false, true}) {
    if (seen) PrefKeys::skinTutorial.set(1);
    s->spawnedFish = false;
    coin->setActive(true);
    s->SpawnFishCampaign(*coin);
    ASSERT_TRUE(s->spawnedFish);
    const CheckIfCloseTutorial* trigger = s->spawnedFishObject->getComponent<CheckIfCloseTutorial>();
    EXPECT_EQ(trigger != nullptr, !seen);
    if (trigger) {
      EXPECT_TRUE(trigger->skin);
      EXPECT_FALSE(trigger->coins || trigger->chest || trigger->shark || trigger->octopus);
    }
    engine.destroy(*s->spawnedFishObject);
    engine.frame(1.0 / 60);
  }
}

TEST_F(QuestFish, CampaignOddsAlwaysGiveAFish) {
  PrefKeys::skinTutorial.set(1);
  const int n = 4800;
  auto counts = roll(n, true);
  const std::pair<int, double> table[] = {{1, 30}, {2, 10}, {3, 5}, {4, 2}, {5, 1}};
  EXPECT_EQ(counts[0], 0);
  for (const auto& [rarity, weight] : table) {
    // The same weights as in endless play, but shared out over their sum of 48 because no roll
    // stays empty. Rarity 1 is expected 4800 * 30 / 48 = 3000 times and rarity 5 is expected 100
    // times.
    const double p = weight / 48, expected = n * p, sigma = std::sqrt(n * p * (1 - p));
    EXPECT_NEAR(counts[rarity], expected, 4 * sigma + 1) << "rarity " << rarity;
  }
}

TEST_F(QuestFish, TutorialsDecideWhetherAndWhichFishComes) {
  // Before the coin tutorial: none in endless play.
  EXPECT_EQ(roll(300, false)[0], 300);
  // Before the skin tutorial: every roll gives a common fish.
  PrefKeys::coinsTutorial.set(1);
  EXPECT_EQ(roll(50, false)[1], 50);
  EXPECT_EQ(roll(50, true)[1], 50);
}

TEST_F(QuestFish, TheFishTakesTheCoinGroupsPlaceOncePerRun) {
  // The skin tutorial is left unseen, which makes the roll certain to give a common fish, so the
  // test doesn't depend on chance.
  PrefKeys::coinsTutorial.set(1);
  s->SpawnFish(*coin);
  ASSERT_TRUE(s->spawnedFish);
  GameObject& fish = *s->spawnedFishObject;
  EXPECT_TRUE(fish.compareTag("fish"));
  EXPECT_TRUE(fish.name() == "1" || fish.name() == "6");
  EXPECT_EQ(fish.parent(), coin->parent());
  EXPECT_EQ(fish.transform().position(), Vec3(0.5f, 1, 40));
  EXPECT_FALSE(coin->activeSelf());
  ASSERT_EQ(fish.childCount(), 2);
  EXPECT_EQ(fish.child(0).name(), "CommonEffect(Clone)");
  // The effect sits 0.8 further along z than the fish at 40.
  EXPECT_EQ(fish.child(0).transform().position(), Vec3(0.5f, 1, 40.8f));
  EXPECT_EQ(fish.child(1).name(), "FishCollider(Clone)");
  EXPECT_TRUE(fish.child(1).compareTag("fish"));

  GameObject& other = engine.createObject("OtherGroup");
  // The fish of this run already exists, so both calls must leave the second group showing.
  s->SpawnFish(other);
  s->SpawnFishCampaign(other);
  EXPECT_TRUE(other.activeSelf()) << "one quest fish per run";
  // A restart ends the run: the fish is destroyed with the frame and the flag is cleared, so the
  // next run can have its own.
  s->restartObstacles();
  engine.frame(1.0 / 60);
  EXPECT_FALSE(s->spawnedFishObject);
  EXPECT_FALSE(s->spawnedFish);
}

}  // namespace
}  // namespace marevo
