// Civil-date arithmetic on ticks and the stored text forms.
#include "persistence/DateTime.h"

#include <charconv>
#include <cstdio>

#include "platform/device/DeviceClock.h"

namespace marevo {

namespace {

// Converts between calendar dates, Unix time, tick counts from 0001-01-01 and the text forms kept
// in saves. Dates pass through a day number, using a pair of helpers that are each other's
// inverse. The text readers consume their input piece by piece and return nothing unless all of it
// fits. Stamps pack UTC ticks into 62 bits with the kind in the top two, so local times lose their
// offset when encoded and regain one when decoded.
constexpr std::uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr std::uint64_t kUtcMask = 0x4000000000000000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// 2^62, one above the largest value the tick mask can hold; negative ticks are stored by adding
// it.
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // Counts years from March, so January and February belong to the year before and the leap day
  // falls at the very end.
  y -= m <= 2;
  // Rounds down for negative years too; each 400-year era has exactly 146097 days.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The 153 formula gives the days before each month counted from March: 0, 31, 61, 92 and so on.
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Moves day zero from 0000-03-01 to 0001-01-01. For 0001-01-01 itself doe is 306, and 306 -
  // 719468 + 719162 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // 719162: 0001-01-01 .. 1970-01-01
}

void civilFromDays(std::int64_t days, int& y, int& m, int& d) {
  const std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 gives the year within the era,
  // 0 to 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that counting from March took away.
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::int64_t toUnixSeconds(std::int64_t ticks) { return (ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond; }

}  // namespace

// Nothing is range-checked: hour 24 simply lands on midnight of the next day. The kind is a label
// only, and no offset is applied.
DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t fractionTicks, Kind kind) {
  const std::int64_t days = daysFromCivil(year, month, day);
  return {days * TicksPerDay + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond +
              fractionTicks,
          kind};
}

// A tick is 100 nanoseconds, so a millisecond is 10,000 of them.
DateTime DateTime::fromUnixMillisUtc(std::int64_t ms) { return {UnixEpochTicks + ms * 10'000, Kind::Utc}; }

DateTime DateTime::localNow() {
  const std::int64_t us = DeviceClock::unixMicros();
  // The offset is looked up for this very instant, then added so that the date fields read as
  // local wall time.
  const int offset = DeviceClock::localOffsetSeconds(us / 1'000'000);
  return {UnixEpochTicks + us * 10 + static_cast<std::int64_t>(offset) * TicksPerSecond, Kind::Local};
}

int DateTime::year() const {
  int y, m, d;
  civilFromDays(ticks / TicksPerDay, y, m, d);
  return y;
}
int DateTime::month() const {
  int y, m, d;
  civilFromDays(ticks / TicksPerDay, y, m, d);
  return m;
}
int DateTime::day() const {
  int y, m, d;
  civilFromDays(ticks / TicksPerDay, y, m, d);
  return d;
}

std::string formatTimeOfDay(std::int64_t t) {
  t %= DateTime::TicksPerDay;
  // The remainder of a negative value is negative; adding a day turns one second before midnight
  // into 23:59:59.
  if (t < 0) t += DateTime::TicksPerDay;
  const std::int64_t secs = t / DateTime::TicksPerSecond;
  const std::int64_t frac = t % DateTime::TicksPerSecond;
  char buf[32];
  if (frac == 0) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
  } else {
    // Seven digits match the tick size, so half a second prints as .5000000.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%07lld", static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60), static_cast<long long>(frac));
  }
  return buf;
}

namespace {
// Up to maxDigits decimal digits off the front of text; how many were taken.
int takeDigits(std::string_view& text, int maxDigits, std::int64_t& out) {
  int n = 0;
  out = 0;
  // Consumes from the caller's view, so the next read starts at the first character not taken.
  while (n < maxDigits && !text.empty() && text.front() >= '0' && text.front() <= '9') {
    out = out * 10 + (text.front() - '0');
    text.remove_prefix(1);
    ++n;
  }
  return n;
}
}  // namespace

std::optional<std::int64_t> parseTimeOfDay(std::string_view text) {
  auto number = [&text](int maxDigits, std::int64_t& out) { return takeDigits(text, maxDigits, out); };
  std::int64_t h, m, s;
  if (number(2, h) == 0 || text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  // The hour may have one digit but minutes and seconds need two: 9:05:00 is accepted, 9:5:00 is
  // not.
  if (number(2, m) != 2 || text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  if (number(2, s) != 2) return std::nullopt;
  std::int64_t frac = 0;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    const int digits = number(7, frac);
    if (digits == 0) return std::nullopt;
    // Scales short fractions up to ticks: .5 reads as 5 and becomes 5000000.
    for (int i = digits; i < 7; ++i) frac *= 10;
  }
  // Leftover text is refused, including an eighth fraction digit.
  if (!text.empty() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return (h * 3600 + m * 60 + s) * DateTime::TicksPerSecond + frac;
}

std::optional<std::int64_t> parseDuration(std::string_view text) {
  auto number = [&text](int maxDigits, std::int64_t& out) { return takeDigits(text, maxDigits, out); };
  std::int64_t h, m, s;
  // Up to six hour digits and no upper limit of 23, since a duration may exceed a day; minutes and
  // seconds may have one digit. 100:5:7 is 360307 seconds.
  if (number(6, h) == 0 || text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  if (number(2, m) == 0 || text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  if (number(2, s) == 0) return std::nullopt;
  std::int64_t frac = 0;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    const int digits = number(7, frac);
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 7; ++i) frac *= 10;
  }
  if (!text.empty() || m > 59 || s > 59) return std::nullopt;
  return (h * 3600 + m * 60 + s) * DateTime::TicksPerSecond + frac;
}

std::string encodeLocalStamp(const DateTime& local) {
  const std::int64_t localUnix = toUnixSeconds(local.ticks);
  // The offset in force at that moment: look it up at the approximate UTC instant.
  int offset = DeviceClock::localOffsetSeconds(localUnix);
  // The first lookup treated local time as UTC; repeating it at the corrected instant gives a
  // better answer close to a clock change.
  offset = DeviceClock::localOffsetSeconds(localUnix - offset);
  std::int64_t utc = local.ticks - static_cast<std::int64_t>(offset) * DateTime::TicksPerSecond;
  // Local times in the first hours of year 1 can fall below zero in UTC east of Greenwich; the
  // wrap keeps them within 62 bits.
  if (utc < 0) utc += kTicksCeiling;
  const auto bits = static_cast<std::uint64_t>(utc) | kLocalMask;
  // The local flag is the sign bit, so these stamps print as negative numbers.
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<DateTime> decodeStamp(std::string_view text) {
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be one number: empty, overflowing or trailing input is refused.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(v);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (bits & kLocalMask) {
    // Values within a day of the ceiling are wrapped negatives, so the encoder's addition is
    // undone.
    if (ticks > kTicksCeiling - DateTime::TicksPerDay) ticks -= kTicksCeiling;
    // Uses the device's present zone rules, so a stamp made in another zone keeps its instant but
    // shows a different wall time.
    const int offset = DeviceClock::localOffsetSeconds(toUnixSeconds(ticks));
    return DateTime{ticks + static_cast<std::int64_t>(offset) * DateTime::TicksPerSecond, DateTime::Kind::Local};
  }
  // Other kinds keep their ticks as stored, with no offset added.
  return DateTime{ticks, (bits & kUtcMask) ? DateTime::Kind::Utc : DateTime::Kind::Unspecified};
}

}  // namespace marevo
