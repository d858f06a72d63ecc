// The quest pools and cooldowns as shipped, and the refusals of bad tables; the saved-list form;
// the duration reader of the timers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/BuildInfo.h"
#include "persistence/DateTime.h"
#include "progression/CooldownTable.h"
#include "progression/QuestCatalogue.h"
#include "progression/QuestsToLoad.h"
#include "world/content/ContentError.h"

namespace marevo {
namespace {

// Checks the content tables and the small text readers without starting a game. The quest and
// cooldown tables are loaded once from the data directory to check what ships, then parsed from
// inline JSON, each text broken in one way. A refused table throws a ContentError whose JSON path
// leads to the fault, while the saved-list and duration readers return an empty optional. The
// tests share no state, so they can run in any order.
TEST(QuestContent, FivePoolsOfAtLeastSixQuestsUseEveryGoalKindAndRewardCoinsOrGems) {
  const QuestCatalogue c = QuestCatalogue::load(dataDirectory());
  std::set<GoalType> kinds;
  for (int p = 0; p < QuestCatalogue::kPools; ++p) {
    const auto& pool = c.pools[static_cast<std::size_t>(p)];
    EXPECT_GE(pool.size(), 6u) << "pool " << p + 1;
    std::set<std::string> texts;
    for (const Quest& q : pool) {
      kinds.insert(q.goal.goalType);
      // Comparing the two booleans for inequality demands exactly one reward: 10 coins and 0 gems
      // pass, while 10 and 3, or 0 and 0, fail.
      EXPECT_NE(q.rewardCoin > 0, q.rewardGem > 0) << q.description[0];
      for (const std::string& t : q.description) EXPECT_FALSE(t.empty()) << q.description[0];
      // The set is created anew for each pool, so two pools may share a text but one pool may not
      // repeat it.
      EXPECT_TRUE(texts.insert(q.description[0]).second) << "twice in pool " << p + 1 << ": " << q.description[0];
      EXPECT_GE(q.goal.target(), 1);
    }
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(GoalTypes::kCount)) << "every goal kind is used somewhere";
}

TEST(QuestContent, BadQuestTablesAreRefusedNamingThePlace) {
  const std::string good =
      R"({"goal":{"goalType":"Coin","requiredAmount":5,"requiredInARowAmount":0,"scoreNeeded":0},)"
      R"("rewardCoin":10,"rewardGem":0,"infiniteOnly":false,"description":["a","b","c","d","e","f","g"]})";
  // Puts the given quest first in pool 2 and good quests everywhere else, which is why the
  // expected paths below start with /questsStage2/0.
  auto tableWith = [&good](const std::string& first) {
    std::string json = "{";
    for (int i = 1; i <= 5; ++i)
      json += std::string(i > 1 ? "," : "") + "\"questsStage" + std::to_string(i) + "\":[" + (i == 2 ? first : good) +
              "," + good + "," + good + "]";
    return json + "}";
  };
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    // Replaces the first match only, so the search text carries its quotes: "Coin" in quotes
    // cannot hit rewardCoin. A text that is not found makes replace throw out_of_range.
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string json;
    std::string path;
  };
  // Two rewards and no reward are both reported at rewardCoin. The in-a-row amount must be zero
  // for Coin and non-zero for CoinsInARow. A missing pool is reported before an empty one, and
  // text that is not JSON has an empty path.
  const Case cases[] = {
      {tableWith(replaced("\"Coin\"", "\"Coins\"")), "/questsStage2/0/goal/goalType"},
      {tableWith(replaced("\"rewardGem\":0", "\"rewardGem\":3")), "/questsStage2/0/rewardCoin"},
      {tableWith(replaced("\"rewardCoin\":10", "\"rewardCoin\":0")), "/questsStage2/0/rewardCoin"},
      {tableWith(replaced(",\"g\"]", "]")), "/questsStage2/0/description"},
      {tableWith(replaced("\"g\"", "\"\"")), "/questsStage2/0/description/6"},
      {tableWith(replaced("\"requiredAmount\":5", "\"requiredAmount\":0")), "/questsStage2/0/goal/requiredAmount"},
      {tableWith(replaced("\"requiredInARowAmount\":0", "\"requiredInARowAmount\":2")),
       "/questsStage2/0/goal/requiredInARowAmount"},
      {tableWith(replaced("\"Coin\"", "\"CoinsInARow\"")), "/questsStage2/0/goal/requiredInARowAmount"},
      {tableWith(replaced("\"infiniteOnly\":false", "\"infiniteOnly\":false,\"bonus\":1")), "/questsStage2/0/bonus"},
      {R"({"questsStage1":[],"questsStage2":[],"questsStage3":[],"questsStage4":[],"questsStage5":[]})",
       "/questsStage1"},
      {R"({"questsStage1":[]})", "/questsStage2"},
      {"[1,2", ""},
  };
  for (const auto& c : cases) {
    try {
      QuestCatalogue::parse(c.json, "quests.json");
      // Reached only when parse did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.json.substr(0, 120);
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "quests.json");
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
  // The unchanged table must pass, otherwise the refusals above could come from the base text and
  // not from the single change.
  EXPECT_NO_THROW(QuestCatalogue::parse(tableWith(good), "quests.json"));
}

TEST(QuestContent, CooldownsAreADayAndBadOnesAreRefused) {
  const CooldownTable t = CooldownTable::load(dataDirectory());
  EXPECT_EQ(t.quests.hours, 24);
  EXPECT_EQ(t.wheel.hours, 24);
  EXPECT_EQ(t.quests.minutes + t.quests.seconds + t.wheel.minutes + t.wheel.seconds, 0);
  struct Case {
    const char* json;
    const char* path;
  };
  // A cooldown of zero length is reported at the whole entry, because no single field is wrong; a
  // field out of range or missing is reported at its own path.
  const Case cases[] = {
      {R"({"wheel":{"hours":0,"minutes":0,"seconds":0},"quests":{"hours":1,"minutes":0,"seconds":0}})", "/wheel"},
      {R"({"wheel":{"hours":1,"minutes":60,"seconds":0},"quests":{"hours":1,"minutes":0,"seconds":0}})",
       "/wheel/minutes"},
      {R"({"wheel":{"hours":1,"minutes":0,"seconds":0},"quests":{"hours":-1,"minutes":0,"seconds":0}})",
       "/quests/hours"},
      {R"({"wheel":{"hours":1,"minutes":0,"seconds":0}})", "/quests"},
      {R"({"wheel":{"hours":1,"minutes":0},"quests":{"hours":1,"minutes":0,"seconds":0}})", "/wheel/seconds"},
  };
  for (const auto& c : cases) {
    try {
      CooldownTable::parse(c.json, "cooldowns.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
}

TEST(QuestContent, TheDurationReaderTakesCooldownsOfADayOrMore) {
  constexpr std::int64_t s = DateTime::TicksPerSecond;
  struct Case {
    const char* text;
    std::optional<std::int64_t> ticks;
  };
  // Hours may pass 24, but minutes and seconds stop at 59. A fraction is scaled to seven digits,
  // so .5 gives 5000000 ticks and .1234567 gives 1234567. A trailing space or a missing part
  // refuses the whole text.
  const Case cases[] = {
      {"24:0:0", 24 * 3600 * s},
      {"24:00:00", 24 * 3600 * s},
      {"72:30:5", (72 * 3600 + 30 * 60 + 5) * s},
      {"0:0:10", 10 * s},
      {"14:03:27.1234567", (14 * 3600 + 3 * 60 + 27) * s + 1234567},
      {"14:03:27.5", (14 * 3600 + 3 * 60 + 27) * s + 5000000},
      {"", std::nullopt},
      {"1:60:0", std::nullopt},
      {"1:0:60", std::nullopt},
      {"1:2", std::nullopt},
      {"a:b:c", std::nullopt},
      {"1:2:3 ", std::nullopt},
      {"Standby", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDuration(c.text), c.ticks) << c.text;
}

TEST(QuestContent, SavedListsReadBackAndGarbageIsRefused) {
  const auto back = QuestsToLoad::fromJson(R"({"questsToLoad":[],"questProgress":[3,0,12]})");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->questsToLoad.empty());
  EXPECT_EQ(back->questProgress, (std::vector<int>{3, 0, 12}));
  EXPECT_EQ(back->toJson(), R"({"questsToLoad":[],"questProgress":[3,0,12]})");
  // In order: no text, a wrong outer type, a string among numbers, a number in place of a list, a
  // fraction, a number too large for a 32-bit int, and a text cut short.
  for (const char* bad : {"", "[]", "{\"questsToLoad\":[1,\"x\"]}", "{\"questProgress\":7}", "{\"questsToLoad\":[1.5]}",
                          "{\"questsToLoad\":[99999999999]}", "{\"questsToLoad\":[1,2"})
    EXPECT_FALSE(QuestsToLoad::fromJson(bad)) << bad;
}

}  // namespace
}  // namespace marevo
