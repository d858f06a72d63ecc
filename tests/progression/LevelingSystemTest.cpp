// The level tables as loaded and refused, the level and its labels derived from XP, the menu's
// copy of them, and the real-time delayed calls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/BuildInfo.h"
#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Invoker.h"
#include "progression/LevelTable.h"
#include "progression/LevelingSystem.h"
#include "progression/MenuLevelDisplay.h"
#include "support/EngineFixture.h"
#include "world/content/ContentError.h"

namespace marevo::test {
namespace {

// Returns the raw text, so that a test can parse it and spoil its own copy. A file that cannot be
// opened gives an empty text, on which json::parse throws.
std::string levelsText() {
  std::ifstream in(dataDirectory() + "/levels.json");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LevelTable, TheShippedTableHas29AscendingWholeThresholdsFrom100) {
  // 38 is the number of fish the rows are checked against, so 37 is the highest fish they may
  // name.
  const LevelTable t = LevelTable::load(dataDirectory(), 38);
  // Asserted first, because the checks below index into the list. 29 thresholds separate 30
  // levels.
  ASSERT_EQ(t.levelXPReq.size(), 29u);
  ASSERT_EQ(t.rewards.size(), 29u);
  EXPECT_EQ(t.levelXPReq[0], 100.0f);
  for (size_t i = 1; i < t.levelXPReq.size(); ++i) EXPECT_GT(t.levelXPReq[i], t.levelXPReq[i - 1]) << i;
  int fishRows = 0;
  // A fish of 0 means that the row gives none.
  for (const auto& row : t.rewards) fishRows += row.fish != 0 ? 1 : 0;
  EXPECT_GE(fishRows, 1) << "some levels give a fish";
}

TEST(LevelTable, BadTablesAreRefusedNamingThePlace) {
  using nlohmann::json;
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(json&);
    const char* path;
  };
  const Case cases[] = {
      {"a threshold short", [](json& j) { j["xpThresholds"].erase(28); }, "/xpThresholds"},
      {"first not 100", [](json& j) { j["xpThresholds"][0] = 90; }, "/xpThresholds/0"},
      {"not ascending", [](json& j) { j["xpThresholds"][5] = j["xpThresholds"][4]; }, "/xpThresholds/5"},
      {"not whole", [](json& j) { j["xpThresholds"][3] = 700.5; }, "/xpThresholds/3"},
      {"a row short", [](json& j) { j["rewards"].erase(0); }, "/rewards"},
      {"rows out of order", [](json& j) { j["rewards"][2]["level"] = 9; }, "/rewards/2/level"},
      {"negative coins", [](json& j) { j["rewards"][1]["coins"] = -5; }, "/rewards/1/coins"},
      {"no such fish", [](json& j) { j["rewards"][3]["fish"] = 38; }, "/rewards/3/fish"},
      {"unknown field", [](json& j) { j["rewards"][4]["diamonds"] = 1; }, "/rewards/4/diamonds"},
      {"missing field", [](json& j) { j["rewards"][4].erase("shield"); }, "/rewards/4/shield"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so a table carries one fault and not those of the cases before
    // it.
    json j = json::parse(levelsText());
    c.spoil(j);
    try {
      LevelTable::parse(j.dump(), "levels.json", 38);
      // Reached only when parse() did not throw. It records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "levels.json") << c.name;
      // The path must match exactly, which also fixes the order of the checks. Removing the first
      // reward leaves the other rows misnumbered as well, yet the error has to name /rewards, so
      // the length is tested before the rows.
      EXPECT_EQ(e.jsonPath(), c.path) << c.name;
    }
  }
}

class Levels : public EngineFixture {
 protected:
  CloudSaveService cloud;
  LevelingSystem* ls = nullptr;
  MenuLevelDisplay* menu = nullptr;

  void SetUp() override {
    // The variables are reached through the class and outlive a test, so they are registered with
    // this test's own service before anything uses XP.
    CloudVariables::registerAll(cloud);
    GameObject& g = engine.createObject("LevelingSystem");
    RectTransform::ensure(g);
    // Hangs its labels under the leveling object, including those made for the menu further down.
    // Switching the menu object off therefore leaves its labels active.
    auto text = [&g](const char* name) -> Text& {
      GameObject& c = g.createChild(name);
      RectTransform::ensure(c);
      return c.addComponent<Text>();
    };
    ls = &g.addComponent<LevelingSystem>();
    // Applied while the label fields are still empty, so applyTable() has to cope without them.
    ls->applyTable(LevelTable::load(dataDirectory(), 38));
    ls->level = text("Level");
    ls->levelfr = text("LevelFr");
    ls->levelru = text("LevelRu");
    ls->levelNext = text("Next");
    ls->levelProgress = text("Progress");
    ls->levelNeededXP = text("Needed");
    GameObject& bar = g.createChild("Bar");
    RectTransform::ensure(bar);
    ls->slider = bar.addComponent<Slider>();

    GameObject& m = engine.createObject("MenuLevel");
    RectTransform::ensure(m);
    menu = &m.addComponent<MenuLevelDisplay>();
    // The menu has no table of its own. It takes its values from this system, so the link must be
    // there before the first refresh.
    menu->levelingSystem = *ls;
    menu->level = text("MenuNumber");
    menu->levelProgress = text("MenuProgress");
    GameObject& mbar = m.createChild("Bar");
    RectTransform::ensure(mbar);
    menu->levelSlider = mbar.addComponent<Slider>();
  }
};

TEST_F(Levels, LabelsFollowTheRecordsXP) {
  struct Case {
    int xp;
    const char *level, *next, *progress, *needed, *menuProgress;
    float bar;
  };
  // Progress counts from the threshold last passed: 175 is 75 past 100, and the next one at 250 is
  // 150 further, so the bar stands at 0.5. Level 29 is 1500 wide and ends at 23200, which is why
  // 23199 shows 1499.
  const Case cases[] = {
      {0, "1", "2", "0", "100", "0/100", 0.0f},
      {99, "1", "2", "99", "100", "99/100", 0.99f},
      {100, "2", "3", "0", "150", "0/150", 0.0f},  // exactly on a threshold: the higher level
      {175, "2", "3", "75", "150", "75/150", 0.5f},
      {23199, "29", "30", "1499", "1500", "1499/1500", 1499.0f / 1500},
      {23200, "30", "Max", "Max", "Max", "Max/Max", 1.0f},
      {90000, "30", "Max", "Max", "Max", "Max/Max", 1.0f},
  };
  for (const Case& c : cases) {
    CloudVariables::XP.set(c.xp);
    // No method of ls is called here, so its labels must follow from the new XP or from this
    // refresh.
    menu->RefreshValue();
    EXPECT_EQ(ls->level->text(), c.level) << c.xp;
    EXPECT_EQ(ls->levelfr->text(), c.level) << c.xp;
    EXPECT_EQ(ls->levelru->text(), c.level) << c.xp;
    EXPECT_EQ(ls->levelNext->text(), c.next) << c.xp;
    EXPECT_EQ(ls->levelProgress->text(), c.progress) << c.xp;
    EXPECT_EQ(ls->levelNeededXP->text(), c.needed) << c.xp;
    EXPECT_NEAR(ls->slider->value(), c.bar, 1e-4f) << c.xp;
    EXPECT_EQ(menu->level->text(), c.level) << c.xp;
    EXPECT_EQ(menu->levelProgress->text(), c.menuProgress) << c.xp;
    EXPECT_NEAR(menu->levelSlider->value(), c.bar, 1e-4f) << c.xp;
  }
}

TEST_F(Levels, GatesReadTheLevelButStopAt29) {
  struct Case {
    int xp, level;
  };
  // 23200 shows as level 30 on the labels but still reads as 29 here. Code that compares with this
  // result can never see 30.
  for (const Case& c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{699, 4}, Case{700, 5}, Case{23199, 29},
                        Case{23200, 29}, Case{50000, 29}})
    EXPECT_EQ(ls->returnUserLevel(c.xp), c.level) << c.xp;
}

TEST_F(Levels, SumOfLevels) {
  EXPECT_EQ(ls->sumOfLevels(0), 0.0f);
  EXPECT_EQ(ls->sumOfLevels(1), 100.0f);
  // The third threshold, 450, is not part of the sum for 3.
  EXPECT_EQ(ls->sumOfLevels(3), 350.0f);  // 100 + 250
}

TEST_F(Levels, AMenuDisplayRefreshesWhenShown) {
  CloudVariables::XP.set(450);
  // Switched off and on again after the XP changed, with no call to RefreshValue(), so activation
  // alone must update the labels. 450 is exactly the start of level 4, and 700 - 450 leaves 250 to
  // go.
  menu->gameObject().setActive(false);
  menu->gameObject().setActive(true);
  EXPECT_EQ(menu->level->text(), "4");
  EXPECT_EQ(menu->levelProgress->text(), "0/250");
}

TEST_F(Levels, RealTimeCallsRunWhileTheGameIsFrozen) {
  int calls = 0;
  // With a time scale of 0 game time stands still, so a delay measured in it would never end.
  engine.setTimeScale(0);
  // The calls add 1 and 10, so the total tells which of them have run: 1 is the first alone, 11 is
  // both once.
  Invoker::InvokeDelayed([&calls] { ++calls; }, 3);
  Invoker::InvokeDelayed([&calls] { calls += 10; }, 6);
  // Just short of the first delay. The later waits bring the time to 3.1 and then 6.1, just past
  // each of the two.
  seconds(2.9);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Invoker::pending(), 2);
  seconds(0.2);
  EXPECT_EQ(calls, 1);
  seconds(3);
  EXPECT_EQ(calls, 11);
  // The callbacks hold a reference to a local variable, so none may be left waiting when the test
  // ends.
  EXPECT_EQ(Invoker::pending(), 0);
}

}  // namespace
}  // namespace marevo::test
