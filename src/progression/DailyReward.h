// The wheel timer: one free spin of the wheel of fortune per cooldown. Its start is kept in the
// record's "timer" and "dateNew"; availability is the record's wheel flags. Lives across scenes.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "progression/CooldownTimer.h"

namespace marevo {

class DailyReward : public Behaviour<DailyReward, CooldownTimer> {
 public:
  static inline Handle<DailyReward> dailyReward;

  Handle<Text> wheelTimeRemaining;  // under the wheel button
  Handle<GameObject> wheelEffect;
  Handle<GameObject> sparkles;

  void awake() override;
  void start() override;

  // The entry check: at start-up, after a cloud merge and from the clock's re-check.
  void WheelCheck();
  void enableButton() override;
  void disableButton() override;
  // The "spin" caption in the current language.
  static std::string SpinTranslations();

 protected:
  std::string recordTimer() const override;
  void setRecordTimer(std::string_view value) override;
  std::string recordDate() const override;
  void setRecordDate(std::string_view value) override;
  Text* countdownLabel() const override;
  const char* logName() const override { return "wheel"; }
};

}  // namespace marevo
