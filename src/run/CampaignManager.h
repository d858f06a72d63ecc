// Campaign progress: which maps are completed, saved in the record as the highest completed map
// number ("campaign"). One instance, `campaignManager`.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CampaignManager : public Behaviour<CampaignManager> {
 public:
  static inline Handle<CampaignManager> campaignManager;
  static constexpr int kMaps = 60;

  Handle<GameObject> campaignMenu, campaignGameOverMenu;
  // The map of the last campaign run was completed (the end screen says so).
  bool lastRunCompleted = false;

  void awake() override;

  // mapId is a map number (1..60).
  void CampaignMapComplete(int mapId);
  // mapId is a map index (0..59): completed when below "campaign".
  static bool CheckIfCompleted(int mapId);
  // mapId is a map number: never completed when above the last completed one.
  static bool CheckIfNeverCompleted(int mapId);
  // Stores mapId as the last completed map; numbers outside 0..59 are never stored, so the next
  // map to select ("campaign" read as an index) stays within the maps.
  static void SaveNewCampaignProgress(int mapId);
  void RewardPlayer(int mapId);

  // The map's number read from an object's name, with the copy suffix "(Clone)" removed; 0
  // when the name is not a number.
  static int mapNumberOf(const std::string& name);
  // The reward of map number n was collected ("3;" holds 3, not 30).
  static bool rewardCollected(int mapNumber);
  // Campaign stage (1..5) of a map index.
  static int stageOf(int mapIndex);
};

}  // namespace marevo
