// One clock reading per timer check, and the re-check of unconfigured timers.
#include <gtest/gtest.h>

#include "persistence/TimeManager.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace marevo {
namespace {

// Drives TimeManager with a clock the test sets by hand and with frames of fixed length. The clock
// override reads nowMicros through the fixture, so a test moves time by changing that field, and
// TearDown clears the override before the fixture is gone. Frames advance the engine's own time,
// which the re-check of the timers waits on.
class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceClock::setOffsetOverride([](std::int64_t) { return 0; });
    DeviceClock::setNowOverride([this] { return nowMicros; });
  }
  void TearDown() override { DeviceClock::clearOverrides(); }
  std::int64_t nowMicros = 1'766'534'400'000'000 + 5'500'000;  // a midnight (UTC) plus 5.5 s
  Engine engine;
};

TEST_F(TimeManagerTest, ReadingsAreTakenOnlyByGetText) {
  TimeManager& tm = engine.createObject("Time").addComponent<TimeManager>();
  const std::string first = tm.getCurrentTimeNow();
  // Seven digits follow the seconds, so one step of the last digit is 100 ns.
  EXPECT_EQ(first, "00:00:05.5000000");
  nowMicros += 3'000'000;
  EXPECT_EQ(tm.getCurrentTimeNow(), first);
  tm.GetText();
  EXPECT_EQ(tm.getCurrentTimeNow(), "00:00:08.5000000");
  EXPECT_EQ(TimeManager::FromUnixTime(0), TimeManager::epoch);
  EXPECT_FALSE(TimeManager::IsInHalloweenEvent());
}

TEST_F(TimeManagerTest, QuestCheckRunsWithinFiveSecondsOnlyForThePlaceholder) {
  struct Case {
    const char* questLabel;
    const char* wheelLabel;
    int questChecks;
    int wheelChecks;
  };
  // The spaced dots and an empty wheel label count as not configured. Dots without spaces do not,
  // nor does other text.
  const Case cases[] = {{". . .", "", 1, 1}, {"23:59:00", "10:00:00", 0, 0}, {"...", "x", 0, 0}};
  for (const auto& c : cases) {
    Engine e;
    TimeManager& tm = e.createObject("Time").addComponent<TimeManager>();
    tm.questTime = e.createObject("Q").addComponent<Text>();
    tm.wheelTime = e.createObject("W").addComponent<Text>();
    tm.questTime->setText(c.questLabel);
    tm.wheelTime->setText(c.wheelLabel);
    int quests = 0, wheels = 0;
    tm.questCheck = [&quests] { ++quests; };
    tm.wheelCheck = [&wheels] { ++wheels; };
    tm.CheckAgain();
    // CheckAgain may call the checks right away; zeroing the counters leaves just those made
    // during the frames.
    quests = wheels = 0;
    // 302 frames of 1/60 s make about 5.03 s: enough for one re-check after five seconds, too
    // short for a second.
    for (int i = 0; i < 5 * 60 + 2; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(quests, c.questChecks) << c.questLabel;
    EXPECT_EQ(wheels, c.wheelChecks) << c.wheelLabel;
  }
}

}  // namespace
}  // namespace marevo
