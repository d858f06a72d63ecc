// The achievement reports of skins, trails, stages, chests and levels.
#include "services/AchievementReports.h"

#include <cmath>

#include "platform/services/GamesService.h"

namespace marevo {

// Turns game progress into reports to the games service; the reporting methods return without
// effect while no service is current. Owned counts and levels are sent as totals against each
// goal, so a repeated call sends the same figures. chestPicked instead adds one to what the
// service has recorded, so it must run once per chest. Ids are a prefix plus a number, which
// goalOf reads back.
void AchievementReports::fishOwned(int count) {
  GamesService* games = GamesService::current();
  if (!games) return;
  games->reportProgress("fish1", 1, 1);
  for (int goal : kFishGoals) games->reportProgress("fish" + std::to_string(goal), count, goal);
}

void AchievementReports::trailsOwned(int count) {
  GamesService* games = GamesService::current();
  if (!games) return;
  games->reportProgress("trail1", 1, 1);
  for (int goal : kTrailGoals) games->reportProgress("trail" + std::to_string(goal), count, goal);
}

void AchievementReports::stageReached(int stage) {
  GamesService* games = GamesService::current();
  // Stages outside 2 to 5 have no id in all(), so they are dropped before an id is built.
  if (!games || stage < 2 || stage > 5) return;
  games->reportPercent("stage" + std::to_string(stage), 100.0);
}

void AchievementReports::chestPicked() {
  GamesService* games = GamesService::current();
  if (!games) return;
  games->reportProgress("chest1", 1, 1);
  for (int goal : kChestGoals) {
    const std::string id = "chest" + std::to_string(goal);
    // The recorded share of the goal, plus this chest; rounding keeps 40 % of 5 at two chests.
    const int counted = static_cast<int>(std::lround(games->progress(id) * goal / 100.0));
    // With goal 20 and 35 % recorded, counted is 7 and 8 of 20 is reported. A goal already at 100
    // % passes one more than itself, such as 6 of 5.
    games->reportProgress(id, counted + 1, goal);
  }
}

void AchievementReports::levelReached(int level) {
  GamesService* games = GamesService::current();
  if (!games) return;
  for (int goal : kLevelGoals) games->reportProgress("level" + std::to_string(goal), level, goal);
}

const std::array<std::string, 27>& AchievementReports::all() {
  static const std::array<std::string, 27> ids{
      "fish1",  "fish5",  "fish10",  "fish15",  "fish20",  "fish25",  "fish30",  "trail1",  "trail3",
      "trail5", "stage2", "stage3",  "stage4",  "stage5",  "chest1",  "chest5",  "chest10", "chest20",
      "chest50", "chest100", "chest200", "level5", "level10", "level15", "level20", "level25", "level30"};
  return ids;
}

int AchievementReports::goalOf(const std::string& id) {
  // The number in a stage id is the stage, not a goal, so these are caught before the digits are
  // read: "stage4" would otherwise give 4.
  if (id.rfind("stage", 0) == 0) return 1;
  std::size_t digits = id.find_first_of("0123456789");
  return digits == std::string::npos ? 1 : std::stoi(id.substr(digits));
}

}  // namespace marevo
