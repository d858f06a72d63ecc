// The quest timer's entry check and effects.
#include "progression/DailyRewardQuest.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "progression/QuestGiver.h"

namespace marevo {

void DailyRewardQuest::awake() {
  if (DailyRewardQuest* old = dailyRewardQuest.get(); old && old != this) Engine::current().destroy(old->gameObject());
  dailyRewardQuest = Handle<DailyRewardQuest>(this);
  Engine::current().dontDestroyOnLoad(gameObject());
  CooldownTimer::awake();
}

void DailyRewardQuest::start() { QuestCheck(); }

// Decides between dealing new quests and resuming a running timer. With an empty start string it
// deals at once and returns, so saved quests are not loaded over the new set.
void DailyRewardQuest::QuestCheck() {
  buildCooldown();
  // The countdown reads this copy through countdownTimer(), so it must be refreshed when a cloud
  // merge has changed the record.
  _timerQuest = CloudVariables::timerQuest.get();
  if (CloudVariables::timerQuest.get().empty()) {
    spdlog::debug("[timers] quests: ==> Enableing button");
    enableButton();
    return;
  }
  QuestGiver* giver = QuestGiver::questGiver.get();
  if (giver && PrefKeys::savedFinalScore.exists()) {
    // Loading comes before CheckTime: should that find the cooldown over and deal a new set, the
    // old quests must not overwrite it.
    giver->LoadQuests();
    giver->LoadQuestProgress();
  }
  disableButton();
  CheckTime();
  // A running timer with no quests to restore (another device's record, a wiped store) would
  // leave the player without quests until it ends: deal a set now.
  if (giver && giver->currentQuests().empty()) {
    spdlog::info("[quests] no saved quests to restore; dealing a new set");
    giver->AcceptQuest();
  }
}

void DailyRewardQuest::showCountdown(bool visible) {
  if (Text* t = questTimeRemaining.get()) t->gameObject().setActive(visible);
  if (Text* t = timeLabel.get()) t->gameObject().setActive(visible);
}

void DailyRewardQuest::enableButton() {
  // Dealing restarts this timer, which checks the clock again: never deal twice in one go.
  if (dealing_) return;
  // Hidden before dealing, because dealing restarts the timer; hiding afterwards would also hide a
  // countdown which that restart had just shown.
  showCountdown(false);
  if (QuestGiver* giver = QuestGiver::questGiver.get()) {
    dealing_ = true;
    giver->AcceptQuest();
    dealing_ = false;
  } else {
    spdlog::warn("[quests] the quest timer is over but there is no QuestGiver to deal new quests");
  }
  // The refill does not depend on a QuestGiver being present. A nested call stops at dealing_, so
  // the outer call does the refill.
  for (const IntPref* key : {&PrefKeys::coinsAttempts, &PrefKeys::gemsAttempts, &PrefKeys::shieldsAttempts,
                             &PrefKeys::magnetsAttempts, &PrefKeys::headstartsAttempts})
    key->set(kAllowance);
  for (const auto& label : allowanceLabels)
    if (label) label->setText("5/5");
}

void DailyRewardQuest::disableButton() { showCountdown(true); }

std::string DailyRewardQuest::recordTimer() const { return CloudVariables::timerQuest.get(); }

void DailyRewardQuest::setRecordTimer(std::string_view value) {
  // The record and the local copy are written together; otherwise the countdown would go on
  // testing the previous string.
  CloudVariables::timerQuest.set(value);
  _timerQuest = std::string(value);
}

std::string DailyRewardQuest::recordDate() const { return CloudVariables::dateQuestNew.get(); }
void DailyRewardQuest::setRecordDate(std::string_view value) { CloudVariables::dateQuestNew.set(value); }

Text* DailyRewardQuest::countdownLabel() const { return questTimeRemaining.get(); }

}  // namespace marevo
