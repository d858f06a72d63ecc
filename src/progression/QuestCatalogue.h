// The five quest pools of data/quests.json, one per band of best score, each quest with its text
// in the seven languages, its goal and its reward (coins or gems). Validated when loaded: a bad
// file stops start-up with one message naming the file, the JSON path and what was expected.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "progression/Quest.h"

namespace marevo {

struct QuestCatalogue {
  static constexpr int kPools = 5;
  static constexpr int kMinimumPerPool = 3;  // three distinct quests are dealt from one pool

  std::array<std::vector<Quest>, kPools> pools;

  static QuestCatalogue load(const std::string& dataDir);
  static QuestCatalogue parse(const std::string& text, const std::string& file);
};

}  // namespace marevo
