// The two stored time forms, written and read back exactly.
#include <gtest/gtest.h>

#include "persistence/DateTime.h"
#include "platform/device/DeviceClock.h"

namespace marevo {
namespace {

// One tick is the seventh decimal of a second. 14:03:27 is 50607 seconds, and half a second more
// prints as ".5000000"; a zero fraction is left out altogether. Each row is checked in both
// directions.
TEST(TimeOfDay, FormatAndParseTable) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  const std::int64_t s = DateTime::TicksPerSecond;
  const Case cases[] = {
      {0, "00:00:00"},
      {(14 * 3600 + 3 * 60 + 27) * s, "14:03:27"},
      {(14 * 3600 + 3 * 60 + 27) * s + s / 2, "14:03:27.5000000"},
      {(23 * 3600 + 59 * 60 + 59) * s + 1, "23:59:59.0000001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatTimeOfDay(c.ticks), c.text);
    EXPECT_EQ(parseTimeOfDay(c.text), c.ticks) << c.text;
  }
  // Parsing is strict: hours stop at 23 and minutes at 59, each part needs two digits, and neither
  // a bare dot nor trailing text is accepted.
  for (const char* bad : {"", "Standby", "24:00:00", "12:60:00", "1:2:3", "12:00:00.", "12:00:00x"})
    EXPECT_FALSE(parseTimeOfDay(bad).has_value()) << bad;
}

// A fixed offset of two hours makes the results independent of the machine's time zone. The
// override is static state, so it must be cleared or it would reach later tests.
class LocalStamps : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceClock::setOffsetOverride([](std::int64_t) { return 2 * 3600; });
  }
  void TearDown() override { DeviceClock::clearOverrides(); }
};

TEST_F(LocalStamps, RoundTripExactlyAndAreNegative) {
  const DateTime samples[] = {
      DateTime::fromCivil(2026, 12, 23, 23, 0, 0, 0, DateTime::Kind::Local),
      DateTime::fromCivil(2027, 1, 1, 0, 59, 59, 1234567, DateTime::Kind::Local),
      DateTime::fromCivil(1999, 2, 28, 12, 0, 0, 0, DateTime::Kind::Local),
  };
  for (const DateTime& t : samples) {
    const std::string text = encodeLocalStamp(t);
    EXPECT_EQ(text.front(), '-') << "bit 63 marks local time";
    const auto back = decodeStamp(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks, t.ticks);
    EXPECT_EQ(back->kind, DateTime::Kind::Local);
  }
  // The stamp holds the UTC equivalent: two hours earlier than the local time.
  const DateTime t = samples[0];
  // The text is a negative number, so it is read as signed and then cast to unsigned to mask its
  // bits. The low 62 bits hold the ticks: 23:00 local is stored as 21:00 UTC.
  const auto bits = static_cast<std::uint64_t>(std::stoll(encodeLocalStamp(t)));
  EXPECT_EQ(static_cast<std::int64_t>(bits & 0x3FFFFFFFFFFFFFFFULL), t.ticks - 2 * 3600 * DateTime::TicksPerSecond);
}

TEST(Stamps, ZeroIsYearOneAndGarbageIsRefused) {
  const auto zero = decodeStamp("0");
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->year(), 1);
  EXPECT_EQ(zero->month(), 1);
  EXPECT_EQ(zero->day(), 1);
  EXPECT_EQ(zero->timeOfDay(), 0);
  // The last entry has twenty digits and does not fit in 64 bits, so overflow is refused like any
  // other bad text.
  for (const char* bad : {"", "abc", "12x", "99999999999999999999"}) EXPECT_FALSE(decodeStamp(bad)) << bad;
}

TEST(Stamps, UnixMillisecondsFromTheEpoch) {
  const DateTime epoch = DateTime::fromUnixMillisUtc(0);
  EXPECT_EQ(epoch, DateTime::fromCivil(1970, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc));
  // One day is 86,400,000 milliseconds, which must land exactly on midnight of 2 January.
  const DateTime day = DateTime::fromUnixMillisUtc(24LL * 3600 * 1000);
  EXPECT_EQ(day.year(), 1970);
  EXPECT_EQ(day.month(), 1);
  EXPECT_EQ(day.day(), 2);
  EXPECT_EQ(day.timeOfDay(), 0);
}

}  // namespace
}  // namespace marevo
