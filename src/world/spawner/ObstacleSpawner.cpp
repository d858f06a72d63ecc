// Section placement, pools, whole maps and the quest fish.
#include "world/spawner/ObstacleSpawner.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "run/CheckIfCloseTutorial.h"
#include "store/SetSkins.h"
#include "world/art/ArtLibrary.h"
#include "world/collectibles/CoinSpawn.h"
#include "world/spawner/ObstacleStartEnd.h"

namespace marevo {

namespace {

constexpr size_t kCopySuffix = 7;  // "(Clone)"

// Matches by name, ignoring the copy's last seven characters: "reef(Clone)" has 11, so its first 4
// are compared with "reef". A placed section must therefore keep the name it was created with, or
// the refill finds no template for it.
bool copyOf(const GameObject& copy, const GameObject& tpl) {
  const std::string& n = copy.name();
  return n.size() >= kCopySuffix && n.compare(0, n.size() - kCopySuffix, tpl.name()) == 0 &&
         n.size() - kCopySuffix == tpl.name().size();
}

void prune(ObstacleSpawner::Sections& list) {
  std::erase_if(list, [](const Handle<GameObject>& h) { return !h; });
}

}  // namespace

// Returns the member list itself, so assigning to the result changes it. Stages outside 1-5 are
// clamped: 0 gives stage 1 and 9 gives stage 5. The three accessors below work the same way.
ObstacleSpawner::Sections& ObstacleSpawner::templates(int stage) {
  Sections* t[] = {&stage1obstacles, &stage2obstacles, &stage3obstacles, &stage4obstacles, &stage5obstacles};
  return *t[std::clamp(stage, 1, 5) - 1];
}
ObstacleSpawner::Sections& ObstacleSpawner::pool(int stage) {
  Sections* t[] = {&stage1obstaclesScene, &stage2obstaclesScene, &stage3obstaclesScene, &stage4obstaclesScene,
                   &stage5obstaclesScene};
  return *t[std::clamp(stage, 1, 5) - 1];
}
ObstacleSpawner::Sections& ObstacleSpawner::initial(int stage) {
  Sections* t[] = {&initialStage1Obstacles, &initialStage2Obstacles, &initialStage3Obstacles, &initialStage4Obstacles,
                   &initialStage5Obstacles};
  return *t[std::clamp(stage, 1, 5) - 1];
}
ObstacleSpawner::Sections& ObstacleSpawner::used(int stage) {
  Sections* t[] = {&spawnedObjects1, &spawnedObjects2, &spawnedObjects3, &spawnedObjects4, &spawnedObjects5};
  return *t[std::clamp(stage, 1, 5) - 1];
}

void ObstacleSpawner::awake() {
  if (!registerInstance(obstacleSpawner, *this)) return;
  // Saved before anything moves the point; later resets return to this position.
  if (pointToSpawn) pointToSpawnOriginalPosition = pointToSpawn->transform().position();
  PopulatePool(false, false);
}

void ObstacleSpawner::start() {
  if (const SetSkins* store = SetSkins::setSkins.get()) {
    commonSkins = store->commonSkins;
    uncommonSkins = store->uncommonSkins;
    rareSkins = store->rareSkins;
    epicSkins = store->epicSkins;
    legendarySkins = store->legendarySkins;
  }
  // Copied even when placement waits, so restartObstacles never empties the template lists.
  for (int k = 1; k <= 5; ++k) initial(k) = templates(k);
  if (!spawn) return;
  PointToSpawnAhead();
  checkPlayerPositionAndSpawnRelatively();
  SpawnAfterSomeTime();
}

// Each zone begins a little before its stage distance. With the defaults stage 2 starts at 242.4 -
// 20 = 222.4, so z = 230 already gives 2, and stage 5 starts at 1278.4. The distances must rise
// from stage to stage for the tests to work in this order.
int ObstacleSpawner::stageAt(float z) const {
  if (z < stage2distance - 20) return 1;
  if (z < stage3distance - 25) return 2;
  if (z < stage4distance - 30) return 3;
  if (z < stage5distance - 40) return 4;
  return 5;
}

void ObstacleSpawner::checkPlayerPositionAndSpawnRelatively() {
  if (!pointToSpawn) {
    spdlog::warn("[spawner] no pointToSpawn set; no section placed");
    return;
  }
  // Each stage's test reads the spawn point again, so a placement that carries it over a zone
  // boundary is followed by one from the next zone in the same call.
  for (int k = 1; k <= 5; ++k) {
    // For example, a 40-unit section placed at z = 200 moves the point to 240, past 222.4, so
    // stage 2 places one too if the section limit allows.
    if (stageAt(pointToSpawn->transform().position().z) == k) SpawnObstacle(pool(k), initial(k), used(k));
  }
}

void ObstacleSpawner::SpawnAfterSomeTime() {
  invoke("checkPlayerPositionAndSpawnRelatively", 1.5f, &ObstacleSpawner::checkPlayerPositionAndSpawnRelatively);
}

// Takes a random section out of the pool, places it at the spawn point and moves the point to its
// end. The section goes from the pool to the used list, so it cannot be drawn again; a refill
// makes a new copy from its template.
void ObstacleSpawner::SpawnObstacle(Sections& obstacles, Sections& /*initialObstacles*/, Sections& spawnedObjects) {
  if (obstaclesInScene >= kMaxSectionsAhead) return;
  spdlog::debug("[spawner] Obstacles in scene {}", obstaclesInScene);
  // Must come before the empty test and the draw, because the drawn handle is dereferenced without
  // a check.
  prune(obstacles);
  // The pool is recognised by its address. The refill adds to this same list, so the second empty
  // test sees the new copies.
  if (obstacles.empty() && &obstacles == &stage5obstaclesScene) {
    PopulatePool(true, true);
    spdlog::debug("[spawner] Obstacles count zero!");
  }
  spdlog::debug("[spawner] pool holds {}", obstacles.size());
  if (obstacles.empty()) {
    // Only the last stage is refilled during a run; the others must hold enough sections.
    spdlog::warn("[spawner] the pool of this stage is empty; no section placed");
    return;
  }
  if (!pointToSpawn) return;

  randomNumber = Random::Range(0, static_cast<int>(obstacles.size()));
  // Refers to the object and not to the list entry, so it stays valid after the erase below.
  GameObject& section = *obstacles[static_cast<size_t>(randomNumber)];
  dress(section);
  // Meshes and position are set while the pooled copy is still inactive, so it does not appear
  // undressed or in the wrong place.
  section.transform().setPosition(pointToSpawn->transform().position());
  section.setActive(true);  // its CoinSpawn chooses what it shows now
  // The handle is copied before the erase, which shifts another section into this index or leaves
  // none there.
  spawnedObjects.push_back(obstacles[static_cast<size_t>(randomNumber)]);
  obstacles.erase(obstacles.begin() + randomNumber);

  Transform& point = pointToSpawn->transform();
  auto* ends = section.getComponent<ObstacleStartEnd>();
  if (ends && ends->ending) {
    // The marker's world position is right only because the section has already been moved into
    // place.
    point.setPosition(ends->ending->transform().position());
  } else {
    spdlog::warn("[spawner] section '{}' has no ending marker; the next one starts where it does", section.name());
  }
  const Vec3 p = point.position();
  // Keeps the point on the tunnel's axis: an ending marker at (0.5, -1, 300) leaves it at (0, 0,
  // 300), so sideways offsets do not add up from section to section.
  point.setPosition({0, 0, p.z});

  auto* coinSpawn = section.getComponentInChildren<CoinSpawn>(true);
  // The first section after a reset offers no quest fish; in later ones only the first coin of the
  // list can be replaced by it.
  if (coinSpawn && !coinSpawn->coins.empty() && obstaclesInScene != 0) {
    if (GameObject* first = coinSpawn->coins.front().get()) SpawnFish(*first);
  }
  if (obstaclesInScene == 0 && coinSpawn && coinSpawn->chest) coinSpawn->chest->setActive(false);
  // The counter is still the number placed before this one, so this is the fourth or fifth
  // section. The flag test keeps the save from being repeated.
  if ((obstaclesInScene == 3 || obstaclesInScene == 4) && !CloudVariables::movementTutorial.get()) {
    CloudVariables::movementTutorial.set(true);
    CloudVariables::Save();
  }
  obstaclesInScene += 1;
}

// Works in three ways. (false, false) adds one inactive copy of each template to its pool; (true,
// false) adds a copy for each used section in every stage and leaves the used lists to the caller;
// (true, true) does so for stage 5 alone, during a run, and clears its used list itself.
void ObstacleSpawner::PopulatePool(bool repopulating, bool stage5) {
  Engine& engine = Engine::current();
  for (int k = stage5 ? 5 : 1; k <= 5; ++k) {
    Sections& list = templates(k);
    Sections& into = pool(k);
    Sections& done = used(k);
    // Dead handles must go first, since the matching below dereferences each one.
    prune(done);
    for (const auto& th : list) {
      const GameObject* tpl = th.get();
      if (!tpl) continue;
      if (!repopulating) {
        GameObject& copy = engine.instantiate(*tpl);
        into.emplace_back(copy);
        copy.setActive(false);
        continue;
      }
      // One new copy per used section of this template. Names should differ within a stage,
      // because a section is copied for each template whose name it matches.
      for (const auto& s : done) {
        if (!copyOf(*s, *tpl)) continue;
        GameObject& copy = engine.instantiate(*tpl);
        into.emplace_back(copy);
        copy.setActive(false);
      }
    }
    if (repopulating && stage5) {
      // The used sections are now replaced one for one: forget them, so the next refill does not
      // copy them again; passed ones go now, those still ahead of the fish once they are passed.
      for (auto& s : replacedStage5_)
        if (s && !s->activeSelf()) engine.destroy(*s);
      // Has to run before the next line, whose test dereferences each handle.
      prune(replacedStage5_);
      // An object just marked for destruction can still have a live handle; dropping it here keeps
      // it from being destroyed again at the next refill.
      std::erase_if(replacedStage5_, [](const Handle<GameObject>& s) { return s->destroyPending(); });
      for (auto& s : done) {
        // An active section may still be in the tunnel, so it is kept aside until a later refill
        // finds it inactive or destroyUsedSections clears everything.
        if (s->activeSelf())
          replacedStage5_.push_back(s);
        else
          engine.destroy(*s);
      }
      done.clear();
    }
  }
}

// Empties the used lists, which are the only record of what a refill must replace, so call it
// after PopulatePool(true, false).
void ObstacleSpawner::destroyUsedSections() {
  Engine& engine = Engine::current();
  for (int k = 1; k <= 5; ++k) {
    for (auto& s : used(k))
      if (s) engine.destroy(*s);
    used(k).clear();
  }
  for (auto& s : replacedStage5_)
    if (s) engine.destroy(*s);
  replacedStage5_.clear();
}

void ObstacleSpawner::ResetPointToSpawn() {
  if (pointToSpawn) pointToSpawn->transform().setPosition(pointToSpawnOriginalPosition);
}

void ObstacleSpawner::PointToSpawnAhead() {
  if (pointToSpawn) pointToSpawn->transform().setPosition(pointToSpawnOriginalPosition + Vec3(0, 0, firstSectionAhead));
}

// Starts a fresh endless tunnel. The counter is zeroed first, or a full tunnel would stop the
// placement at the end, and the refill reads the used sections before they are destroyed.
void ObstacleSpawner::RepopulatePool() {
  obstaclesInScene = 0;
  PointToSpawnAhead();
  PopulatePool(true, false);
  destroyUsedSections();
  checkPlayerPositionAndSpawnRelatively();
  SpawnAfterSomeTime();
}

// Clears the tunnel for a whole map: unlike RepopulatePool it places nothing and puts the point
// back at its original position, without firstSectionAhead.
void ObstacleSpawner::RepopulatePoolHalloween() {
  if (obstacleSpawner) obstacleSpawner->spawnedFish = false;
  // Drops a placement still waiting on its delay, which would otherwise put an endless section
  // into the map.
  cancelInvoke();
  obstaclesInScene = 0;
  ResetPointToSpawn();
  PopulatePool(true, false);
  destroyUsedSections();
}

void ObstacleSpawner::restartObstacles() {
  spawnedFish = false;
  if (spawnedFishObject) Engine::current().destroy(*spawnedFishObject);
  spawnedFishObject.reset();
  // Needs start() to have run, as the copies are taken there.
  for (int k = 1; k <= 5; ++k) templates(k) = initial(k);
}

// No library counts as zero maps, so it ends in the same warning as a bad index or a map that
// could not be built.
const GameObject* ObstacleSpawner::mapOf(const MapLibrary* maps, int index, const char* what) const {
  const int count = maps ? maps->count() : 0;
  if (index >= 0 && index < count)
    if (const GameObject* tpl = maps->map(index)) return tpl;
  spdlog::warn("[spawner] there is no {} map {} (of {}); the tunnel is left as it is", what, index, count);
  return nullptr;
}

void ObstacleSpawner::dress(GameObject& placed) const {
  if (!art) return;
  // Shapes only copies gone by used are let go before this one's are made.
  art->dropUnusedShapes();
  art->dress(placed);
}

// Reads the spawn point as it stands, so callers reset it first; without one the map goes to the
// origin.
Handle<GameObject> ObstacleSpawner::placeMap(const GameObject& tpl) {
  const Vec3 at = pointToSpawn ? pointToSpawn->transform().position() : Vec3(0);
  GameObject& placed = Engine::current().instantiate(tpl, at, tpl.transform().rotation());
  dress(placed);
  return placed;
}

// The template is looked up before anything is cleared, so a missing map leaves the current tunnel
// standing.
void ObstacleSpawner::SpawnCampaign(int campaignMapInt) {
  const GameObject* tpl = mapOf(campaignMaps, campaignMapInt, "campaign");
  if (!tpl) return;
  RepopulatePoolHalloween();
  DestroyCurrentCampaignMap();
  spawnedCampaignMap = placeMap(*tpl);
}

void ObstacleSpawner::SpawnHalloween(int halloweenMapInt) {
  const GameObject* tpl = mapOf(halloweenMaps, halloweenMapInt, "event");
  if (!tpl) return;
  RepopulatePoolHalloween();
  DestroyCurrentHalloweenMap();
  spawnedHalloweenMap = placeMap(*tpl);
}

void ObstacleSpawner::DestroyCurrentCampaignMap() {
  if (spawnedCampaignMap) Engine::current().destroy(*spawnedCampaignMap);
  spawnedCampaignMap.reset();
}

void ObstacleSpawner::DestroyCurrentHalloweenMap() {
  // The main menu calls this to clear the last run's map, campaign or event alike.
  DestroyCurrentCampaignMap();
  if (spawnedHalloweenMap) Engine::current().destroy(*spawnedHalloweenMap);
  spawnedHalloweenMap.reset();
}

bool ObstacleSpawner::HasCoinTutorial() { return PrefKeys::coinsTutorial.exists(); }
bool ObstacleSpawner::HasSkinTutorial() { return PrefKeys::skinTutorial.exists(); }

// Takes each weight off r in turn until it falls below zero. With weights 30, 10, 5, 2 and 1, r =
// 29 gives 1, r = 30 gives 2 and r = 47 gives 5; r = 48 or more gives 0. A roll of -1 gives 1 at
// once.
int ObstacleSpawner::rarityOf(int r) {
  const int weights[] = {RATIO_CHANCE_Common, RATIO_CHANCE_Uncommon, RATIO_CHANCE_Rare, RATIO_CHANCE_Epic,
                         RATIO_CHANCE_Legendary};
  for (int i = 0; i < 5; ++i) {
    r -= weights[i];
    if (r < 0) return i + 1;
  }
  return 0;
}

// The weights add up to 1000, of which 48 give a fish, so most calls place none. One fish is out
// at a time.
void ObstacleSpawner::SpawnFish(GameObject& coin) {
  if (spawnedFish || !HasCoinTutorial()) return;
  int r = random_.next(RATIO_TOTAL);
  // The first quest fish a player meets is always common.
  if (!HasSkinTutorial()) r = -1;
  placeFish(rarityOf(r), coin);
}

void ObstacleSpawner::SpawnFishCampaign(GameObject& coin) {
  if (spawnedFish) return;
  // Leaves out the share for no fish: the bound is 48, and rolls 0 to 47 all give a rarity. Unlike
  // SpawnFish it does not wait for the coin tutorial.
  int r = random_.next(RATIO_TOTAL - RATIO_CHANCE_N);
  if (!HasSkinTutorial()) r = -1;
  placeFish(rarityOf(r), coin);
}

// Puts a random skin of the rarity where the coin stands and hides the coin. Rarity must be 0 to
// 5, since rarity - 1 indexes the tables below.
void ObstacleSpawner::placeFish(int rarity, GameObject& coin) {
  if (rarity == 0) return;
  const std::vector<int>* skins[] = {&commonSkins, &uncommonSkins, &rareSkins, &epicSkins, &legendarySkins};
  const Handle<GameObject>* effects[] = {&commonEffect, &uncommonEffect, &rareEffect, &epicEffect, &legendaryEffect};
  const std::vector<int>& list = *skins[rarity - 1];
  if (list.empty()) {
    spdlog::warn("[spawner] no skins of rarity {} to offer; no quest fish placed", rarity);
    return;
  }
  const int skin = list[static_cast<size_t>(random_.next(static_cast<int>(list.size())))];
  Engine& engine = Engine::current();
  const Vec3 at = coin.transform().position();
  // A skin index outside the list, or an empty model handle, falls back to a bare object, so the
  // quest can still be offered.
  const bool haveModel =
      skin >= 0 && skin < static_cast<int>(fishModels.size()) && fishModels[static_cast<size_t>(skin)];
  GameObject& fish = haveModel ? engine.instantiate(*fishModels[static_cast<size_t>(skin)], at, math::identity())
                               : engine.createObject(std::to_string(skin));
  fish.transform().setPosition(at);
  // Before the skin tutorial has been seen, the fish opens it when the player comes close.
  if (PrefKeys::skinTutorial.get() != 1) fish.addComponent<CheckIfCloseTutorial>().skin = true;
  fish.setTag("fish");
  // Either way the name ends up as the skin index alone: skin 12 is named "12".
  fish.setName(std::to_string(skin));
  fish.setParent(coin.parent());
  if (const GameObject* effect = effects[rarity - 1]->get())
    engine.instantiate(*effect, at + Vec3(0, 0, 0.8f), effect->transform().rotation(), &fish);
  if (const GameObject* contact = fishCollider.get())
    engine.instantiate(*contact, at, contact->transform().rotation(), &fish);
  spawnedFishObject = fish;
  // Set only once a fish stands, so a roll of none or an empty skin list leaves the chance open
  // for a later coin.
  spawnedFish = true;
  coin.setActive(false);
}

}  // namespace marevo
