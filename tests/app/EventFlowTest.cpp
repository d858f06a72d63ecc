// The seasonal event in the real game scene, played as a player would: the entry's dates and
// level gate, candies that stay collected, a death that credits nothing, the vault paid once by
// its advertisement, the last map's end screen, and every map finished by the autopilot.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunReporter.h"
#include "persistence/CloudVariables.h"
#include "persistence/Encodings.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/TimeManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/event/HalloweenManager.h"
#include "services/AdsManager.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {
namespace {

// Drives the seasonal event through the real scene with simulated presses and checks labels,
// buttons and stored values. Tests write progress, candies or XP into CloudVariables first and
// then call startGame(), so the scene comes up with those values. From there a test either walks
// the menus with openEvent() and press(), or hands the map to autopilotPlays(), which returns the
// run's report and leaves the end screen open for further presses. Three parameterised fixtures
// build on the shared one: for the menu entry, the pause menu's restart and a sample of maps.
constexpr int kLevel5Xp = 700;

struct EventFlow : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    test::pastTheTermsAndLessons();
    // 700 XP is enough for the event's level gate, while the 450 used in EventEntry is not. The
    // test bodies start the game themselves, so they can still replace this value before the scene
    // reads it.
    CloudVariables::XP.set(kLevel5Xp);
    test::pastTheOnboarding();
    // Switches the event on whatever the calendar says, so the results do not depend on the day
    // the tests run. EventEntry sets it again for its own cases.
    TimeManager::halloweenOverride = true;
  }
  // Progress with the given candies collected on each map (1-based positions).
  static void storeProgress(const std::vector<std::vector<int>>& collected) {
    Encodings::EventProgress p{};
    // Outer index is the map, inner values are candy positions counted from 1. {{1, 2, 5}, {1, 3}}
    // sets p[0][0], p[0][1], p[0][4], p[1][0] and p[1][2]; a position of 0 would wrap around to a
    // huge index.
    for (size_t m = 0; m < collected.size(); ++m)
      for (int k : collected[m]) p[m][static_cast<size_t>(k - 1)] = true;
    CloudVariables::HalloweenProgress.set(Encodings::encodeEventProgress(p));
  }
  static Encodings::EventProgress progress() {
    // Decoding can fail. The expectation then marks the test as failed, and an empty progress is
    // returned so that callers can still index it.
    const auto p = Encodings::decodeEventProgress(CloudVariables::HalloweenProgress.get());
    EXPECT_TRUE(p);
    return p.value_or(Encodings::EventProgress{});
  }
  // Follows the static pointer anew at each call, so a test never holds on to an old player. It
  // needs a player in the scene, hence calls come after startGame().
  PlayerController& pc() { return *PlayerController::playerController; }
  // Null while no event map is placed, so tests check it before reading the name or looking for
  // children.
  GameObject* placed() { return ObstacleSpawner::obstacleSpawner->spawnedHalloweenMap.get(); }
  // A failed ASSERT returns from this helper alone, not from the test that called it. The button
  // is waited for because the menu may not be up at once after the start or after leaving the
  // store.
  void openEvent() {
    ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/EventButton"); }, 2));
    press("MenuCanvas/EventButton");
    ASSERT_TRUE(activeAt("EventCanvas"));
  }
  std::string label(std::string_view path) {
    GameObject* g = engine.find(path);
    const Text* t = g ? g->getComponent<Text>() : nullptr;
    // A missing object or label gives "?", so a wrong path shows up as a readable mismatch instead
    // of a null access.
    return t ? t->text() : "?";
  }
  bool interactable(std::string_view path) {
    GameObject* g = engine.find(path);
    const Button* b = g ? g->getComponent<Button>() : nullptr;
    // A missing object or Button counts as not interactable, the same answer as for a button that
    // is present but disabled.
    return b && b->interactable();
  }
  // The autopilot plays `map` (1..6) once; its run line.
  nlohmann::json autopilotPlays(int map) {
    std::vector<std::string> lines;
    GameObject& bot = engine.createObject("Autopilot");
    Autopilot& pilot = bot.addComponent<Autopilot>();
    pilot.runs = 2;
    pilot.mode = "event";
    pilot.map = map;
    // The autopilot and the reporter are created before startGame(), so both are marked to survive
    // the loading of a scene.
    engine.dontDestroyOnLoad(bot);
    GameObject& reporter = engine.createObject("RunReporter");
    reporter.addComponent<RunReporter>().emit = [&lines](const std::string& line) { lines.push_back(line); };
    engine.dontDestroyOnLoad(reporter);
    startGame();
    // The line comes as the end screen opens; the autopilot is stopped there (it would quit the
    // game after its run), and the test presses on.
    EXPECT_TRUE(waitFor([&] { return !lines.empty(); }, 80)) << "map " << map << " never ended";
    bot.setActive(false);
    // An empty result is a JSON null, which callers can test with is_null() before they read its
    // fields.
    if (lines.empty()) return {};
    return nlohmann::json::parse(lines.front());
  }
};

// One row of the entry's truth table: event state and XP go in, visibility and pressability come
// out. With the event off, even 700 XP shows nothing; with it on, 450 XP shows the button locked
// and 700 XP opens it.
struct EntryCase {
  bool on;
  int xp;
  bool shown, pressable;
};
struct EventEntry : EventFlow, ::testing::WithParamInterface<EntryCase> {};

TEST_P(EventEntry, ShowsOnlyWhileTheEventRunsAndOpensAtLevelFive) {
  const EntryCase& c = GetParam();
  TimeManager::halloweenOverride = c.on;
  CloudVariables::XP.set(c.xp);
  startGame();
  EXPECT_EQ(activeAt("MenuCanvas/EventButton"), c.shown);
  EXPECT_EQ(interactable("MenuCanvas/EventButton"), c.pressable);
  if (c.shown) {
    // The level note is the opposite of pressable: up at 450 XP, gone at 700. It is checked just
    // for a visible button, since with the event off there is no lock to explain.
    EXPECT_EQ(activeAt("MenuCanvas/EventButton/Level5"), !c.pressable);
  }
}

INSTANTIATE_TEST_SUITE_P(DatesAndLevels, EventEntry,
                         ::testing::Values(EntryCase{false, kLevel5Xp, false, false}, EntryCase{true, 450, true, false},
                                           EntryCase{true, kLevel5Xp, true, true}));

TEST_F(EventFlow, TheMenuShowsEachMapsCandiesAndOpensAMapAtThreeOnTheOneBefore) {
  // Map 1 has three candies, which opens map 2; map 2 has two, one short of opening map 3. Both
  // sides of the threshold are thus covered by one stored progress.
  storeProgress({{1, 2, 5}, {1, 3}, {}, {}, {}, {}});
  CloudVariables::CandiesOnVault.set(0);
  startGame();
  openEvent();
  EXPECT_EQ(label("EventCanvas/Maps/Map1/Progress"), "3/9");
  EXPECT_EQ(label("EventCanvas/Maps/Map2/Progress"), "2/9");
  EXPECT_EQ(label("EventCanvas/Maps/Map3/Progress"), "0/9");
  EXPECT_TRUE(interactable("EventCanvas/Maps/Map1"));
  EXPECT_TRUE(interactable("EventCanvas/Maps/Map2"));
  EXPECT_FALSE(interactable("EventCanvas/Maps/Map3"));
  EXPECT_FALSE(activeAt("EventCanvas/Vault")) << "an empty vault is hidden";
  // Map 1's candy marks: 1, 2 and 5 lit.
  const HalloweenManager& hm = *HalloweenManager::halloweenManager;
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const Image* mark = engine.find("EventCanvas/Maps/Map1/Candy" + std::to_string(k))->getComponent<Image>();
    const bool lit = k == 1 || k == 2 || k == 5;
    EXPECT_EQ(mark->color(), lit ? hm.collectedMark : hm.missingMark);
  }
  // This click is expected to be refused, so its result is checked directly, and the player's
  // state then confirms that no run began.
  EXPECT_FALSE(backend.click("EventCanvas/Maps/Map3"));
  EXPECT_FALSE(pc().started) << "a locked map does not start";
}

// The trails are visited first on purpose: the fish button must then bring back the skins page and
// hide the trails page that was open last.
TEST_F(EventFlow, TheEventMenuLeadsToTheCandyFishAndTrails) {
  startGame();
  openEvent();
  press("EventCanvas/EventTrails");
  backend.step();
  EXPECT_FALSE(activeAt("EventCanvas"));
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage"));
  press("SkinsCanvas/Header/Back");
  backend.step(60);
  openEvent();
  press("EventCanvas/EventFish");
  backend.step();
  EXPECT_FALSE(activeAt("EventCanvas"));
  EXPECT_TRUE(activeAt("SkinsCanvas/SkinsPage"));
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage"));
}

TEST_F(EventFlow, CandiesCollectedBeforeStayAwayAndTheEndStoresThemWithTheNewOnes) {
  storeProgress({{1, 2, 5}, {}, {}, {}, {}, {}});
  // Three of map 1's nine candies are already stored, so a full run can pick up 9 - 3 = 6. The
  // balance and the vault grow by those six, while the stored flags merge old and new to nine.
  const nlohmann::json line = autopilotPlays(1);
  ASSERT_FALSE(line.is_null());
  EXPECT_EQ(line["mode"], "event");
  EXPECT_EQ(line["map"], 1);
  EXPECT_EQ(line["completed"], true) << line.dump();
  // Only six candies were in the water; all nine now count as collected.
  EXPECT_EQ(line["candies"], 6);
  EXPECT_EQ(CloudVariables::Candies.get(), 6);
  EXPECT_EQ(CloudVariables::CandiesOnVault.get(), 6);
  // The candy counters off screen already read the new balance: the menu's and the store's.
  const RefreshValuesCoinsAndGems& counters = *RefreshValuesCoinsAndGems::refreshValuesCoinsAndGems;
  // The store's counter is confirmed to be hidden first; otherwise its text would not prove that
  // counters off screen are refreshed as well.
  EXPECT_FALSE(counters.skinsCandies->gameObject().activeInHierarchy());
  EXPECT_EQ(counters.menuCandies->text(), "6");
  EXPECT_EQ(counters.skinsCandies->text(), "6");
  // Despite its name, the function is used here as a count of the collected candies on one map.
  // Map 2 staying at 0 shows that the run wrote to its own map alone.
  EXPECT_EQ(HalloweenManager::EnoughCandyToProgress(progress()[0]), 9);
  EXPECT_EQ(HalloweenManager::EnoughCandyToProgress(progress()[1]), 0);
}

TEST_F(EventFlow, ADeathCreditsAndStoresNothing) {
  storeProgress({{1, 2, 5}, {}, {}, {}, {}, {}});
  // The encoded string itself is kept, so the comparison at the end catches any change to the
  // stored progress, on whichever map.
  const std::string before = CloudVariables::HalloweenProgress.get();
  startGame();
  openEvent();
  press("EventCanvas/Maps/Map2");
  ASSERT_TRUE(pc().started);
  ASSERT_NE(placed(), nullptr);
  EXPECT_EQ(placed()->name(), "2(Clone)");
  backend.step(60);
  // Four candies laid in the fish's way, then a wall.
  const Vec3 fish = pc().transform().position();
  for (int k = 1; k <= 4; ++k)
    placed()->find("Candies/Candy" + std::to_string(k))->transform().setPosition(fish + Vec3(0, 0, 3.0f * k));
  GameObject* wall = placed()->find("Beat01_G/Left");
  ASSERT_NE(wall, nullptr);
  wall->transform().setPosition(fish + Vec3(0, 0, 16));
  ASSERT_TRUE(waitFor([&] { return pc().died; }, 5));
  // The run did count its four candies. This makes the zeros below meaningful: they were dropped
  // because of the death, not missed.
  EXPECT_EQ(pc().halloweenCandyGot, 4);
  // The revive is offered at any score; declined, the end screen follows.
  ASSERT_TRUE(waitFor([&] { return activeAt("ReviveCanvas"); }, 2));
  press("ReviveCanvas/Card/NoThanks");
  ASSERT_TRUE(waitFor([&] { return activeAt("HalloweenEndCanvas"); }, 3));
  EXPECT_EQ(label("HalloweenEndCanvas/Card/CandyGot/Value"), "0");
  EXPECT_FALSE(interactable("HalloweenEndCanvas/Card/Next"));
  EXPECT_FALSE(activeAt("HalloweenEndCanvas/Card/NeedThree"));
  EXPECT_FALSE(activeAt("HalloweenEndCanvas/Card/Vault"));
  EXPECT_EQ(CloudVariables::Candies.get(), 0);
  EXPECT_EQ(CloudVariables::CandiesOnVault.get(), 0);
  EXPECT_EQ(CloudVariables::HalloweenProgress.get(), before);
}

TEST_F(EventFlow, TheVaultPaysOnceByItsAdvertisement) {
  const nlohmann::json line = autopilotPlays(1);
  ASSERT_EQ(line["completed"], true) << line.dump();
  const int got = line["candies"].get<int>();
  // Three is the number that opens the next map, so the Next button and the absent NeedThree note
  // below both depend on it.
  ASSERT_GE(got, 3);
  ASSERT_TRUE(activeAt("HalloweenEndCanvas"));
  EXPECT_EQ(label("HalloweenEndCanvas/Card/CandyGot/Value"), std::to_string(got));
  EXPECT_TRUE(interactable("HalloweenEndCanvas/Card/Next"));
  EXPECT_FALSE(activeAt("HalloweenEndCanvas/Card/NeedThree"));
  ASSERT_TRUE(activeAt("HalloweenEndCanvas/Card/Vault"));
  EXPECT_EQ(label("HalloweenEndCanvas/Card/Vault/Value"), std::to_string(got));
  // The press has to wait for a loaded advertisement, and the closing press further down for its
  // countdown to run out.
  ASSERT_TRUE(waitFor([] { return AdNetwork::current()->isReady(AdPlacements::doubleRewards); }, 10));
  press("HalloweenEndCanvas/Card/Vault/WatchAd");
  auto* ads = engine.findObjectOfType<LocalAdNetwork>();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(waitFor([&] { return ads->remaining() <= 0; }, 8));
  press("AdCanvas/Close");
  // The run has already credited its candies once and put the same number in the vault. With 9
  // collected, the balance goes from 9 to 18 and the vault from 9 to 0.
  EXPECT_EQ(CloudVariables::Candies.get(), 2 * got);
  EXPECT_EQ(CloudVariables::CandiesOnVault.get(), 0);
  EXPECT_EQ(label("HalloweenEndCanvas/Card/CandyGot/Value"), std::to_string(2 * got));
  EXPECT_FALSE(activeAt("HalloweenEndCanvas/Card/Vault/WatchAd"));
  // The menu's vault is empty now: nothing more to bank there.
  press("HalloweenEndCanvas/Card/Maps");
  ASSERT_TRUE(activeAt("EventCanvas"));
  EXPECT_FALSE(activeAt("EventCanvas/Vault"));
  EXPECT_EQ(label("EventCanvas/Candies/Value"), std::to_string(2 * got));
}

TEST_F(EventFlow, TheLastMapsEndScreenHasNoNextMap) {
  // Three candies on each of maps 1 to 5 open the way to map 6, whose own entry stays empty.
  storeProgress({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {}});
  const nlohmann::json line = autopilotPlays(6);
  ASSERT_EQ(line["completed"], true) << line.dump();
  ASSERT_TRUE(activeAt("HalloweenEndCanvas"));
  EXPECT_EQ(label("HalloweenEndCanvas/Card/CurrentMap/Number"), "6");
  EXPECT_FALSE(activeAt("HalloweenEndCanvas/Card/NextMap"));
  // Next stays disabled although the map was completed, and no NeedThree note appears, because
  // there is no further map to earn.
  EXPECT_FALSE(interactable("HalloweenEndCanvas/Card/Next"));
  EXPECT_FALSE(activeAt("HalloweenEndCanvas/Card/NeedThree"));
  const auto* tile = engine.find("HalloweenEndCanvas/Card/CurrentMap")->getComponent<RectTransform>();
  // Without a next tile beside it, the current map's tile sits at x 0. A change to this layout has
  // to be carried over here.
  EXPECT_EQ(tile->anchoredPosition(), Vec2(0, 535));
}

// The pause menu offers the restart of the run being played: the event map's in an event run, the
// ordinary one otherwise; each starts its own kind of run again from the beginning.
struct RestartCase {
  bool event;
  const char* shown;
  const char* hidden;
};
struct PauseRestart : EventFlow, ::testing::WithParamInterface<RestartCase> {};

TEST_P(PauseRestart, OffersTheRestartOfTheRunBeingPlayed) {
  const RestartCase& c = GetParam();
  // The power-up lessons of a level-5 player are behind this one.
  CloudVariables::movementTutorial.set(true);
  CloudVariables::magnetTutorial.set(true);
  CloudVariables::shieldTutorial.set(true);
  startGame();
  if (c.event) {
    openEvent();
    press("EventCanvas/Maps/Map1");
  } else {
    ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 2));
    press("MenuCanvas/Play");
  }
  GameManager& gm = *GameManager::gameManager;
  ASSERT_EQ(gm.playingHalloweenEvent, c.event);
  // The fish must be well past z 8 before the pause. Otherwise the later check for z below 1 could
  // pass without any restart.
  ASSERT_TRUE(waitFor([&] { return interactable("GameCanvas/Pause") && pc().transform().position().z > 8; }, 10));
  press("GameCanvas/Pause");
  ASSERT_TRUE(activeAt("PauseCanvas"));
  EXPECT_TRUE(activeAt(std::string("PauseCanvas/Card/") + c.shown));
  EXPECT_FALSE(activeAt(std::string("PauseCanvas/Card/") + c.hidden));
  press(std::string("PauseCanvas/Card/") + c.shown);
  backend.step(2);
  EXPECT_FALSE(activeAt("PauseCanvas"));
  EXPECT_FALSE(activeAt("MenuCanvas"));
  EXPECT_TRUE(pc().started);
  EXPECT_EQ(gm.playingHalloweenEvent, c.event);
  EXPECT_LT(pc().transform().position().z, 1.0f) << "the run starts again from its beginning";
  if (c.event) {
    ASSERT_NE(placed(), nullptr);
    // The map is checked again after the restart: an event run must have map 1 in place, not the
    // ordinary course.
    EXPECT_EQ(placed()->name(), "1(Clone)");
  }
}

INSTANTIATE_TEST_SUITE_P(EventAndEndless, PauseRestart,
                         ::testing::Values(RestartCase{true, "RestartMap", "Restart"},
                                           RestartCase{false, "Restart", "RestartMap"}));

// Every map can be finished (scripts/check-event plays all six in turn): a sample here, with the
// speed each map sets.
struct EventMaps : EventFlow, ::testing::WithParamInterface<int> {};

TEST_P(EventMaps, TheAutopilotFinishesTheMapWithoutARevive) {
  const int n = GetParam();
  std::vector<std::vector<int>> open(6);
  // Fills the maps before n with the three candies that open the next one. For n = 4 that is
  // indices 0 to 2; for n = 1 the loop does nothing, as map 1 needs no key.
  for (int m = 0; m < n - 1; ++m) open[static_cast<size_t>(m)] = {1, 2, 3};
  storeProgress(open);
  const nlohmann::json line = autopilotPlays(n);
  ASSERT_FALSE(line.is_null());
  EXPECT_EQ(line["map"], n);
  EXPECT_EQ(line["completed"], true) << line.dump();
  EXPECT_EQ(line["revived"], false);
  EXPECT_GE(line["candies"].get<int>(), 3);
  EXPECT_GE(HalloweenManager::EnoughCandyToProgress(progress()[static_cast<size_t>(n - 1)]), 3);
  // Faster with each map, the fish's swim too; the banner names the event.
  EXPECT_FLOAT_EQ(pc().speedBeforeDying, 8.0f + static_cast<float>(n - 1));
  EXPECT_FLOAT_EQ(GameManager::gameManager->currentAnimatorSpeed, 1.0f + 0.1f * static_cast<float>(n - 1));
  EXPECT_EQ(GameManager::gameManager->gameOverStage->text(), "Halloween");
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, EventMaps, ::testing::Values(1, 4, 6));

}  // namespace
}  // namespace marevo
