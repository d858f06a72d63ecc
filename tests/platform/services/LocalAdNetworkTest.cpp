// The local advertisement network: readiness per placement in real time, the stand-in's countdown
// and close control, finished / skipped / failed, and the "no fill" and "fail" settings.
#include <gtest/gtest.h>

#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace marevo::test {
namespace {

// Records the network's callbacks in the order they come, for tests that drive a small
// advertisement view through engine time. A test calls make once with a fill setting, which builds
// the view, joins it to the network, adds the recorder and only then initializes. After that it
// lets seconds pass, shows a placement, presses the close button and compares the recorded lists.
// Loading takes about one second and a showing five.
struct Heard : AdListener {
  std::vector<std::string> ready, started, errors;
  std::vector<std::pair<std::string, ShowResult>> finished;
  void onAdReady(const std::string& p) override { ready.push_back(p); }
  void onAdStarted(const std::string& p) override { started.push_back(p); }
  void onAdFinished(const std::string& p, ShowResult r) override { finished.emplace_back(p, r); }
  void onAdError(const std::string& m) override { errors.push_back(m); }
};

class LocalAds : public EngineFixture {
 protected:
  LocalAdNetwork* ads = nullptr;
  GameObject* view = nullptr;
  Text* countdown = nullptr;
  Button* close = nullptr;
  Text* caption = nullptr;
  Heard heard;

  // Each test calls this itself because the fill setting differs. Fill, placements, view and
  // listener are all in place before initialize, so loading starts with the right settings and no
  // report is missed.
  void make(AdFill fill) {
    GameObject& g = engine.createObject("Ads");
    ads = &g.addComponent<LocalAdNetwork>();
    ads->fill = fill;
    ads->placements = {"video", "rewardedVideo"};
    view = &engine.createObject("AdCanvas");
    countdown = &engine.createObject("Countdown", view).addComponent<Text>();
    close = &engine.createObject("Close", view).addComponent<Button>();
    caption = &engine.createObject("Text", &close->gameObject()).addComponent<Text>();
    ads->attachView(*view, *countdown, *close, caption);
    ads->addListener(&heard);
    ads->initialize("game", true);
  }
  // heard is destroyed before the engine in the base class, so the network must let go of it here.
  // ads is null if a test never called make.
  void TearDown() override {
    if (ads) ads->removeListener(&heard);
  }
};

TEST_F(LocalAds, PlacementsAreReadyASecondAfterStartAndAnnouncedOnce) {
  make(AdFill::Fill);
  EXPECT_EQ(AdNetwork::current(), ads);
  EXPECT_FALSE(ads->isReady("rewardedVideo"));
  EXPECT_FALSE(view->activeSelf());
  seconds(1.05);
  EXPECT_TRUE(ads->isReady("rewardedVideo"));
  EXPECT_TRUE(ads->isReady("")) << "the default placement";
  // A further second of frames must not announce the placements again: each name stays in the list
  // once, in the order of placements.
  seconds(1);
  EXPECT_EQ(heard.ready, (std::vector<std::string>{"video", "rewardedVideo"}));
}

TEST_F(LocalAds, ClosingBeforeTheEndSkipsAndAfterItFinishes) {
  make(AdFill::Fill);
  seconds(1.1);
  ads->show("rewardedVideo");
  ASSERT_TRUE(ads->isShowing());
  EXPECT_TRUE(view->activeSelf());
  EXPECT_EQ(heard.started, (std::vector<std::string>{"rewardedVideo"}));
  EXPECT_FALSE(ads->isReady("rewardedVideo")) << "not while it shows";
  engine.setTimeScale(0);  // the advertisement counts real time
  seconds(2.1);
  // After 2.1 of the 5 seconds 2.9 remain, and the countdown shows them rounded up to 3.
  EXPECT_EQ(countdown->text(), "3");
  EXPECT_EQ(caption->text(), "Skip");
  close->invokeClick();
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_EQ(heard.finished[0].second, ShowResult::Skipped);
  EXPECT_FALSE(view->activeSelf());

  // The closed placement has to load again, which takes another second. The time scale is still 0,
  // so loading counts real time too.
  seconds(1.1);
  ASSERT_TRUE(ads->isReady("rewardedVideo")) << "loaded again";
  ads->show("rewardedVideo");
  // Past the five seconds the caption turns from Skip to Close, and the same button now reports
  // Finished.
  seconds(5.05);
  EXPECT_EQ(ads->remaining(), 0);
  EXPECT_EQ(caption->text(), "Close");
  close->invokeClick();
  ASSERT_EQ(heard.finished.size(), 2u);
  EXPECT_EQ(heard.finished[1], (std::pair<std::string, ShowResult>{"rewardedVideo", ShowResult::Finished}));
}

TEST_F(LocalAds, NoFillIsNeverReadyAndAShowFails) {
  make(AdFill::NoFill);
  seconds(3);
  EXPECT_FALSE(ads->isReady("rewardedVideo"));
  EXPECT_FALSE(ads->bannerLoaded());
  EXPECT_TRUE(heard.ready.empty());
  // A show with nothing loaded still answers the listener, with a Failed result and one error, so
  // a game waiting for the outcome is not left hanging.
  ads->show("rewardedVideo");
  EXPECT_FALSE(ads->isShowing());
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_EQ(heard.finished[0].second, ShowResult::Failed);
  EXPECT_EQ(heard.errors.size(), 1u);
}

TEST_F(LocalAds, TheFailSettingIsReadyButEveryShowingFails) {
  make(AdFill::Fail);
  seconds(1.1);
  EXPECT_TRUE(ads->isReady("video"));
  ads->show("video");
  EXPECT_FALSE(view->activeSelf());
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_EQ(heard.finished[0], (std::pair<std::string, ShowResult>{"video", ShowResult::Failed}));
}

TEST_F(LocalAds, ASecondShowWhileOneIsOnIsRefusedAndARemovedListenerHearsNothing) {
  make(AdFill::Fill);
  Heard other;
  ads->addListener(&other);
  seconds(1.1);
  ads->show("video");
  ads->show("rewardedVideo");
  EXPECT_EQ(ads->showingPlacement(), "video");
  // Removed in mid-showing, this listener has heard the start of "video" but not its end. Its
  // single start also shows that the refused second show started nothing.
  ads->removeListener(&other);
  seconds(5.1);
  close->invokeClick();
  EXPECT_EQ(heard.finished.size(), 1u);
  EXPECT_TRUE(other.finished.empty());
  EXPECT_EQ(other.started.size(), 1u);
}

}  // namespace
}  // namespace marevo::test
