// Content loading; the component factories the content names are registered first, once.
#include "app/GameContent.h"

#include "run/CampaignManager.h"
#include "run/event/HalloweenManager.h"
#include "run/RunFactories.h"
#include "run/Score.h"
#include "run/TutorialFactories.h"
#include "world/collectibles/CollectibleFactories.h"
#include "world/content/ContentFactories.h"
#include "world/hazards/HazardFactories.h"
#include "world/scenery/InfiniteRotation.h"
#include "world/scenery/SceneryFactories.h"
#include "world/spawner/SpawnerFactories.h"

namespace marevo {

std::unique_ptr<GameContent> GameContent::load(const std::string& dataDir) {
  static const bool registered = [] {
    registerContentFactories();
    registerSpawnerFactories();
    registerHazardFactories();
    registerCollectibleFactories();
    registerRunFactories();
    registerTutorialFactories();
    registerSceneryFactories();
    return true;
  }();
  (void)registered;
  auto c = std::make_unique<GameContent>();
  c->stages = StageTable::load(dataDir);
  c->catalogue = Catalogue::load(dataDir);
  c->store = StoreTable::load(dataDir);
  c->levels = LevelTable::load(dataDir, static_cast<int>(c->catalogue.skins.size()),
                              static_cast<int>(c->catalogue.trails.size()));
  c->sections = SectionLibrary::load(dataDir);
  c->campaign = MapLibrary::load(dataDir, {"campaign", CampaignManager::kMaps, "campaignEnding", [](int index) {
                                             return Score::kCampaignLengths[Score::campaignStageOf(index) - 1];
                                           }, "", 0});
  c->event = MapLibrary::load(dataDir, {"event", HalloweenManager::kMaps, "halloweenEnding",
                                        [](int index) { return HalloweenManager::mapLength(index); }, "candy",
                                        HalloweenManager::kCandies});
  c->eventCalendar = EventCalendar::load(dataDir);
  c->strings = StringTable::load(dataDir);
  c->quests = QuestCatalogue::load(dataDir);
  c->cooldowns = CooldownTable::load(dataDir);
  c->links = ServiceLinks::load(dataDir);
  c->social = SocialPages::load(dataDir);
  c->art = ArtLibrary::build(c->catalogue);
  c->sound = SoundLibrary::build();
  // Content names its meshes by kind; the art library gives each one a renderer. Sections and maps
  // are dressed when placed (ObstacleSpawner::art): only what is in the tunnel needs its shapes.
  for (auto& marker : c->sections.markers) c->art.dress(*marker);
  // A spinner whose content names no effect of its own bursts into the art's spinner burst.
  if (const GameObject* burst = c->art.model("SpinnerBurst")) {
    auto equip = [burst](GameObject& root) {
      for (InfiniteRotation* spinner : root.getComponentsInChildren<InfiniteRotation>(true))
        if (!spinner->effect) spinner->effect = Handle<GameObject>(const_cast<GameObject*>(burst));
    };
    for (auto& stage : c->sections.stages)
      for (auto& section : stage) equip(*section);
    c->campaign.prepare = equip;
  }
  return c;
}

}  // namespace marevo
