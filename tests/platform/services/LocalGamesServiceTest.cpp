// The local games service: progress as current out of goal, capped and never lowered, kept in the
// profile across starts, and a file that is not an achievement list set aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/LocalGamesService.h"
#include "support/TempDir.h"

namespace marevo::test {
namespace {

// Reports progress to the games service and reads it back as a percentage, first in memory alone
// and then through a file. A service built with a path loads that file at construction, so the
// tests check saving by building a second service on the same path.
TEST(LocalGamesService, ProgressIsAShareOfTheGoalCappedAndNeverLowered) {
  LocalGamesService games;
  struct Case {
    int current, goal;
    double expected;
  };
  // The rows share one achievement, so their order matters: 1 of 5 is 20 but 40 stays, 9 of 5 is
  // 180 but is capped at 100, and 0 of 5 lowers nothing.
  const Case cases[] = {{2, 5, 40}, {1, 5, 40}, {3, 5, 60}, {9, 5, 100}, {0, 5, 100}};
  for (const Case& c : cases) {
    games.reportProgress("chest5", c.current, c.goal);
    EXPECT_DOUBLE_EQ(games.progress("chest5"), c.expected) << c.current << " of " << c.goal;
  }
  EXPECT_TRUE(games.unlocked("chest5"));
  EXPECT_FALSE(games.unlocked("chest10"));
  games.reportProgress("fish10", 3, 0);
  EXPECT_DOUBLE_EQ(games.progress("fish10"), 0) << "a goal of 0 is refused";
  games.reportPercent("../etc", 100);
  // Neither the refused goal nor the refused id leaves an entry behind.
  EXPECT_TRUE(games.all().count("chest5") == 1 && games.all().size() == 1) << "ids are letters, digits, _ and -";
}

TEST(LocalGamesService, ProgressIsKeptInTheProfileAcrossStarts) {
  TempDir dir;
  const std::string file = (dir / "achievements.json").string();
  {
    LocalGamesService games(file);
    games.reportProgress("fish1", 1, 1);
    games.reportProgress("fish5", 2, 5);
  }
  LocalGamesService again(file);
  EXPECT_DOUBLE_EQ(again.progress("fish1"), 100);
  EXPECT_DOUBLE_EQ(again.progress("fish5"), 40);
}

TEST(LocalGamesService, AFileThatIsNotAnAchievementListIsSetAside) {
  // Not JSON, a list instead of an object, a value that is no number, and a percentage above 100.
  for (const char* bad : {"not json", R"(["fish1"])", R"({"fish1": "all"})", R"({"fish1": 250})"}) {
    TempDir dir;
    const std::string file = (dir / "achievements.json").string();
    writeFile(file, bad);
    LocalGamesService games(file);
    EXPECT_TRUE(games.all().empty()) << bad;
    EXPECT_TRUE(std::filesystem::exists(file + ".bad")) << bad << ": kept, not overwritten";
    games.reportProgress("trail1", 1, 1);
    EXPECT_EQ(readFile(file + ".bad"), bad);
    EXPECT_DOUBLE_EQ(LocalGamesService(file).progress("trail1"), 100);
  }
}

}  // namespace
}  // namespace marevo::test
