// The wheel timer's entry check and effects.
#include "progression/DailyReward.h"

#include <spdlog/spdlog.h>

#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "progression/WheelOfFortune.h"

namespace marevo {

// Registers this object as the shared wheel timer before the base class wakes. The comparison with
// this keeps an object that wakes while already registered from destroying itself.
void DailyReward::awake() {
  // The newest timer takes over: an older one (from an earlier scene) goes.
  if (DailyReward* old = dailyReward.get(); old && old != this) Engine::current().destroy(old->gameObject());
  dailyReward = Handle<DailyReward>(this);
  Engine::current().dontDestroyOnLoad(gameObject());
  CooldownTimer::awake();
}

void DailyReward::start() { WheelCheck(); }

void DailyReward::WheelCheck() {
  // Comes first so that the clock check works with the configured duration: 24 hours is
  // 864,000,000,000 ticks of 100 ns.
  buildCooldown();
  // An empty start string means no cooldown is running, so the spin is free without asking the
  // clock.
  if (CloudVariables::timer.get().empty()) {
    spdlog::debug("[timers] wheel: ==> Enableing button");
    enableButton();
  } else {
    // Disabling goes before CheckTime so that whatever CheckTime decides stands; the other way
    // round would undo an enable made there.
    disableButton();
    CheckTime();
  }
  if (WheelOfFortune* wheel = WheelOfFortune::wheelOfFortune.get()) wheel->CheckEffect();
}

void DailyReward::enableButton() {
  if (Text* label = wheelTimeRemaining.get()) label->setText(SpinTranslations());
  // The flags change together before Save, so the saved record agrees with itself. usedWheelAd is
  // reset here but left alone by disableButton.
  CloudVariables::canSpin.set(1);
  CloudVariables::usedWheelAd.set(0);
  CloudVariables::clickedWheel.set(0);
  if (GameObject* fx = wheelEffect.get()) fx->setActive(true);
  CloudVariables::Save();
}

void DailyReward::disableButton() {
  if (Text* label = wheelTimeRemaining.get()) label->setText("");
  CloudVariables::canSpin.set(0);
  CloudVariables::clickedWheel.set(1);
  CloudVariables::Save();
  if (GameObject* fx = wheelEffect.get()) fx->setActive(false);
}

std::string DailyReward::SpinTranslations() { return Strings::text("timers.spin"); }

std::string DailyReward::recordTimer() const { return CloudVariables::timer.get(); }
void DailyReward::setRecordTimer(std::string_view value) { CloudVariables::timer.set(value); }
std::string DailyReward::recordDate() const { return CloudVariables::dateNew.get(); }
void DailyReward::setRecordDate(std::string_view value) { CloudVariables::dateNew.set(value); }

Text* DailyReward::countdownLabel() const { return wheelTimeRemaining.get(); }

}  // namespace marevo
