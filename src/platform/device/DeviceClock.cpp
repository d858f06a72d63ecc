// System clock and time zone through the C library.
#include "platform/device/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace marevo {

namespace {
// Answers each time query from a replacement function when one is set, otherwise from the system
// clock or the C library; the replacements are function-local statics shared by the whole process.
std::function<std::int64_t()>& nowOverride() {
  static std::function<std::int64_t()> f;
  return f;
}
std::function<int(std::int64_t)>& offsetOverride() {
  static std::function<int(std::int64_t)> f;
  return f;
}
}  // namespace

std::int64_t DeviceClock::unixMicros() {
  if (nowOverride()) return nowOverride()();
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int DeviceClock::localOffsetSeconds(std::int64_t unixSeconds) {
  if (offsetOverride()) return offsetOverride()(unixSeconds);
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // localtime_r fills the caller's own struct, so concurrent calls share no result buffer; a
  // moment it cannot convert counts as UTC.
  if (!localtime_r(&t, &tm)) return 0;
  return static_cast<int>(tm.tm_gmtoff);
}

void DeviceClock::setNowOverride(std::function<std::int64_t()> f) { nowOverride() = std::move(f); }
void DeviceClock::setOffsetOverride(std::function<int(std::int64_t)> f) { offsetOverride() = std::move(f); }
void DeviceClock::clearOverrides() {
  // An empty function tests false, which sends the queries back to the real clock.
  nowOverride() = nullptr;
  offsetOverride() = nullptr;
}

}  // namespace marevo
