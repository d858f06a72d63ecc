// What the results grant is on disk once granted: a game that dies during the count keeps the
// run's XP and rewards.
#include <gtest/gtest.h>

#include "persistence/UtilsSingleton.h"
#include "platform/cloudsave/CloudSaveDriver.h"
#include "progression/ResultsScene.h"
#include "support/TempDir.h"

namespace marevo::test {
namespace {

struct Claim {
  const char* name;
  int coins;
  enum { None, Keep, WatchAd } claim;
  std::int64_t coinsKept;
};

class ResultsSave : public ResultsScene, public ::testing::WithParamInterface<Claim> {
 protected:
  void SetUp() override {
    ResultsScene::SetUp();
    cloud.openLocal(profile.path());
    engine.createObject("CloudSave").addComponent<CloudSaveDriver>();
  }
  // The record as a fresh start of the game would find it now.
  std::pair<int, std::int64_t> onDisk() {
    CloudSaveService reader;
    CloudVariables::registerAll(reader);
    reader.openLocal(profile.path());
    return {reader.getInt("XP"), reader.getCurrency("Coins")};
  }
  TempDir profile;
};

TEST_P(ResultsSave, TheRunsXpAndRewardsAreOnDiskOnceGranted) {
  const Claim& c = GetParam();
  CloudVariables::XP.set(300);
  build();
  endRun(57, c.coins);
  frames(2);  // the player looks at the rewards popup for a while
  if (c.claim == Claim::Keep) press("RewardsCanvasNoSkin/Card/Keep");
  if (c.claim == Claim::WatchAd) watchDoublingAd();
  ASSERT_TRUE(shown("ResultsCanvas"));
  ASSERT_EQ(CloudVariables::XP.get(), 357);
  frames(1);  // the frame the XP was granted in ends; the count goes on for seconds
  EXPECT_EQ(onDisk(), std::make_pair(357, c.coinsKept));
}

INSTANTIATE_TEST_SUITE_P(
    Claims, ResultsSave,
    ::testing::Values(Claim{"NothingToClaim", 0, Claim::None, 0}, Claim{"CoinsKept", 7, Claim::Keep, 7},
                      Claim{"CoinsDoubled", 7, Claim::WatchAd, 14}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marevo::test
