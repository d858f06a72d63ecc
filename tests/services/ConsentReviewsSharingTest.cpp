// Analytics only with consent, the review request at new levels, the rating answers and the
// shared screenshot.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SystemBrowser.h"
#include "platform/sdl/DesktopShareSheet.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/GameOverUIAnimations.h"
#include "run/GameManager.h"
#include "services/ReviewsManager.h"
#include "services/UserPrivacyManager.h"
#include "support/EngineFixture.h"
#include "services/ServiceLinks.h"
#include "services/ServicesScene.h"
#include "services/ShareButton.h"
#include "world/player/PlayerController.h"

namespace marevo::test {
namespace {

namespace fs = std::filesystem;

// Plays the real game through its menus and then reads analytics.jsonl from disk, so a test sees
// what was written and not what the analytics object claims. Tests call startSignedIn before fish
// or playARun, since both work on the running game.
struct ServicesFlow : ServicesScene {
  // Looks the player up again on each call and does not check for null, so a game manager with its
  // player must exist.
  PlayerController& fish() { return *GameManager::gameManager->pC; }
  // Starts a run from the menu and gives no input until the fish dies. The steps after the death
  // let the game carry on towards its results before the test looks at anything.
  void playARun() {
    ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 5));
    press("MenuCanvas/Play");
    ASSERT_TRUE(waitFor([&] { return fish().died; }, 120)) << "the run never ended";
    backend.step(60);
  }
  // Each recorded event as "kind name".
  std::vector<std::string> events() {
    std::vector<std::string> out;
    // A missing file counts as no events, which is the normal state before the player consents.
    if (!fs::exists(dir / "analytics.jsonl")) return out;
    std::istringstream lines(readFile(dir / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      // Each line is a JSON object of its own. A broken line or a missing kind or name throws and
      // fails the test instead of being passed over. Kind "level_start" with name "infinite"
      // becomes "level_start infinite".
      const auto j = nlohmann::json::parse(line);
      out.push_back(j["kind"].get<std::string>() + " " + j["name"].get<std::string>());
    }
    return out;
  }
  // Reads the whole file anew, so events written just before the call are found. The match is
  // exact.
  bool recorded(const std::string& event) {
    const auto all = events();
    return std::find(all.begin(), all.end(), event) != all.end();
  }
};

// ---------------------------------------------------------------- consent

TEST_F(ServicesFlow, NoAnalyticsLineExistsBeforeThePlayerOptsIn) {
  startSignedIn();
  // Opening the options records an event once the player has opted in, so this visit and the run
  // both pass points that would write a line.
  press("MenuCanvas/OptionsButton");
  press("OptionsCanvas/Card/Back");
  playARun();
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl")) << "no choice made: nothing is recorded";
  EXPECT_FALSE(PrefKeys::playerOptedIn.exists());
}

TEST_F(ServicesFlow, AfterOptingInARunWritesItsEventsAndRefusingStopsThem) {
  startSignedIn();
  press("MenuCanvas/OptionsButton");
  press("OptionsCanvas/Card/PrivacyRow/Analytics");
  EXPECT_EQ(PrefKeys::playerOptedIn.get(), 1);
  press("OptionsCanvas/Card/Back");
  playARun();
  EXPECT_TRUE(recorded("level_start infinite"));
  EXPECT_TRUE(recorded("level_complete score"));
  const auto all = events();
  // Searching backwards from position 0 tests for a prefix, so the name after the kind may be
  // anything.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const std::string& e) { return e.rfind("level_fail ", 0) == 0; }));
  // The mask keeps the nine permission bits, which must be exactly read and write for the owner:
  // no other account may read the events.
  EXPECT_EQ(fs::status(dir / "analytics.jsonl").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  GameManager::gameManager->showOptions();  // what the menu's entry does
  EXPECT_TRUE(recorded("custom optionsMenu"));
  // The results screen lies over the options here: switch the control itself.
  GameObject* consent = engine.find("OptionsCanvas/Card/PrivacyRow/Analytics");
  ASSERT_NE(consent, nullptr);
  // Unlike setIsOnWithoutNotify, this call notifies the listener, which is how the refusal gets
  // stored.
  consent->getComponent<Toggle>()->setIsOn(false);
  EXPECT_EQ(PrefKeys::playerOptedIn.get(), 0);
  // Counted after the refusal, so an event written by switching off would not disturb the
  // comparison.
  const std::size_t before = events().size();
  GameManager::gameManager->showOptions();
  EXPECT_EQ(events().size(), before) << "refused: nothing more is recorded";
}

TEST_F(ServicesFlow, TheStoredRefusalIsAppliedAtTheNextStart) {
  PrefKeys::playerOptedIn.set(0);
  analytics.setEnabled(true);  // whatever was on before
  startSignedIn();
  EXPECT_FALSE(analytics.enabled());
  press("MenuCanvas/OptionsButton");
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
}

// Counts the calls in each direction apart, so a second start shows up as 2; a plain flag would
// hide it.
struct CountingAnalytics : Analytics {
  int starts = 0, stops = 0;
  bool on = false;
  void record(std::string_view, std::string_view, std::optional<std::int64_t>) override {}
  void setEnabled(bool v) override {
    (v ? starts : stops) += 1;
    on = v;
  }
  bool enabled() const override { return on; }
};

struct Consent : EngineFixture {};

TEST_F(Consent, TurningTheSwitchOnTwiceStartsAnalyticsOnce) {
  CountingAnalytics counting;
  // The installed object is a local, so it has to be removed before the test returns. The checks
  // here are EXPECTs, which do not return early, so the last line is reached.
  Analytics::install(&counting);
  UserPrivacyManager& privacy = engine.createObject("UserPrivacyManager").addComponent<UserPrivacyManager>();
  Toggle& toggle = engine.createObject("Analytics").addComponent<Toggle>();
  frames(1);
  EXPECT_EQ(counting.starts + counting.stops, 0) << "no choice yet: nothing is switched at start";
  // Moves the switch silently, so the two direct calls below are the ones that count; the second
  // must notice that the choice is unchanged.
  toggle.setIsOnWithoutNotify(true);
  privacy.ToggleValueChanged(toggle);
  privacy.ToggleValueChanged(toggle);
  EXPECT_EQ(counting.starts, 1);
  EXPECT_EQ(PrefKeys::playerOptedIn.get(), 1);
  toggle.setIsOnWithoutNotify(false);
  privacy.ToggleValueChanged(toggle);
  EXPECT_EQ(counting.stops, 1);
  EXPECT_EQ(PrefKeys::playerOptedIn.get(), 0);
  Analytics::install(nullptr);
}

// ---------------------------------------------------------------- reviews

struct ReviewCase {
  int level;
  bool rated;
  bool asks;
};

void PrintTo(const ReviewCase& c, std::ostream* os) { *os << "level " << c.level << (c.rated ? ", rated" : ""); }

struct ReviewRequest : ServicesFlow, ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewRequest, OnlyAtTheFourLevelsWhileNotRated) {
  const ReviewCase c = GetParam();
  CloudVariables::RatedGame.set(c.rated);
  startSignedIn();
  // Calls the results screen directly, which spares the test from playing up to the level.
  GameOverUIAnimations* results = fish().gameOverAnimationsNoSkin.get();
  ASSERT_NE(results, nullptr);
  results->AchievementsNewLevel(c.level);
  backend.step(3);
  EXPECT_EQ(activeAt("ReviewCanvas"), c.asks) << "level " << c.level;
}

// Level 25 shows that a multiple of five is not enough, and level 10 appears twice to show that
// having rated turns a yes into a no.
INSTANTIATE_TEST_SUITE_P(Levels, ReviewRequest,
                         ::testing::Values(ReviewCase{5, false, true}, ReviewCase{10, false, true},
                                           ReviewCase{11, false, false}, ReviewCase{20, false, true},
                                           ReviewCase{25, false, false}, ReviewCase{10, true, false}),
                         [](const auto& info) {
                           // Level 10 occurs twice, so the suffix is needed to keep the test names
                           // unique.
                           return "Level" + std::to_string(info.param.level) + (info.param.rated ? "Rated" : "");
                         });

// Stores its own copy of the address, since a string_view may not outlive the call, and reports
// success without opening anything.
struct RecordingBrowser : SystemBrowser {
  std::vector<std::string> opened;
  bool OpenURL(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

TEST_F(ServicesFlow, TheRatingAnswers) {
  RecordingBrowser browser;
  SystemBrowser::install(&browser);
  // Without consent the review event checked below would not be recorded.
  PrefKeys::playerOptedIn.set(1);
  startSignedIn();
  GameOverUIAnimations* results = fish().gameOverAnimationsNoSkin.get();
  // Putting the request off is not a rating: the same level must ask again in each round, or the
  // press would find no dialog.
  for (int i = 0; i < 3; ++i) {
    results->AchievementsNewLevel(5);
    backend.step(3);
    press("ReviewCanvas/Card/Later");
    backend.step(2);
  }
  EXPECT_EQ(PrefKeys::laterClicked.get(), 3);
  EXPECT_FALSE(CloudVariables::RatedGame.get());
  EXPECT_TRUE(recorded("custom review_request_android")) << "the flow ran to its end";

  results->AchievementsNewLevel(10);
  backend.step(3);
  press("ReviewCanvas/Card/RateNow");
  // Comparing the whole list also proves that the three "later" answers opened nothing.
  EXPECT_EQ(browser.opened, std::vector<std::string>{ServiceLinks::load(dataDirectory()).storeListing});
  EXPECT_TRUE(CloudVariables::RatedGame.get());
  results->AchievementsNewLevel(15);
  backend.step(3);
  EXPECT_FALSE(activeAt("ReviewCanvas")) << "rated: no more requests";
  SystemBrowser::install(nullptr);
}

// ---------------------------------------------------------------- sharing

TEST(ShareText, TheChallengeCarriesTheScoreShown) {
  EXPECT_EQ(ShareButton::shareText("250"), "Can you beat my Marevo score of 250?");
}

// Delivers the picture at once instead of after a frame. Its 4 by 2 pixels take three bytes each,
// 24 in all, and the size returns as "4x2" in the shared text.
struct FakeCapture : ScreenCapture {
  void captureAfterFrame(std::function<void(RgbImage)> done) override {
    RgbImage image;
    image.width = 4;
    image.height = 2;
    image.pixels.assign(4 * 2 * 3, 200);
    done(image);
  }
};

struct RecordingSheet : ShareSheet {
  std::vector<std::string> shared;
  ShareResult share(const RgbImage& image, const std::string& subject, const std::string& text) override {
    shared.push_back(subject + " | " + text + " | " + std::to_string(image.width) + "x" + std::to_string(image.height));
    return {true, "/somewhere/shared img.png"};
  }
};

TEST_F(ServicesFlow, SharingFromTheResultsSendsThePictureAndTheChallenge) {
  FakeCapture capture;
  RecordingSheet sheet;
  ScreenCapture::install(&capture);
  ShareSheet::install(&sheet);
  startSignedIn();
  playARun();
  // A run may end on either results screen, so the test waits for one of them and then works with
  // the one that is showing.
  ASSERT_TRUE(waitFor([&] { return activeAt("ResultsCanvas/Share") || activeAt("ResultsSkinCanvas/Share"); }, 30));
  const std::string root = activeAt("ResultsCanvas/Share") ? "ResultsCanvas" : "ResultsSkinCanvas";
  // The score differs from run to run, so the expected text is built from the label on screen.
  const std::string score = fish().ScoreText->text();
  press(root + "/Share");
  backend.step(2);
  ASSERT_EQ(sheet.shared.size(), 1u);
  EXPECT_EQ(sheet.shared[0], "My Marevo HighScore | Can you beat my Marevo score of " + score + "? | 4x2");
  EXPECT_TRUE(activeAt(root + "/ShareNotice"));
  ScreenCapture::install(nullptr);
  ShareSheet::install(nullptr);
}

TEST(DesktopShareSheet, WritesAPrivatePictureAndAKeptCopy) {
  TempDir dir;
  // Creates just the pictures folder. The cache folder is left to the sheet, because the
  // permissions it gets are checked below.
  fs::create_directories(dir / "Pictures");
  DesktopShareSheet sheet(dir / "cache" / "marevo", dir / "Pictures");
  RgbImage image;
  image.width = 3;
  image.height = 2;
  image.pixels.assign(18, 90);
  writeFile(dir / "earlier.txt", "x");
  for (int i = 0; i < 2; ++i) {  // the second share replaces the first in the cache
    const ShareResult r = sheet.share(image, "My Marevo HighScore", "Can you beat my Marevo score of 250?");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(fs::path(r.picture).parent_path(), dir / "Pictures");
  }
  const fs::path cached = dir / "cache" / "marevo" / "shared img.png";
  ASSERT_TRUE(fs::exists(cached));
  // A PNG file begins with a non-text byte followed by these three letters, hence the start at 1.
  EXPECT_EQ(readFile(cached).substr(1, 3), "PNG");
  EXPECT_EQ(fs::status(cached).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(dir / "cache" / "marevo").permissions() & fs::perms::all, fs::perms::owner_all);
  int copies = 0;
  for (const auto& e : fs::directory_iterator(dir / "Pictures")) copies += e.path().extension() == ".png";
  EXPECT_EQ(copies, 2) << "each share keeps its own copy";
}

}  // namespace
}  // namespace marevo::test
