// Date-times as 100-nanosecond ticks since 0001-01-01 00:00, with the two text forms the save
// record stores: the time of day ("hh:mm:ss" plus ".fffffff" when the fraction is not zero) and
// the signed 64-bit stamp of a local date-time (UTC ticks in bits 0-61, bit 63 marks local).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marevo {

struct DateTime {
  enum class Kind { Unspecified, Utc, Local };
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t ticks = 0;
  Kind kind = Kind::Unspecified;

  static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            std::int64_t fractionTicks = 0, Kind kind = Kind::Unspecified);
  static DateTime fromUnixMillisUtc(std::int64_t ms);
  // The device's local date-time now (DeviceClock).
  static DateTime localNow();

  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(timeOfDay() / (3600 * TicksPerSecond)); }
  int minute() const { return static_cast<int>(timeOfDay() / (60 * TicksPerSecond) % 60); }
  int second() const { return static_cast<int>(timeOfDay() / TicksPerSecond % 60); }
  std::int64_t timeOfDay() const { return ticks % TicksPerDay; }
  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

std::string formatTimeOfDay(std::int64_t timeOfDayTicks);
std::optional<std::int64_t> parseTimeOfDay(std::string_view text);
// A duration "h:m:s" with an optional ".fffffff" fraction, in ticks: hours take up to six digits
// (so a cooldown of 24 hours or more reads), minutes and seconds one or two digits up to 59.
std::optional<std::int64_t> parseDuration(std::string_view text);

// Stamp of a local date-time, as decimal text of the signed 64-bit value.
std::string encodeLocalStamp(const DateTime& local);
// "0" decodes to 0001-01-01 00:00; a local stamp to the local date-time it was taken at.
std::optional<DateTime> decodeStamp(std::string_view text);

}  // namespace marevo
