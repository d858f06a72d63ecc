// Where the game's achievements are reported from: one call per kind of progress, so every
// place that collects, reaches or owns something reports the same way through the games
// service in use (nothing happens while none is).
#pragma once

#include <array>
#include <string>

namespace marevo {

struct AchievementReports {
  static constexpr std::array<int, 6> kFishGoals{5, 10, 15, 20, 25, 30};
  static constexpr std::array<int, 2> kTrailGoals{3, 5};
  static constexpr std::array<int, 6> kChestGoals{5, 10, 20, 50, 100, 200};
  static constexpr std::array<int, 6> kLevelGoals{5, 10, 15, 20, 25, 30};

  // `count` = owned skins minus the starting one: "fish1" one step, the others that count.
  static void fishOwned(int count);
  // `count` = owned trails minus the starting one: "trail1" one step, "trail3"/"trail5" that count.
  static void trailsOwned(int count);
  // Entering stage 2 to 5 completes "stageN".
  static void stageReached(int stage);
  // One more chest on each chest achievement, counted from its recorded percentage.
  static void chestPicked();
  // The level as progress of the six level achievements.
  static void levelReached(int level);

  // Every achievement id, in the order the achievements screen lists them.
  static const std::array<std::string, 27>& all();
  // The goal of an id ("chest20" -> 20; "fish1" -> 1; "stage3" -> 1).
  static int goalOf(const std::string& id);
};

}  // namespace marevo
