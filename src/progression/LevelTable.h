// The level tables (data/levels.json): the cumulative XP at which each level from 2 to 30 begins,
// and the reward row of each of those levels. Validated when loaded.
#pragma once

#include <string>
#include <vector>

#include "progression/LevelUpReward.h"

namespace marevo {

struct LevelTable {
  static constexpr int kLevels = 30;
  static constexpr int kFirstThreshold = 100;  // the results screen counts level 2 from here

  std::vector<float> levelXPReq;       // entry n - 2: total XP at which level n begins
  std::vector<LevelUpReward> rewards;  // row n - 2: given on reaching level n

  // Throws ContentError naming the file, the JSON path and what was expected. `skinCount` bounds
  // the fish numbers of the rows.
  // trailCount bounds the rows' trail numbers.
  static LevelTable load(const std::string& dataDir, int skinCount, int trailCount = 1 << 20);
  static LevelTable parse(const std::string& text, const std::string& file, int skinCount, int trailCount = 1 << 20);
};

}  // namespace marevo
