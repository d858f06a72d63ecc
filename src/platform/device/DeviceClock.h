// The device's wall clock and local time zone, replaceable in tests so timers can be checked
// against any moment.
#pragma once

#include <cstdint>
#include <functional>

namespace marevo {

struct DeviceClock {
  // Microseconds since 1970-01-01 00:00 UTC.
  static std::int64_t unixMicros();
  // Offset of local time from UTC at that moment, in seconds (east positive).
  static int localOffsetSeconds(std::int64_t unixSeconds);

  static void setNowOverride(std::function<std::int64_t()> unixMicrosNow);
  static void setOffsetOverride(std::function<int(std::int64_t)> offsetAt);
  static void clearOverrides();
};

}  // namespace marevo
