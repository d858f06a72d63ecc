// Campaign progress in the save record.
#include "run/CampaignManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "persistence/CloudVariables.h"
#include "persistence/Encodings.h"
#include "platform/engine/Registration.h"
#include "run/Score.h"

namespace marevo {

void CampaignManager::awake() { registerInstance(campaignManager, *this); }

// The flag is set on replays too, but progress never moves back: with campaign at 10, completing
// map 4 again leaves it at 10.
void CampaignManager::CampaignMapComplete(int mapId) {
  lastRunCompleted = true;
  if (CheckIfNeverCompleted(mapId)) SaveNewCampaignProgress(mapId);
}

// Takes an index, not a number: with campaign at 5, indexes 0 to 4 are completed, which are maps 1
// to 5.
bool CampaignManager::CheckIfCompleted(int mapId) { return mapId < CloudVariables::campaign.get(); }

bool CampaignManager::CheckIfNeverCompleted(int mapId) { return CloudVariables::campaign.get() - 1 < mapId; }

void CampaignManager::SaveNewCampaignProgress(int mapId) {
  if (mapId < 0 || mapId > kMaps - 1) {
    spdlog::debug("[campaign] map {} is the last; progress stays at {}", mapId, CloudVariables::campaign.get());
    return;
  }
  CloudVariables::campaign.set(mapId);
  CloudVariables::Save();
}

void CampaignManager::RewardPlayer(int) {}

// Repeated suffixes are stripped, so "7(Clone)(Clone)" gives 7. The whole remainder must then be a
// number: "7b", an empty name and a value too large for int all give 0.
int CampaignManager::mapNumberOf(const std::string& name) {
  std::string_view n = name;
  constexpr std::string_view kCopy = "(Clone)";
  while (n.size() >= kCopy.size() && n.substr(n.size() - kCopy.size()) == kCopy) n.remove_suffix(kCopy.size());
  int value = 0;
  const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
  if (ec != std::errc() || end != n.data() + n.size()) return 0;
  return value;
}

// Compares whole decoded numbers, not text. An empty record or one that yields no list counts as
// not collected.
bool CampaignManager::rewardCollected(int mapNumber) {
  const std::string text = CloudVariables::campaignRewards.get();
  if (text.empty()) return false;
  const auto list = Encodings::ReturnArrayFromString(text);
  return list && std::find(list->begin(), list->end(), mapNumber) != list->end();
}

int CampaignManager::stageOf(int mapIndex) { return Score::campaignStageOf(mapIndex); }

}  // namespace marevo
