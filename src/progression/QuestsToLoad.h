// The saved form of the quest lists: a compact JSON object with "questsToLoad" then
// "questProgress", both lists of whole numbers, e.g. {"questsToLoad":[4,0,7],"questProgress":[]}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marevo {

struct QuestsToLoad {
  std::vector<int> questsToLoad;
  std::vector<int> questProgress;

  std::string toJson() const;
  // Refuses (nullopt) anything that is not that object with two lists of whole numbers.
  static std::optional<QuestsToLoad> fromJson(std::string_view text);
};

}  // namespace marevo
