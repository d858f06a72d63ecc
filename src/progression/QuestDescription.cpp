// Quest slot states and the claim.
#include "progression/QuestDescription.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "persistence/UtilsSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/QuestGiver.h"

namespace marevo {

namespace {

// Drives one quest slot's widgets and pays its reward. The widgets are the state: which state
// object is active, the slider and the number labels are read back to decide whether a claim is
// allowed and what it pays. A press on the claim button runs ClaimReward, which first hands a
// notice slot's claim to the quests-screen slot at the same index, and otherwise checks, credits,
// marks the slot claimed and saves.
void setActive(const Handle<GameObject>& g, bool on) {
  if (auto* o = g.get()) o->setActive(on);
}

// The parse has to use up the whole label: "12" gives 12, while "12 / 20", an empty label or a
// number too big for int gives 0.
int wholeNumber(const Handle<Text>& label) {
  const Text* t = label.get();
  if (!t) return 0;
  const std::string& s = t->text();
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return 0;
  return v;
}

}  // namespace

void QuestDescription::bindClaim() {
  if (auto* b = claim.get()) {
    b->onClick().removeAllListeners();
    // The listener looks the slot up again on each press, so a press whose slot no longer resolves
    // does nothing.
    Handle<QuestDescription> self(this);
    b->onClick().addListener([self] {
      if (auto* s = self.get()) s->ClaimReward();
    });
  }
}

void QuestDescription::showState(bool progressing, bool claimable, bool taken) {
  setActive(inProgress, progressing);
  if (auto* b = claim.get()) b->gameObject().setActive(claimable);
  setActive(claimed, taken);
}

void QuestDescription::SetQuestInProgress() { showState(true, false, false); }
void QuestDescription::SetQuestClaim() { showState(false, true, false); }
void QuestDescription::SetQuestClaimed() { showState(false, false, true); }

void QuestDescription::SetCoinsImage() {
  setActive(coins, true);
  setActive(gems, false);
}

void QuestDescription::SetGemsImage() {
  setActive(coins, false);
  setActive(gems, true);
}

bool QuestDescription::RewardsCoins() const { return coins && coins->activeSelf(); }
bool QuestDescription::IsQuestClaimed() const { return claimed && claimed->activeSelf(); }

bool QuestDescription::CheckIfNeedsClaiming() const {
  const Slider* s = slider.get();
  return s && s->value() >= s->maxValue() && !IsQuestClaimed();
}

void QuestDescription::showProgress(int amount) {
  if (auto* s = slider.get()) s->setValue(static_cast<float>(amount));
  if (auto* p = progress.get()) p->setText(std::to_string(amount));
}

int QuestDescription::progressValue() const { return wholeNumber(progress); }
int QuestDescription::rewardValue() const { return wholeNumber(reward); }

// A notice slot claims through the quests-screen slot of the same quest, whose state is saved.
bool QuestDescription::claimThroughQuestsScreen() {
  QuestGiver* giver = QuestGiver::questGiver.get();
  if (!giver) return false;
  const auto& screen = giver->questDescription;
  // The ClaimReward called on the screen slot below comes back through here and gets false, so the
  // hand-over is one step deep and the screen slot pays.
  if (std::find(screen.begin(), screen.end(), this) != screen.end()) return false;
  for (const auto* notice : {&giver->questDescNotification, &giver->questDescNotificationInfinite}) {
    const auto it = std::find(notice->begin(), notice->end(), this);
    if (it == notice->end()) continue;
    const auto index = static_cast<std::size_t>(it - notice->begin());
    // Without a screen slot at that index the notice slot goes through the normal claim on its own
    // widgets.
    if (index >= screen.size() || !screen[index]) return false;
    screen[index]->ClaimReward();
    // The screen slot may refuse, so the notice copies its state instead of assuming success. True
    // is returned either way, which keeps the caller from paying a second time.
    if (screen[index]->IsQuestClaimed()) SetQuestClaimed();
    return true;
  }
  return false;
}

void QuestDescription::ClaimReward() {
  if (claimThroughQuestsScreen()) return;
  // The button only shows while claimable; a second press (or a press by path) must not pay twice.
  if (!CheckIfNeedsClaiming()) {
    spdlog::warn("[quests] claim of '{}' refused: the quest is {}", gameObject().name(),
                 IsQuestClaimed() ? "already claimed" : "not complete");
    return;
  }
  UtilsSingleton* utils = UtilsSingleton::utils.get();
  if (!utils) {
    spdlog::error("[quests] claim of '{}' refused: no UtilsSingleton to credit it", gameObject().name());
    return;
  }
  // The popup shows the reward and offers to double it; the first credit is made here.
  const int amount = rewardValue();
  if (QuestGiver* giver = QuestGiver::questGiver.get(); giver && giver->claimedReward)
    giver->claimedReward->setText(std::to_string(amount));
  if (RewardsCoins()) {
    utils->SetRewardsPopup(amount, 0, 0);
    utils->AddCoins(amount);
  } else {
    utils->SetRewardsPopup(0, amount, 0);
    utils->AddGems(amount);
  }
  // QuestGiver::SaveQuestProgress takes its claimed flags from IsQuestClaimed, so the slot is
  // marked before the save is asked for.
  SetQuestClaimed();
  utils->SaveQuestProgress();
}

}  // namespace marevo
