// The quest timer: a new set of quests and full advertisement allowances once per cooldown. Its
// start is kept in the record's "timerQuest" and "dateQuestNew". Lives across scenes.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "progression/CooldownTimer.h"

namespace marevo {

class DailyRewardQuest : public Behaviour<DailyRewardQuest, CooldownTimer> {
 public:
  static inline Handle<DailyRewardQuest> dailyRewardQuest;
  static constexpr int kAllowance = 5;

  Handle<Text> questTimeRemaining;  // the countdown; reads ". . ." until the timer is configured
  Handle<GameObject> questEffect;
  Handle<GameObject> sparklesEffectQuest;
  Handle<Text> timeLabel;   // the caption beside the countdown
  std::string _timerQuest;  // this timer's copy of the record's "timerQuest"
  // The allowance labels of the advertisement buttons (two per allowance), "5/5" when refilled.
  std::vector<Handle<Text>> allowanceLabels;

  void awake() override;
  void start() override;

  // The entry check: at start-up, after a cloud merge and from the clock's re-check.
  void QuestCheck();
  void enableButton() override;
  void disableButton() override;

 protected:
  std::string recordTimer() const override;
  void setRecordTimer(std::string_view value) override;
  std::string recordDate() const override;
  void setRecordDate(std::string_view value) override;
  std::string countdownTimer() const override { return _timerQuest; }
  Text* countdownLabel() const override;
  const char* logName() const override { return "quests"; }

 private:
  void showCountdown(bool visible);
  bool dealing_ = false;
};

}  // namespace marevo
