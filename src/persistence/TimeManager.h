// The game's single source of "now" for the daily timers: one reading of the device clock per
// timer check, handed out to every step of it. Re-runs the timer checks while their labels show
// that they are not configured yet. Lives for the whole application.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "persistence/DateTime.h"
#include "persistence/EventCalendar.h"
#include "platform/engine/Component.h"

namespace marevo {

class Text;

class TimeManager : public Behaviour<TimeManager> {
 public:
  static inline Handle<TimeManager> sharedInstance;
  static const DateTime epoch;

  DateTime dateTime;
  Handle<Text> wheelTime;
  Handle<Text> questTime;
  bool invoking = false;
  // The two timer checks, set by the scene to the daily timers' own checks.
  std::function<void()> wheelCheck;
  std::function<void()> questCheck;

  void awake() override;

  void GetText();
  DateTime getCurrentDateNow() const { return dateTime; }
  std::string getCurrentTimeNow() const { return formatTimeOfDay(dateTime.timeOfDay()); }
  static DateTime FromUnixTime(std::int64_t milliseconds) { return DateTime::fromUnixMillisUtc(milliseconds); }
  // The event's dates (set at start-up from data/event.json) and a fixed answer that overrides
  // them (the --event option).
  static inline EventCalendar halloweenCalendar;
  static inline std::optional<bool> halloweenOverride;
  // The event runs: the override when set, else today's date by this clock within the dates.
  static bool IsInHalloweenEvent();
  // Every 5 s: an empty wheel label runs the wheel check, a quest label of ". . ." the quest check.
  void CheckAgain();
  // Starts the re-check once (the main menu does, when it first shows).
  void startRechecks();
};

}  // namespace marevo
