// The follow rewards through the real game scene: the page opens at once, the gems come 3 s
// later and only once, also when the same player's progress from another device is merged in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/GameObject.h"
#include "platform/services/SystemBrowser.h"
#include "support/GameSceneFixture.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

// Records the pages asked for; opens nothing.
struct RecordingBrowser : SystemBrowser {
  std::vector<std::string> opened;
  bool OpenURL(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

struct SocialFlow : test::GameSceneFixture {
  RecordingBrowser browser;
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
    test::pastTheOnboarding();
    SystemBrowser::install(&browser);
  }
  void TearDown() override {
    SystemBrowser::install(nullptr);
    GameSceneFixture::TearDown();
  }
  void menuUp() { ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Social/Facebook"); }, 2)); }
  // Leaves the menu and comes back, as a player opening the skins screen and closing it would.
  void reopenMenu() {
    GameObject* menu = engine.find("MenuCanvas");
    menu->setActive(false);
    backend.step();
    menu->setActive(true);
    backend.step();
  }
};

TEST_F(SocialFlow, EachNetworkOpensItsPageAndGivesFiveGemsThreeSecondsLaterOnce) {
  struct Case {
    const char* button;
    const CloudBool* flag;
    std::string url;
  };
  startGame();
  menuUp();
  const Case cases[] = {{"Facebook", &CloudVariables::facebook, content().social.facebook},
                        {"Twitter", &CloudVariables::twitter, content().social.twitter},
                        {"Instagram", &CloudVariables::instagram, content().social.instagram}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string path = std::string("MenuCanvas/Social/") + c.button;
    browser.opened.clear();
    const std::int64_t gems = CloudVariables::Gems.get();
    EXPECT_TRUE(activeAt(path + "/FollowGems"));
    press(path);
    ASSERT_EQ(browser.opened, std::vector<std::string>{c.url}) << "the page opens at once";
    backend.step(60 * 2);
    EXPECT_EQ(CloudVariables::Gems.get(), gems) << "not before 3 s";
    press(path);  // again before the menu is shown anew: the page opens, nothing more is given
    backend.step(60 * 5);
    EXPECT_EQ(CloudVariables::Gems.get(), gems + 5);
    EXPECT_TRUE(c.flag->get());
    EXPECT_FALSE(activeAt(path + "/FollowGems"));
    EXPECT_EQ(browser.opened.size(), 2u);
    EXPECT_TRUE(activeAt("ThankYouCanvas"));
    press("ThankYouCanvas/Card/Ok");
    // Shown again, the button only opens the page.
    reopenMenu();
    press(path);
    backend.step(60 * 4);
    EXPECT_EQ(CloudVariables::Gems.get(), gems + 5);
    EXPECT_EQ(browser.opened.size(), 3u);
  }
}

TEST_F(SocialFlow, WithoutAnOpenerTheRewardIsStillGiven) {
  SystemBrowser::install(nullptr);
  startGame();
  menuUp();
  const std::int64_t gems = CloudVariables::Gems.get();
  press("MenuCanvas/Social/Twitter");
  backend.step(60 * 4);
  EXPECT_EQ(CloudVariables::Gems.get(), gems + 5);
}

TEST_F(SocialFlow, ARewardTakenOnAnotherDeviceIsNotGivenAgainAfterTheMerge) {
  test::TempDir dir;
  {
    // The other device took the Facebook reward.
    CloudSaveService other;
    CloudVariables::registerAll(other);
    other.openLocal(dir / "other");
    other.setCloudDirectory(dir / "cloud");
    other.setBool("facebook", true);
    other.setCurrency("Gems", 5);
    other.initialize(true, false, false);
    other.signIn("player1");
    other.save();
    other.flush();
  }
  CloudVariables::registerAll(cloud);
  test::pastTheOnboarding();
  cloud.setCloudDirectory(dir / "cloud");
  startGame();
  menuUp();
  EXPECT_TRUE(activeAt("MenuCanvas/Social/Facebook/FollowGems"));
  cloud.signIn("player1");
  ASSERT_TRUE(waitFor([] { return CloudVariables::facebook.get(); }, 2)) << "merged";
  backend.step(2);
  EXPECT_FALSE(activeAt("MenuCanvas/Social/Facebook/FollowGems")) << "the badge goes with the merge";
  const std::int64_t gems = CloudVariables::Gems.get();
  press("MenuCanvas/Social/Facebook");
  backend.step(60 * 4);
  EXPECT_EQ(CloudVariables::Gems.get(), gems);
  EXPECT_EQ(browser.opened.size(), 1u) << "the page still opens";
  // And a reward taken here stays taken through a merge with an older copy.
  press("MenuCanvas/Social/Instagram");
  backend.step(60 * 4);
  ASSERT_TRUE(CloudVariables::instagram.get());
  press("ThankYouCanvas/Card/Ok");
  cloud.signOut();
  backend.step();
  cloud.signIn("player1");
  backend.step(3);
  EXPECT_TRUE(CloudVariables::instagram.get());
  const std::int64_t after = CloudVariables::Gems.get();
  reopenMenu();
  press("MenuCanvas/Social/Instagram");
  backend.step(60 * 4);
  EXPECT_EQ(CloudVariables::Gems.get(), after);
}

}  // namespace
}  // namespace marevo
