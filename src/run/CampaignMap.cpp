// Reward state of a placed map.
#include "run/CampaignMap.h"

#include "run/CampaignManager.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {

// A collected reward is hidden and the method ends there, so the spawner is called only for an
// uncollected reward whose object name contains "fish".
void CampaignMap::awake() {
  GameObject* r = campaignReward.get();
  if (!r) return;
  const bool collected = CampaignManager::rewardCollected(CampaignManager::mapNumberOf(gameObject().name()));
  r->setActive(!collected);
  if (collected || r->name().find("fish") == std::string::npos) return;
  if (ObstacleSpawner* spawner = ObstacleSpawner::obstacleSpawner.get()) spawner->SpawnFishCampaign(*r);
}

}  // namespace marevo
