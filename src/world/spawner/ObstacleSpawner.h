// Keeps the tunnel of an endless run filled: sections from the pool of the stage zone they will
// stand in, placed end to end ahead of the fish, at most 11 at a time; pools refilled with fresh
// copies; the whole campaign and event maps; the quest fish. One instance, `obstacleSpawner`.
// Set the template lists and `pointToSpawn` before the object first goes active: creation fills
// the pools.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "world/spawner/MapLibrary.h"

namespace marevo {

class ArtLibrary;

class ObstacleSpawner : public Behaviour<ObstacleSpawner> {
 public:
  using Sections = std::vector<Handle<GameObject>>;

  static inline Handle<ObstacleSpawner> obstacleSpawner;

  static constexpr int RATIO_CHANCE_Common = 30;
  static constexpr int RATIO_CHANCE_Uncommon = 10;
  static constexpr int RATIO_CHANCE_Rare = 5;
  static constexpr int RATIO_CHANCE_Epic = 2;
  static constexpr int RATIO_CHANCE_Legendary = 1;
  static constexpr int RATIO_CHANCE_N = 952;
  static constexpr int RATIO_TOTAL = RATIO_CHANCE_Common + RATIO_CHANCE_Uncommon + RATIO_CHANCE_Rare +
                                     RATIO_CHANCE_Epic + RATIO_CHANCE_Legendary + RATIO_CHANCE_N;
  static constexpr int kMaxSectionsAhead = 11;

  // Templates per stage (scene), pools of inactive copies, copies of the template lists taken
  // at start, and the sections taken from each pool since its last refill.
  Sections stage1obstacles, stage2obstacles, stage3obstacles, stage4obstacles, stage5obstacles;
  Sections stage1obstaclesScene, stage2obstaclesScene, stage3obstaclesScene, stage4obstaclesScene, stage5obstaclesScene;
  Sections initialStage1Obstacles, initialStage2Obstacles, initialStage3Obstacles, initialStage4Obstacles,
      initialStage5Obstacles;
  Sections spawnedObjects1, spawnedObjects2, spawnedObjects3, spawnedObjects4, spawnedObjects5;

  Handle<GameObject> pointToSpawn;
  Vec3 pointToSpawnOriginalPosition{0, 0, 0};
  // How far past the spawn point's start an endless tunnel's first section stands, so the fish
  // idling on the menu (where the point starts) is not inside its first coins. Campaign and event
  // maps still start at the point itself: their lengths are measured from there.
  float firstSectionAhead = 0;
  bool spawn = true;
  int obstaclesInScene = 0;
  float stage2distance = 242.4f;
  float stage3distance = 541.07f;
  float stage4distance = 899.8f;
  float stage5distance = 1318.4f;

  std::vector<int> commonSkins, uncommonSkins, rareSkins, epicSkins, legendarySkins;
  // Fish model of each skin by index (the same models the skins store shows).
  std::vector<Handle<GameObject>> fishModels;
  SeededRandom random_;
  int randomNumber = 0;
  bool spawnedFish = false;
  Handle<GameObject> spawnedFishObject;
  Handle<GameObject> commonEffect, uncommonEffect, rareEffect, epicEffect, legendaryEffect;
  Handle<GameObject> fishCollider;

  // The fixed courses, built from their files when placed.
  const MapLibrary* halloweenMaps = nullptr;
  const MapLibrary* campaignMaps = nullptr;
  // Sections and maps come undressed: a copy gets its meshes when placed, so only what is in the
  // tunnel holds any, and shapes no copy shows any more are let go.
  const ArtLibrary* art = nullptr;
  Handle<GameObject> spawnedHalloweenMap, spawnedCampaignMap;

  void awake() override;
  void start() override;

  void checkPlayerPositionAndSpawnRelatively();
  void SpawnAfterSomeTime();
  void SpawnObstacle(Sections& obstacles, Sections& initialObstacles, Sections& spawnedObjects);
  void PopulatePool(bool repopulating, bool stage5);
  void RepopulatePool();
  void RepopulatePoolHalloween();
  void ResetPointToSpawn();
  // The point where a fresh endless tunnel begins: its start moved on by firstSectionAhead.
  void PointToSpawnAhead();
  void restartObstacles();
  void SpawnCampaign(int campaignMapInt);
  void SpawnHalloween(int halloweenMapInt);
  void DestroyCurrentCampaignMap();
  void DestroyCurrentHalloweenMap();
  void SpawnFish(GameObject& coin);
  void SpawnFishCampaign(GameObject& coin);
  static bool HasCoinTutorial();
  static bool HasSkinTutorial();

  // The stage (1-5) whose pool supplies a section starting at z.
  int stageAt(float z) const;
  // The rarity (1 common ... 5 legendary, 0 none) of a quest-fish roll r.
  static int rarityOf(int r);

  Sections& templates(int stage);
  Sections& pool(int stage);
  Sections& initial(int stage);
  Sections& used(int stage);

 private:
  void placeFish(int rarity, GameObject& coin);
  void destroyUsedSections();
  // The template of that map; nullptr (logged) when there is none.
  const GameObject* mapOf(const MapLibrary* maps, int index, const char* what) const;
  Handle<GameObject> placeMap(const GameObject& tpl);
  // Gives a copy being placed its meshes (see art).
  void dress(GameObject& placed) const;

  // Stage-5 sections already replaced in the pool but still standing ahead of the fish.
  Sections replacedStage5_;
};

}  // namespace marevo
