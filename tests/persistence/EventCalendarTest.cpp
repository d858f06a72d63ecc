// The event's dates: read strictly from data, matched against the game's clock, overridden by the
// command line.
#include <gtest/gtest.h>

#include "app/BuildInfo.h"
#include "persistence/EventCalendar.h"
#include "persistence/TimeManager.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "world/content/ContentError.h"

namespace marevo {
namespace {

// Checks the event's window and what outranks what when the game asks about it. JSON text is
// parsed into a calendar, the calendar says whether a date falls inside, and TimeManager applies
// its static calendar to its last clock reading unless the static override is set. Calendar,
// override and the DeviceClock overrides outlive a test, so the last test puts them back before it
// returns.
TEST(EventCalendar, DaysInsideTheWindowIncludeBothEnds) {
  const EventCalendar autumn = EventCalendar::parse(R"({"halloween": {"from": "10-15", "to": "11-07"}})", "event.json");
  const EventCalendar winter = EventCalendar::parse(R"({"halloween": {"from": "12-20", "to": "01-06"}})", "event.json");
  struct Case {
    const EventCalendar& calendar;
    int month, day;
    bool on;
  } cases[] = {
      {autumn, 10, 14, false}, {autumn, 10, 15, true}, {autumn, 10, 31, true}, {autumn, 11, 7, true},
      {autumn, 11, 8, false},  {autumn, 3, 1, false},  {winter, 12, 19, false}, {winter, 12, 31, true},
      {winter, 1, 1, true},    {winter, 1, 6, true},   {winter, 1, 7, false},
  };
  // The time is 23:59, so 11-07 being on shows that the last day counts to its end. The winter
  // window starts later in the year than it ends and wraps over New Year: 12-31 and 1-1 are in,
  // 1-7 is out.
  for (const Case& c : cases)
    EXPECT_EQ(c.calendar.contains(DateTime::fromCivil(2026, c.month, c.day, 23, 59)), c.on) << c.month << "-" << c.day;
  EXPECT_FALSE(EventCalendar{}.contains(DateTime::fromCivil(2026, 10, 31)));
}

TEST(EventCalendar, ABadFileIsRefusedWithWhereAndWhat) {
  // Besides broken JSON and missing keys: a day the month lacks (11-31), month 13, a date without
  // leading zeros, a number in place of text, and an unknown key.
  const char* bad[] = {
      "not json",
      R"({})",
      R"({"halloween": {"from": "10-15"}})",
      R"({"halloween": {"from": "10-15", "to": "11-31"}})",
      R"({"halloween": {"from": "13-01", "to": "11-07"}})",
      R"({"halloween": {"from": "1-5", "to": "11-07"}})",
      R"({"halloween": {"from": "10-15", "to": 1107}})",
      R"({"halloween": {"from": "10-15", "to": "11-07", "until": "12-01"}})",
  };
  for (const char* text : bad) EXPECT_THROW(EventCalendar::parse(text, "event.json"), ContentError) << text;
  EXPECT_NO_THROW(EventCalendar::load(dataDirectory()));
}

TEST(EventCalendar, TheClockDecidesUnlessTheOverrideDoes) {
  std::int64_t now = 1'792'540'800'000'000;  // 2026-10-21, midnight UTC
  DeviceClock::setOffsetOverride([](std::int64_t) { return 0; });
  // The lambda refers to the local variable, so each change to it moves the clock; the override
  // has to be cleared before the variable goes out of scope.
  DeviceClock::setNowOverride([&now] { return now; });
  Engine engine;
  TimeManager::halloweenCalendar = EventCalendar::parse(R"({"halloween": {"from": "10-15", "to": "11-07"}})", "e");
  TimeManager& clock = engine.createObject("Time").addComponent<TimeManager>();
  EXPECT_TRUE(TimeManager::IsInHalloweenEvent());
  now += 30LL * 86'400'000'000;  // 2026-11-20: the reading is the clock's last one
  EXPECT_TRUE(TimeManager::IsInHalloweenEvent());
  clock.GetText();
  EXPECT_FALSE(TimeManager::IsInHalloweenEvent());
  TimeManager::halloweenOverride = true;
  EXPECT_TRUE(TimeManager::IsInHalloweenEvent());
  clock.GetText();
  TimeManager::halloweenOverride = false;
  now -= 30LL * 86'400'000'000;
  clock.GetText();
  // The clock is back on 10-21, inside the window, so this false comes from the override.
  EXPECT_FALSE(TimeManager::IsInHalloweenEvent());
  TimeManager::halloweenOverride.reset();
  TimeManager::halloweenCalendar = {};
  DeviceClock::clearOverrides();
}

}  // namespace
}  // namespace marevo
