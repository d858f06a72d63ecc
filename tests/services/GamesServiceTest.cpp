// The games service as the game uses it: achievements reported where progress happens, the
// leaderboard, the sign-in control's labels, the second saved game with its merge, and damaged
// files in the cloud directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "services/AchievementReports.h"
#include "services/GoogleSignOutButton.h"
#include "services/GooglePlayManager.h"
#include "services/ServicesScene.h"
#include "world/player/PlayerController.h"

namespace marevo::test {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- achievements

struct ChestCase {
  double before;  // chest5's recorded percentage
  double after;
};

TEST(AchievementReports, APickedChestCountsOneMoreFromTheRecordedShare) {
  // The call is given no count, so it must be worked out from the stored percentage: 40% of 5
  // chests is 2, one more makes 3, which is 60%. From 100 it stays at 100. The target of 200 is
  // counted apart, from its own 0.5%.
  for (const ChestCase c : {ChestCase{0, 20}, ChestCase{40, 60}, ChestCase{80, 100}, ChestCase{100, 100}}) {
    // Each case gets a new service, so no progress carries over. It is a local, so it must be
    // unhooked before the loop body ends.
    LocalGamesService games;
    GamesService::use(&games);
    games.reportPercent("chest5", c.before);
    games.reportPercent("chest200", 0.5);  // one chest of 200
    AchievementReports::chestPicked();
    EXPECT_DOUBLE_EQ(games.progress("chest5"), c.after) << "from " << c.before << "%";
    EXPECT_DOUBLE_EQ(games.progress("chest1"), 100);
    EXPECT_DOUBLE_EQ(games.progress("chest200"), 1.0) << "two chests of 200";
    EXPECT_DOUBLE_EQ(games.progress("chest10"), 10);
    GamesService::use(nullptr);
  }
}

TEST(AchievementReports, OwnedSkinsTrailsStagesAndLevels) {
  LocalGamesService games;
  GamesService::use(&games);
  AchievementReports::fishOwned(5);  // the sixth skin
  AchievementReports::trailsOwned(2);
  AchievementReports::stageReached(3);
  AchievementReports::levelReached(4);
  GamesService::use(nullptr);
  // Counts are divided by each target and capped at 100: five skins give 100 for fish5, 50 for
  // fish10 and 5/30 for fish30. Level 4 gives 80 and 40 in the same way. Stages differ: reaching
  // the third completes stage3 and leaves stage2 at 0.
  const std::pair<const char*, double> expected[] = {
      {"fish1", 100}, {"fish5", 100}, {"fish10", 50}, {"fish30", 100.0 * 5 / 30}, {"trail1", 100},
      {"trail3", 100.0 * 2 / 3}, {"trail5", 40}, {"stage3", 100}, {"stage2", 0}, {"level5", 80}, {"level10", 40}};
  // Thirds have no exact binary form, so the comparison allows a tiny difference.
  for (const auto& [id, percent] : expected) EXPECT_NEAR(games.progress(id), percent, 1e-9) << id;
}

// ---------------------------------------------------------------- leaderboard

TEST(LocalLeaderboard, KeepsEachPlayersBestAndRanksThem) {
  TempDir dir;
  std::string player = "alice";
  // The callback holds a reference to player, so assigning a new name below changes who submits
  // without building another service.
  LocalGamesService games({}, dir / "cloud", [&player] { return player; });
  EXPECT_EQ(games.submitScore("global", 120), GamesStatus::Success);
  EXPECT_EQ(games.submitScore("global", 80), GamesStatus::Success) << "a lower score is taken, not kept";
  player = "bob";
  games.submitScore("global", 300);
  // An empty name means nobody is signed in. The score of 999 must be refused and must not appear
  // in the ranking below.
  player = "";
  EXPECT_EQ(games.submitScore("global", 999), GamesStatus::NotAuthenticated);
  const auto top = games.topScores("global", 10);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].player, "bob");
  EXPECT_EQ(top[0].score, 300);
  EXPECT_EQ(top[1].player, "alice");
  EXPECT_EQ(top[1].score, 120);
  EXPECT_EQ(fs::status(dir / "cloud" / "leaderboard.global.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(LocalLeaderboard, ADamagedBoardIsSetAsideAndChangesNothing) {
  // This string and the nested arrays below are valid JSON, so they have to be refused for their
  // shape, size or depth, not for a syntax error.
  const std::string huge = "\"" + std::string(2 * 1024 * 1024, 'x') + "\"";
  const std::string deep = std::string(500, '[') + std::string(500, ']');
  // The damage ranges from plain garbage to a score in quotes, a number too large for 64 bits and
  // a player name that looks like a path. One bad entry is enough to reject the whole board.
  for (const std::string& bad :
       {std::string("garbage"), std::string(R"({"scores": "many"})"), std::string(R"({"scores": [{"player": "a", "score": "9"}]})"),
        std::string(R"({"scores": [{"player": "a", "score": 99999999999999999999}]})"),
        std::string(R"({"scores": [{"player": "../etc", "score": 5}]})"), deep, huge}) {
    TempDir dir;
    fs::create_directories(dir / "cloud");
    writeFile(dir / "cloud" / "leaderboard.global.json", bad);
    LocalGamesService games({}, dir / "cloud", [] { return std::string("alice"); });
    // Reading comes first because it is what makes the service notice the damage. It must answer
    // with an empty board and keep the bytes under the .bad name; the next score then starts a new
    // board.
    EXPECT_TRUE(games.topScores("global", 10).empty()) << bad.substr(0, 60);
    EXPECT_TRUE(fs::exists(dir / "cloud" / "leaderboard.global.json.bad")) << "kept aside: " << bad.substr(0, 60);
    EXPECT_EQ(readFile(dir / "cloud" / "leaderboard.global.json.bad"), bad);
    games.submitScore("global", 42);
    ASSERT_EQ(games.topScores("global", 10).size(), 1u);
    EXPECT_EQ(games.topScores("global", 10)[0].score, 42);
  }
}

struct Services : ServicesScene {
  PlayerController& fish() { return *GameManager::gameManager->pC; }
};

TEST_F(Services, AnEndlessRunBelowTheBestScoreIsStillSubmitted) {
  // Must be more than a run without input scores, which the check against 5000 below confirms. The
  // board starts empty, so the single entry can only come from this run.
  CloudVariables::HighScore.set(5000);
  startSignedIn();
  press("MenuCanvas/Play");
  ASSERT_TRUE(waitFor([&] { return fish().died; }, 120)) << "the run never ended";
  backend.step(60);
  const auto top = games.topScores("global", 10);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].player, "alice");
  EXPECT_GT(top[0].score, 0);
  EXPECT_LT(top[0].score, 5000);
  EXPECT_EQ(CloudVariables::HighScore.get(), 5000) << "the best score stays";
}

// ---------------------------------------------------------------- sign-in control

TEST(SignInLabel, FollowsTheStateInEveryLanguage) {
  // Each row holds a language index, whether the player is signed in, and the label, which names
  // what a press would do: signed in reads as signing out. Index -1 is no language and falls back
  // to English.
  const std::tuple<int, bool, const char*> cases[] = {
      {6, true, "Trennen"},     {6, false, "Verbinden"}, {9, false, "Login"},     {9, true, "Logout"},
      {-1, false, "Login"},     {1, true, "Desconectar"}, {2, false, "Conectar"}, {3, true, "Scollegare"},
      {4, false, "Connecter"},  {5, true, "Отключить"},  {5, false, "Подключиться"}};
  for (const auto& [language, in, label] : cases)
    EXPECT_EQ(GoogleSignOutButton::label(in, language), label) << language << (in ? " in" : " out");
}

TEST_F(Services, TheOptionsSignInControlSignsOutAndInAgain) {
  // Set before the game starts, so that the caption is written in this language. The setting is
  // shared by the whole process, so the last line puts it back.
  Localization::setLanguageIndex(6);
  startSignedIn();
  press("MenuCanvas/OptionsButton");
  const char* kCaption = "OptionsCanvas/Card/AccountRow/SignIn/Text";
  GameObject* caption = engine.find(kCaption);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getComponent<Text>()->text(), "Trennen");
  press("OptionsCanvas/Card/AccountRow/SignIn");
  backend.step(2);
  EXPECT_FALSE(cloud.isSignedIn());
  EXPECT_EQ(caption->getComponent<Text>()->text(), "Verbinden");
  press("OptionsCanvas/Card/AccountRow/SignIn");
  backend.step(2);
  EXPECT_TRUE(cloud.isSignedIn());
  EXPECT_EQ(cloud.playerId(), "alice") << "the player last signed in here";
  EXPECT_EQ(caption->getComponent<Text>()->text(), "Trennen");
  Localization::setLanguageIndex(0);
}

// ---------------------------------------------------------------- the second saved game

// What another device of the same player left in the cloud directory.
void leaveSavedGame(const fs::path& cloudDir, const std::string& player, const std::string& payload) {
  // A second service on the same directory plays the part of the other device. The player is
  // captured by value, so it does not depend on the caller's string.
  LocalGamesService other({}, cloudDir, [player] { return player; });
  SavedGame g;
  g.data = payload;
  g.hasData = true;
  g.playedSeconds = 600;
  g.description = "Saved at some time";
  ASSERT_EQ(other.commitSavedGame("game_save_name", g), GamesStatus::Success);
}

// The keys stand in the order the game itself saves them. The payload test below searches for
// pieces of this exact text, so a change of spacing or values here would break it.
std::string payload(int xp, int coins) {
  return R"({"maxScoreIndicator":12.5,"finalScore":7,"gems":3,"coins":)" + std::to_string(coins) +
         R"(,"doubleXP":0,"shield":1,"magnets":2,"XP":)" + std::to_string(xp) +
         R"(,"headstarts":4,"playerFishes":{"skins":[{"skin":0,"hasSkin":true},{"skin":3,"hasSkin":true}]}})";
}

struct MergeCase {
  int cloudXp;
  bool replaced;
};

struct SavedGameMerge : Services, ::testing::WithParamInterface<MergeCase> {};

TEST_P(SavedGameMerge, TheCloudCopyReplacesTheDeviceCopyOnlyWithMoreXp) {
  const MergeCase c = GetParam();
  // The stored player must be the one who signs in; a different one would reset the device copy,
  // and there would be nothing left to compare.
  PrefKeys::playerID.set("alice");
  PrefKeys::XP.set(500);
  PrefKeys::coins.set(10);
  // Has to be in place before the start, because the copies are compared during sign-in. Its 900
  // coins against 10 on the device show which copy won.
  leaveSavedGame(dir / "cloud", "alice", payload(c.cloudXp, 900));
  startSignedIn();
  EXPECT_EQ(PrefKeys::XP.get(), c.replaced ? c.cloudXp : 500);
  EXPECT_EQ(PrefKeys::coins.get(), c.replaced ? 900 : 10);
  EXPECT_EQ(activeAt("MergeCanvas"), c.replaced) << "the merge notice";
  if (c.replaced) {
    EXPECT_FLOAT_EQ(PrefKeys::maxScoreIndicator.get(), 12.5f);
    // The skins are an object inside the saved game but are stored on the device as one piece of
    // JSON text.
    EXPECT_EQ(PrefKeys::playerSkins.get(), R"({"skins":[{"skin":0,"hasSkin":true},{"skin":3,"hasSkin":true}]})");
  }
}

// The two values sit on the boundary: with 500 on both sides the device copy stays, and one point
// more replaces it.
INSTANTIATE_TEST_SUITE_P(Xp, SavedGameMerge, ::testing::Values(MergeCase{500, false}, MergeCase{501, true}),
                         [](const auto& info) { return "CloudXp" + std::to_string(info.param.cloudXp); });

TEST_F(Services, LeavingSavesThePayloadInItsOrderWithThePlayedTime) {
  PrefKeys::XP.set(42);
  PrefKeys::gems.set(5);
  startSignedIn();
  backend.runFor(3);
  // Losing the focus is what triggers the save; the test makes no other call for it.
  engine.applicationFocus(false);
  SavedGame g;
  ASSERT_EQ(games.openSavedGame("game_save_name", g), GamesStatus::Success);
  ASSERT_TRUE(g.hasData);
  // The whole text is compared, so the order of the keys and the 0.0 form of the first value are
  // part of the saved format.
  EXPECT_EQ(g.data,
            R"({"maxScoreIndicator":0.0,"finalScore":0,"gems":5,"coins":0,"doubleXP":0,"shield":0,"magnets":0,)"
            R"("XP":42,"headstarts":0,"playerFishes":{"skins":[]}})");
  EXPECT_GE(g.playedSeconds, 3);
  // The rest of the description varies with the time, so just its beginning is checked.
  EXPECT_EQ(g.description.rfind("Saved at ", 0), 0u);
  EXPECT_TRUE(fs::exists(dir / "cloud" / "alice.game_save_name.json"));
}

TEST_F(Services, ADifferentPlayerSigningInResetsTheLegacyCopy) {
  // The device copy belongs to bob, so alice must not inherit it. XP and coins go back to 0, while
  // the skins key disappears altogether.
  PrefKeys::playerID.set("bob");
  PrefKeys::XP.set(700);
  PrefKeys::coins.set(70);
  PrefKeys::playerSkins.set(R"({"skins":[]})");
  startSignedIn("alice");
  EXPECT_EQ(PrefKeys::playerID.get(), "alice");
  EXPECT_EQ(PrefKeys::XP.get(), 0);
  EXPECT_EQ(PrefKeys::coins.get(), 0);
  EXPECT_FALSE(PrefKeys::playerSkins.exists());
}

struct DamagedCase {
  std::string file;
  bool setAside;  // the whole file is not a saved game (else only its payload is refused)
};

// Cut to 48 characters, because one row is more than 300 KB long.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.file.substr(0, 48); }
void PrintTo(const MergeCase& c, std::ostream* os) { *os << "cloud XP " << c.cloudXp; }

// Names go by position, so this list must keep the order of the rows below, and a new row needs a
// name in the same place.
std::string damagedName(const ::testing::TestParamInfo<DamagedCase>& info) {
  static const char* const kNames[] = {"Garbage", "WrongType", "HugeString", "PayloadNotJson", "PayloadWrongType"};
  return kNames[info.index];
}

struct DamagedSavedGame : Services, ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSavedGame, IsRefusedAndChangesNothing) {
  const DamagedCase& c = GetParam();
  PrefKeys::playerID.set("alice");
  PrefKeys::XP.set(500);
  PrefKeys::coins.set(10);
  fs::create_directories(dir / "cloud");
  writeFile(dir / "cloud" / "alice.game_save_name.json", c.file);
  startSignedIn();
  EXPECT_EQ(PrefKeys::XP.get(), 500);
  EXPECT_EQ(PrefKeys::coins.get(), 10);
  // A payload that is refused inside a well-formed file must not cause the file to be set aside.
  EXPECT_EQ(fs::exists(dir / "cloud" / "alice.game_save_name.json.bad"), c.setAside);
  if (c.setAside) {
    EXPECT_EQ(readFile(dir / "cloud" / "alice.game_save_name.json.bad"), c.file);
  }
}

// In the last two rows data is a proper string, so the file itself can be read. The fault lies in
// the JSON inside that string, where XP holds the text "lots".
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSavedGame,
    ::testing::Values(DamagedCase{"garbage", true},
                      DamagedCase{R"({"playedSeconds": "long", "description": "", "data": ""})", true},
                      DamagedCase{R"({"playedSeconds": 1, "description": "", "data": ")" +
                                      std::string(300 * 1024, 'x') + R"("})",
                                  true},
                      DamagedCase{R"({"playedSeconds": 1, "description": "", "data": "not json"})", false},
                      DamagedCase{R"({"playedSeconds": 1, "description": "", "data": "{\"XP\": \"lots\"}"})",
                                  false}),
    damagedName);

TEST(SavedGamePayload, HugeNumbersWrongTypesAndExtraKeysAreRefused) {
  const std::string good = payload(10, 20);
  // Proves that the base text is accepted, so each variant below is refused for its single change.
  EXPECT_TRUE(GooglePlayManager::decodePayload(good));
  // Replaces the first match. The text must occur in good: if it does not, find returns npos and
  // replace throws.
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Covers a coin count beyond 32 bits, a negative one, a fraction, a quoted number, a value too
  // large for a float, a number in place of a bool, and an unknown key. An empty list and empty
  // text must be refused too.
  for (const std::string& bad :
       {with("\"coins\":20", "\"coins\":99999999999"), with("\"coins\":20", "\"coins\":-5"),
        with("\"coins\":20", "\"coins\":2.5"), with("\"XP\":10", "\"XP\":\"10\""),
        with("\"maxScoreIndicator\":12.5", "\"maxScoreIndicator\":1e300"),
        with("\"hasSkin\":true}]", "\"hasSkin\":1}]"), with("{\"maxScoreIndicator\"", "{\"extra\":1,\"maxScoreIndicator\""),
        std::string("[]"), std::string("")})
    EXPECT_FALSE(GooglePlayManager::decodePayload(bad)) << bad;
}

}  // namespace
}  // namespace marevo::test
