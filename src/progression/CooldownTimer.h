// The machine both daily timers share: the start moment kept in the save record (time of day
// plus full date-time stamp), the entry re-check against the clock, the live countdown and its
// re-check when it ends. The wheel timer and the quest timer differ only in their record fields
// and in what becoming available or unavailable does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace marevo {

class Text;
struct Cooldown;
struct DateTime;

class CooldownTimer : public Component {
 public:
  static constexpr std::string_view kStandby = "Standby";

  int hours = 24, minutes = 0, seconds = 0;  // the cooldown, configured
  std::int64_t cooldown = 0;                 // built from them, in 100-ns ticks
  std::int64_t _startTime = 0, _endTime = 0, _remainingTime = 0;
  bool _timerComplete = false;
  bool _timerIsReady = false;
  int _value = 1;
  std::int64_t timeRemaining = 0;

  void awake() override;
  void update() override;

  // Takes a configured cooldown; one of zero or less is refused (the timer keeps its own).
  void applyCooldown(const Cooldown& c);
  void rewardClicked();
  void CheckTime();
  void updateTime();
  void configTimerSettings();
  void setProgressWhereWeLeftOff();
  void validateTime();
  virtual void enableButton() = 0;
  virtual void disableButton() = 0;

  // A remaining time as the countdown shows it: whole hours, minutes and seconds without
  // leading zeros ("7:5:9"); nothing below zero.
  static std::string countdownText(std::int64_t ticks);

 protected:
  virtual std::string recordTimer() const = 0;
  virtual void setRecordTimer(std::string_view value) = 0;
  virtual std::string recordDate() const = 0;
  virtual void setRecordDate(std::string_view value) = 0;
  // The timer string the countdown needs to be non-empty.
  virtual std::string countdownTimer() const { return recordTimer(); }
  virtual Text* countdownLabel() const = 0;
  virtual const char* logName() const = 0;
  void buildCooldown();

 private:
  // Time since the stored start stamp; empty when the stamp cannot be read.
  bool elapsedSinceStart(std::int64_t& elapsed, bool& sameMoment) const;
};

}  // namespace marevo
