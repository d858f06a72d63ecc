// Dealing, showing, saving and restoring the three quests, and the menu notices' animation.
#include "progression/QuestGiver.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registration.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/DailyRewardQuest.h"
#include "progression/QuestCatalogue.h"
#include "progression/QuestDescription.h"
#include "progression/QuestsToLoad.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// Deals three quests from the pool of the best score, stores their indices, progress and claimed
// flags, and rebuilds the quests screen and both menu notices from them. The pools own the Quest
// objects; the player's list holds handles into them. SaveQuestProgress reads counts from the
// screen slots' labels, and LoadQuestProgress puts them back into quests and slots. It must follow
// LoadQuests, which resets bars and labels to 0. beforeValues keeps the counts of the last full
// load, and the notices animate the difference from there to the saved counts.
constexpr float kNoticeWait = 0.75f;
constexpr float kNoticeTween = 1.0f;

QuestDescription* slotAt(const std::vector<Handle<QuestDescription>>& slots, std::size_t i) {
  return i < slots.size() ? slots[i].get() : nullptr;
}

// A saved list; empty when the key is empty, logged when it cannot be read.
std::vector<int> savedList(const TextPref& key, bool progress) {
  const std::string text = key.get();
  if (text.empty()) return {};
  const auto parsed = QuestsToLoad::fromJson(text);
  if (!parsed) {
    spdlog::error("[quests] \"{}\" is not a saved quest list ({}); read as none", key.name, text.substr(0, 80));
    return {};
  }
  return progress ? parsed->questProgress : parsed->questsToLoad;
}

// The quest in a slot as dealing shows it: text, reward, endless marker, in progress, empty bar.
void showQuestIn(QuestDescription& slot, const Quest& quest) {
  if (auto* t = slot.description.get()) t->setText(quest.text());
  // A coin reward above 0 wins over gems. With rewardCoin 0 and rewardGem 5 the label reads "5"
  // under the gems image, and a claim then credits 5 gems from those two widgets.
  const bool coins = quest.rewardCoin > 0;
  if (auto* r = slot.reward.get()) r->setText(std::to_string(coins ? quest.rewardCoin : quest.rewardGem));
  if (coins)
    slot.SetCoinsImage();
  else
    slot.SetGemsImage();
  if (auto* marker = slot.infinite.get()) marker->setActive(quest.infiniteOnly);
  slot.SetQuestInProgress();
  if (auto* s = slot.slider.get()) {
    s->setMinValue(0);
    s->setValue(0);
    s->setMaxValue(static_cast<float>(quest.goal.target()));
  }
  // This label takes a bare number because saving parses it whole; "0 / 5" would always read as 0,
  // so the target has a label of its own.
  if (auto* p = slot.progress.get()) p->setText("0");
  if (auto* t = slot.target.get()) t->setText("/ " + std::to_string(quest.goal.target()));
}

}  // namespace

void QuestGiver::awake() { registerInstance(questGiver, *this); }

// Has to run before dealing or restoring: with empty pools AcceptQuest deals nothing and
// savedQuests refuses every saved index.
void QuestGiver::setPools(const QuestCatalogue& catalogue) {
  questsStage1 = catalogue.pools[0];
  questsStage2 = catalogue.pools[1];
  questsStage3 = catalogue.pools[2];
  questsStage4 = catalogue.pools[3];
  questsStage5 = catalogue.pools[4];
}

// The first boundary differs from the rest: 100 is still pool 0 and 101 is pool 1, but 200 already
// is pool 2, 300 pool 3 and 400 pool 4.
int QuestGiver::poolIndexFor(int score) {
  if (score <= 100) return 0;
  if (score < 200) return 1;
  if (score < 300) return 2;
  if (score < 400) return 3;
  return 4;
}

std::vector<Quest>& QuestGiver::pool(int index) {
  switch (index) {
    case 0:
      return questsStage1;
    case 1:
      return questsStage2;
    case 2:
      return questsStage3;
    case 3:
      return questsStage4;
    default:
      return questsStage5;
  }
}

std::vector<Quest>& QuestGiver::GetQuestsToReturn() { return pool(poolIndexFor(CloudVariables::HighScore.get())); }

// Saved indices only make sense in the pool they were dealt from. Quests dealt at a best score of
// 150 are still looked up in pool index 1 after the best score has risen to 250.
std::vector<Quest>& QuestGiver::GetQuestsToReturnSaved() { return pool(poolIndexFor(PrefKeys::savedFinalScore.get())); }

// The player set on this object goes before the global one. With neither, the fallback list is
// emptied on each call, so quests stored through it last only until the next call.
std::vector<Handle<Quest>>& QuestGiver::currentQuests() {
  PlayerController* p = player ? player.get() : PlayerController::playerController.get();
  if (!p) {
    noPlayerQuests_.clear();
    return noPlayerQuests_;
  }
  return p->quests;
}

void QuestGiver::AcceptQuest() {
  if (auto* timer = DailyRewardQuest::dailyRewardQuest.get()) timer->rewardClicked();
  PrefKeys::playerQuestsProgress.set("");
  PrefKeys::playerQuests.set("");
  // QuestGoal's in-a-row kinds read these two as the result of the previous run; zeroing them
  // starts the new quests without one.
  PrefKeys::scoreLastGame.set(0);
  PrefKeys::coinsLastGame.set(0);

  std::vector<Quest>& quests = GetQuestsToReturn();
  if (quests.size() < static_cast<std::size_t>(kSlots)) {
    spdlog::error("[quests] the pool for best score {} holds {} quests; {} are needed, none dealt",
                  CloudVariables::HighScore.get(), quests.size(), kSlots);
    return;
  }
  // Each index gets a random key; sorting by it shuffles them.
  std::vector<std::pair<int, int>> keyed;
  keyed.reserve(quests.size());
  for (int i = 0; i < static_cast<int>(quests.size()); ++i) keyed.emplace_back(Random::Range(0, 1 << 30), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> chosen;
  // Each index occurs once in keyed, so the three are distinct, as savedQuests demands. Keys 70,
  // 10, 50 and 30 for indices 0 to 3 deal quests 1, 3 and 2.
  for (int i = 0; i < kSlots; ++i) chosen.push_back(keyed[static_cast<std::size_t>(i)].second);
  SaveQuests(chosen);

  std::vector<Handle<Quest>> held;
  for (int i = 0; i < kSlots; ++i) {
    Quest& q = quests[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])];
    q.isActive = true;
    // The pool's quests are reused from deal to deal, so a count left by an earlier deal has to
    // go.
    q.goal.currentAmount = 0;
    q.goal.addedInARow = false;
    if (QuestDescription* slot = slotAt(questDescription, static_cast<std::size_t>(i))) {
      showQuestIn(*slot, q);
      q.questDescription = *slot;
    }
    held.emplace_back(q);
  }
  currentQuests() = held;
  // Reads the labels and states the loop has just reset, so it stores zero progress and also
  // overwrites the claimed flags of the previous quests.
  SaveQuestProgress();
  spdlog::debug("[quests] dealt {}, {} and {} from pool {}", chosen[0], chosen[1], chosen[2],
                poolIndexFor(CloudVariables::HighScore.get()) + 1);
}

// The score goes in with the indices because it selects the pool they are read from; changing one
// without the other would restore different quests.
void QuestGiver::SaveQuests(const std::vector<int>& indices) {
  PrefKeys::savedFinalScore.set(CloudVariables::HighScore.get());
  QuestsToLoad saved;
  saved.questsToLoad = indices;
  PrefKeys::playerQuests.set(saved.toJson());
}

// Both keys use the questProgress list of the saved form, one for counts and one for 0/1 claimed
// flags. Writing starts only after all three slots were read, so the early return leaves both keys
// as they were.
void QuestGiver::SaveQuestProgress() {
  QuestsToLoad progress, claimed;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kSlots); ++i) {
    const QuestDescription* slot = slotAt(questDescription, i);
    if (!slot) {
      // Writing fewer numbers would lose the progress of the slots that are not there.
      spdlog::warn("[quests] quest slot {} is missing; progress not saved", i);
      return;
    }
    progress.questProgress.push_back(slot->progressValue());
    claimed.questProgress.push_back(slot->IsQuestClaimed() ? 1 : 0);
  }
  // Saved after every counted event: write only what changed.
  for (const auto& [key, list] : {std::pair{&PrefKeys::playerQuestsProgress, &progress},
                                  std::pair{&PrefKeys::playerQuestsClaimed, &claimed}}) {
    const std::string text = list->toJson();
    if (!key->exists() || key->get() != text) key->set(text);
  }
}

// All or nothing: a saved list of 4, 0, 4 is refused at the second 4, because a partial list would
// shift quests against the progress stored by position. The order is kept, so entry i belongs to
// slot i.
std::vector<Quest*> QuestGiver::savedQuests() {
  const std::vector<int> indices = savedList(PrefKeys::playerQuests, false);
  if (indices.empty()) return {};
  std::vector<Quest>& quests = GetQuestsToReturnSaved();
  std::set<int> seen;
  std::vector<Quest*> out;
  for (int index : indices) {
    if (index < 0 || index >= static_cast<int>(quests.size()) || !seen.insert(index).second) {
      spdlog::error("[quests] saved quest {} is not a distinct quest of pool {} ({} quests); none restored", index,
                    poolIndexFor(PrefKeys::savedFinalScore.get()) + 1, quests.size());
      return {};
    }
    out.push_back(&quests[static_cast<std::size_t>(index)]);
  }
  return out;
}

bool QuestGiver::LoadQuests() {
  const std::vector<Quest*> quests = savedQuests();
  if (quests.empty()) return false;
  std::vector<Handle<Quest>> held;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    // A quest without a slot is still marked active and handed to the player; QuestGoal accepts a
    // null slot and counts without showing.
    if (slotAt(questDescription, i))
      QuestDescriptionAndActivation(*quests[i], static_cast<int>(i));
    else
      quests[i]->isActive = true;
    held.emplace_back(*quests[i]);
  }
  currentQuests() = held;
  return true;
}

// Matches saved counts to quests by position; an empty progress list changes nothing. With a
// target of 5, a saved 3 stays in progress, while a saved 5 makes the quest inactive and its slot
// claimed or claimable.
void QuestGiver::LoadQuestProgress() {
  const std::vector<int> progress = savedList(PrefKeys::playerQuestsProgress, true);
  const std::vector<int> claimed = savedList(PrefKeys::playerQuestsClaimed, true);
  std::vector<Handle<Quest>>& quests = currentQuests();
  for (std::size_t i = 0; i < progress.size(); ++i) {
    spdlog::debug("Quest {}", i);
    const int p = std::max(0, progress[i]);
    if (i < beforeValues.size()) beforeValues[i] = p;
    Quest* q = i < quests.size() ? quests[i].get() : nullptr;
    if (!q) continue;
    q->goal.currentAmount = p;
    QuestDescription* slot = slotAt(questDescription, i);
    if (slot) slot->showProgress(p);
    if (p < q->goal.target()) {
      if (slot) slot->SetQuestInProgress();
      continue;
    }
    q->isActive = false;
    if (!slot) continue;
    // A missing flag counts as not claimed, so a finished quest still offers its reward.
    if (i < claimed.size() && claimed[i] == 1)
      slot->SetQuestClaimed();
    else
      slot->SetQuestClaim();
  }
}

void QuestGiver::QuestDescriptionAndActivation(Quest& quest, int slot) {
  quest.isActive = true;
  if (QuestDescription* s = slotAt(questDescription, static_cast<std::size_t>(slot))) {
    showQuestIn(*s, quest);
    quest.questDescription = *s;
  }
}

// The notices only show a quest: it stays linked to its quests-screen slot, whose progress label
// is the one that is saved.
void QuestGiver::QuestDescriptionAndActivationNotification(Quest& quest, int slot) {
  quest.isActive = true;
  if (QuestDescription* s = slotAt(questDescNotification, static_cast<std::size_t>(slot))) showQuestIn(*s, quest);
}

void QuestGiver::QuestDescriptionAndActivationNotificationInfinite(Quest& quest, int slot) {
  quest.isActive = true;
  if (QuestDescription* s = slotAt(questDescNotificationInfinite, static_cast<std::size_t>(slot)))
    showQuestIn(*s, quest);
}

void QuestGiver::LoadQuestsNotification() {
  const std::vector<Quest*> quests = savedQuests();
  for (std::size_t i = 0; i < quests.size(); ++i)
    QuestDescriptionAndActivationNotification(*quests[i], static_cast<int>(i));
  // Comes after the slots are filled, since showQuestIn sets the bar's range and puts bar and
  // label back to 0.
  LoadQuestProgressNotification();
}

void QuestGiver::LoadQuestsNotificationInfinite() {
  const std::vector<Quest*> quests = savedQuests();
  for (std::size_t i = 0; i < quests.size(); ++i)
    QuestDescriptionAndActivationNotificationInfinite(*quests[i], static_cast<int>(i));
  LoadQuestProgressNotificationInfinite();
}

void QuestGiver::LoadQuestProgressNotification() { loadNoticeProgress(questDescNotification); }
void QuestGiver::LoadQuestProgressNotificationInfinite() { loadNoticeProgress(questDescNotificationInfinite); }

// First hides every slot of the notice and stops its animation, then shows only those that gained
// since the last full load. With a baseline of 2, a saved 4 shows the slot and runs it from 2 to
// 4; a saved 2 updates the slot but leaves it hidden.
void QuestGiver::loadNoticeProgress(std::vector<Handle<QuestDescription>>& slots) {
  // The two notices share one array of routine ids: the campaign menu uses entries 0 to 2, the
  // endless menu 3 to 5.
  const std::size_t routineBase = &slots == &questDescNotification ? 0 : kSlots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    QuestDescription* slot = slots[i].get();
    if (!slot) continue;
    if (i < static_cast<std::size_t>(kSlots)) stopRoutine(noticeRoutines_[routineBase + i]);
    // Stopping the routine only covers the wait before the tweens start; tweens already running on
    // the slot need their own kill, or they would keep writing old values into it.
    Tweens::kill(slot);
    slot->gameObject().setActive(false);
  }
  const std::vector<int> progress = savedList(PrefKeys::playerQuestsProgress, true);
  const std::vector<int> claimed = savedList(PrefKeys::playerQuestsClaimed, true);
  const std::vector<Quest*> quests = savedQuests();
  for (std::size_t i = 0; i < progress.size() && i < slots.size() && i < beforeValues.size(); ++i) {
    QuestDescription* slot = slots[i].get();
    if (!slot) continue;
    const int before = beforeValues[i];
    const int now = std::max(0, progress[i]);
    slot->showProgress(before);
    if (now > before) {
      slot->gameObject().setActive(true);
      // The entrance belongs to the parent, so one already playing is left alone and a second
      // gaining slot under the same parent does not start it over.
      if (GameObject* parent = slot->gameObject().parent())
        if (auto* entrance = parent->getComponent<TweenAnimation>())
          if (!entrance->tween().isPlaying()) entrance->restart();
      if (Slider* bar = slot->slider.get()) {
        CheckProgressAndMakeAnimations(static_cast<float>(before), now, *bar, *slot, static_cast<int>(i));
        noticeRoutines_[routineBase + i] = lastRoutine_;
      }
    } else {
      slot->showProgress(now);
    }
    Quest* q = i < quests.size() ? quests[i] : nullptr;
    // The state follows the saved count at once, even while the bar is still moving towards it.
    if (!q || now < q->goal.target()) {
      slot->SetQuestInProgress();
      continue;
    }
    q->isActive = false;
    if (i < claimed.size() && claimed[i] == 1)
      slot->SetQuestClaimed();
    else
      slot->SetQuestClaim();
  }
  // Brings the quests screen up to date and moves beforeValues to the saved counts. It has to be
  // last, because the loop above needs the old baseline; a repeat call without new progress then
  // shows no slot.
  LoadQuestProgress();
}

void QuestGiver::CheckProgressAndMakeAnimations(float oldValue, int newValue, Slider& slider, QuestDescription& slot,
                                                int index) {
  (void)index;
  // The routine outlives this call, so it gets handles, not references. Its id stays in
  // lastRoutine_ only until the next call, so the caller copies it straight away.
  lastRoutine_ =
      startRoutine(MakeAnimations(oldValue, newValue, Handle<Slider>(slider), Handle<QuestDescription>(slot)));
}

Routine QuestGiver::MakeAnimations(float oldValue, int newValue, Handle<Slider> slider, Handle<QuestDescription> slot) {
  co_await WaitForSeconds{kNoticeWait};
  // The slot may have gone during the wait, so it is looked up only now.
  QuestDescription* s = slot.get();
  if (!s) co_return;
  Tweens::to(
      *s, [slider] { return slider ? slider->value() : 0.0f; },
      [slider](float v) {
        if (slider) slider->setValue(v);
      },
      static_cast<float>(newValue), kNoticeTween)
      .setEase(Ease::InOutFlash);
  Handle<Text> label = s->progress;
  if (Text* t = label.get()) t->setText(std::to_string(static_cast<int>(oldValue)));
  Tweens::to(
      *s, [oldValue] { return oldValue; },
      [label](float v) {
        // The small addition before rounding down lets a value such as 3.99995 show as 4, so the
        // label does not stop one short through float error.
        if (label) label->setText(std::to_string(static_cast<int>(std::floor(v + 1e-4f))));
      },
      static_cast<float>(newValue), kNoticeTween)
      .setRealTime();
}

// Judges by the quests-screen widgets alone, so those slots must have been loaded for the answer
// to mean anything.
bool QuestGiver::HasUnclaimedQuests() const {
  for (const auto& slot : questDescription)
    if (slot && slot->CheckIfNeedsClaiming()) return true;
  return false;
}

// Changes only the descriptions. Calling showQuestIn here would also reset the bar, the progress
// label and the state.
void QuestGiver::refreshTexts() {
  std::vector<Handle<Quest>>& quests = currentQuests();
  for (std::size_t i = 0; i < quests.size(); ++i) {
    const Quest* q = quests[i].get();
    QuestDescription* slot = slotAt(questDescription, i);
    if (q && slot && slot->description) slot->description->setText(q->text());
  }
}

}  // namespace marevo
