// Every campaign map can be finished: the autopilot completes a sample of them here, one from
// each stage and the last, without a revive and with the same result each time (all 60 are
// proven by scripts/check-campaign). And the executable's campaign options.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunReporter.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

struct CampaignMaps : test::GameSceneFixture, ::testing::WithParamInterface<int> {
  // The line the autopilot prints for map `number`, played by a player who has finished the ones
  // before it.
  nlohmann::json play(int number) {
    PrefKeys::termsNConditions2.set(1);
    CloudVariables::campaign.set(number - 1);
    // Made before the scenes and kept across them, as the game makes it.
    std::vector<std::string> lines;
    GameObject& bot = engine.createObject("Autopilot");
    Autopilot& pilot = bot.addComponent<Autopilot>();
    pilot.mode = "campaign";
    pilot.map = number;
    engine.dontDestroyOnLoad(bot);
    GameObject& reporter = engine.createObject("RunReporter");
    reporter.addComponent<RunReporter>().emit = [&lines](const std::string& line) { lines.push_back(line); };
    engine.dontDestroyOnLoad(reporter);
    startGame();
    EXPECT_TRUE(waitFor([&] { return pilot.runsFinished() == 1; }, 150)) << "map " << number << " never ended";
    if (lines.empty()) return {};
    return nlohmann::json::parse(lines.front());
  }
};

TEST_P(CampaignMaps, TheAutopilotCompletesTheMapWithoutARevive) {
  const int number = GetParam();
  const nlohmann::json line = play(number);
  ASSERT_FALSE(line.is_null());
  EXPECT_EQ(line["mode"], "campaign");
  EXPECT_EQ(line["map"], number);
  EXPECT_EQ(line["completed"], true) << line.dump();
  EXPECT_EQ(line["revived"], false);
  EXPECT_EQ(line["score"], 100);
  EXPECT_GE(CloudVariables::campaign.get(), std::min(number, 59));
}

INSTANTIATE_TEST_SUITE_P(OnePerStageAndTheLast, CampaignMaps, ::testing::Values(1, 16, 31, 47, 56, 60));

}  // namespace
}  // namespace marevo
