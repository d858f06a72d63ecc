// The daily timers' shared machine.
#include "progression/CooldownTimer.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "persistence/DateTime.h"
#include "persistence/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "progression/CooldownTable.h"

namespace marevo {

namespace {

// The clock's last reading (one per timer check); the device clock when there is no clock object.
DateTime clockNow() {
  // This does not advance the clock; refreshClock() has to run first for a new reading.
  if (auto* tm = TimeManager::sharedInstance.get()) return tm->getCurrentDateNow();
  return DateTime::localNow();
}

void refreshClock() {
  if (auto* tm = TimeManager::sharedInstance.get()) tm->GetText();
}

std::string cooldownText(int h, int m, int s) {
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

}  // namespace

void CooldownTimer::awake() { buildCooldown(); }

void CooldownTimer::buildCooldown() {
  // If the text is refused, cooldown keeps the value it had.
  const auto d = parseDuration(cooldownText(hours, minutes, seconds));
  if (!d || *d <= 0) {
    spdlog::error("[timers] {}: cooldown {} is not a duration above zero; keeping {} s", logName(),
                  cooldownText(hours, minutes, seconds), cooldown / DateTime::TicksPerSecond);
    return;
  }
  cooldown = *d;
}

void CooldownTimer::applyCooldown(const Cooldown& c) {
  // Parsed before any member is written, so a refused cooldown leaves the old parts and the old
  // total together.
  const auto d = parseDuration(cooldownText(c.hours, c.minutes, c.seconds));
  if (!d || *d <= 0) {
    spdlog::error("[timers] {}: cooldown {} refused (not above zero)", logName(),
                  cooldownText(c.hours, c.minutes, c.seconds));
    return;
  }
  hours = c.hours;
  minutes = c.minutes;
  seconds = c.seconds;
  cooldown = *d;
}

std::string CooldownTimer::countdownText(std::int64_t ticks) {
  // A remainder below zero shows as 0:0:0.
  if (ticks < 0) ticks = 0;
  const std::int64_t total = ticks / DateTime::TicksPerSecond;
  // Parts are not padded and hours do not wrap at 24: 3725 seconds gives 1:2:5 and 90000 gives
  // 25:0:0.
  return std::to_string(total / 3600) + ":" + std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
}

void CooldownTimer::rewardClicked() {
  spdlog::debug("[timers] {}: ==> Claim Button Clicked", logName());
  // The standby mark sends the CheckTime() below into the first branch of updateTime(), which
  // records the start of a new cooldown.
  setRecordTimer(kStandby);
  CloudVariables::Save();
  CheckTime();
}

void CooldownTimer::CheckTime() {
  // Off until the check has its answer; updateTime() switches it on again if the cooldown is over.
  disableButton();
  spdlog::debug("[timers] {}: ==> Checking for new time", logName());
  // Has to come before updateTime(), which works from the clock's last reading.
  refreshClock();
  updateTime();
  spdlog::debug("[timers] {}: ==> Time check complete!", logName());
}

// When it returns false both outputs are left untouched, so the caller must supply its own value
// for that case.
bool CooldownTimer::elapsedSinceStart(std::int64_t& elapsed, bool& sameMoment) const {
  const std::string stamp = recordDate();
  const auto start = decodeStamp(stamp);
  if (!start) {
    spdlog::warn("[timers] {}: start stamp '{}' cannot be read", logName(), stamp.substr(0, 40));
    return false;
  }
  const DateTime now = clockNow();
  elapsed = now.ticks - start->ticks;
  sameMoment = now.ticks == start->ticks;
  return true;
}

void CooldownTimer::updateTime() {
  const std::string s = recordTimer();
  if (s == kStandby) {
    // One reading supplies both the time of day and the date stamp, so the two records describe
    // the same moment. configTimerSettings() then reads them back.
    const DateTime now = clockNow();
    setRecordTimer(formatTimeOfDay(now.timeOfDay()));
    setRecordDate(encodeLocalStamp(now));
    CloudVariables::Save();
    spdlog::debug("[timers] {}: Day had passed - configuring now", logName());
    configTimerSettings();
    return;
  }
  if (!s.empty()) {
    std::int64_t elapsed = 0;
    bool same = false;
    // A stamp that cannot be read is as old as the default one: the cooldown is over.
    if (!elapsedSinceStart(elapsed, same) || elapsed > cooldown) {
      spdlog::debug("[timers] {}: Day has passed", logName());
      enableButton();
      return;
    }
    spdlog::debug("[timers] {}: {}", logName(),
                  same ? "Same Day - configuring now" : "Day had passed - configuring now");
    // An elapsed time exactly equal to the cooldown also comes here, and the >= test in
    // configTimerSettings() then enables the button.
    configTimerSettings();
    return;
  }
  spdlog::debug("[timers] {}: Day had passed - configuring now", logName());
  configTimerSettings();
}

void CooldownTimer::configTimerSettings() {
  const std::string s = recordTimer();
  const auto start = parseDuration(s);
  if (!start) {
    // Never started (or not a time at all): nothing to wait for.
    if (!s.empty())
      spdlog::warn("[timers] {}: start time '{}' cannot be read; available now", logName(), s.substr(0, 40));
    _timerComplete = true;
    enableButton();
    return;
  }
  _startTime = *start;
  const auto end = parseDuration(cooldownText(hours, minutes, seconds));
  _endTime = end ? *end : cooldown;
  // Elapsed time from the stored start date-time, so a start before midnight counts right.
  std::int64_t elapsed = 0;
  bool same = false;
  // An unreadable stamp counts as a full cooldown gone by: the remainder is 0 and the button is
  // enabled.
  if (!elapsedSinceStart(elapsed, same)) elapsed = _endTime;
  // With a cooldown of 24 hours and 23 hours gone, one hour is left and the label reads 1:0:0.
  _remainingTime = _endTime - elapsed;
  setProgressWhereWeLeftOff();
  if (elapsed >= _endTime) {
    _timerComplete = true;
    enableButton();
  } else {
    _timerComplete = false;
    disableButton();
    // Lets update() start counting; until a wait has been found here, it returns at once.
    _timerIsReady = true;
  }
}

void CooldownTimer::setProgressWhereWeLeftOff() {
  if (Text* label = countdownLabel()) label->setText(countdownText(_remainingTime));
}

void CooldownTimer::validateTime() {
  spdlog::debug("[timers] {}: ==> Validating time to make sure no speed hack!", logName());
  CheckTime();
}

void CooldownTimer::update() {
  if (!_timerIsReady || _timerComplete || countdownTimer().empty()) return;
  // Frame time only keeps the label moving between checks, and the cast drops fractions of a tick.
  // The stored stamp and the clock decide when the wait is over.
  _remainingTime -= static_cast<std::int64_t>(static_cast<double>(Time::deltaTime()) * DateTime::TicksPerSecond);
  setProgressWhereWeLeftOff();
  if (_remainingTime > 0) return;
  // Marked first: when the clock says the cooldown is not over yet, the check sets the remainder
  // again and the countdown goes on.
  _timerComplete = true;
  // Reads the clock again and compares it with the stored start, so a countdown that ran fast does
  // not enable the button by itself.
  validateTime();
}

}  // namespace marevo
