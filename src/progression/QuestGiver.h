// The quest manager: deals three quests from the pool of the best score, shows them in the
// quests screen and the menu notices, saves and restores them in the preference store, and tells
// whether a reward waits to be claimed. Lives on the UtilsSingleton's object.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "progression/Quest.h"

namespace marevo {

class PlayerController;
class QuestDescription;
class Slider;
class Text;
struct QuestCatalogue;
struct QuestsToLoad;

class QuestGiver : public Behaviour<QuestGiver> {
 public:
  static inline Handle<QuestGiver> questGiver;
  static constexpr int kSlots = 3;

  std::vector<Quest> questsStage1, questsStage2, questsStage3, questsStage4, questsStage5;
  Handle<PlayerController> player;
  std::vector<Handle<QuestDescription>> questDescription;               // the quests screen
  std::vector<Handle<QuestDescription>> questDescNotification;          // the campaign menu's notice
  std::vector<Handle<QuestDescription>> questDescNotificationInfinite;  // the endless menu's notice
  std::array<int, kSlots> beforeValues{0, 0, 0};                        // progress at the last full load
  // The reward of the quest being claimed, where the rewards popup's plain-reward button reads it.
  Handle<Text> claimedReward;

  void awake() override;

  // Takes the five pools of the catalogue (copies: the quests count in these).
  void setPools(const QuestCatalogue& catalogue);
  // 0..4: up to 100 the first pool, then one per hundred, 400 and above the fifth.
  static int poolIndexFor(int score);
  std::vector<Quest>& pool(int index);

  void AcceptQuest();
  std::vector<Quest>& GetQuestsToReturn();
  std::vector<Quest>& GetQuestsToReturnSaved();
  void SaveQuests(const std::vector<int>& indices);
  void SaveQuestProgress();
  // Restores the dealt quests into the quests screen; false when none could be (nothing saved,
  // or a saved list this catalogue cannot hold).
  bool LoadQuests();
  void LoadQuestProgress();
  void LoadQuestsNotification();
  void LoadQuestsNotificationInfinite();
  void LoadQuestProgressNotification();
  void LoadQuestProgressNotificationInfinite();
  void QuestDescriptionAndActivation(Quest& quest, int slot);
  void QuestDescriptionAndActivationNotification(Quest& quest, int slot);
  void QuestDescriptionAndActivationNotificationInfinite(Quest& quest, int slot);
  void CheckProgressAndMakeAnimations(float oldValue, int newValue, Slider& slider, QuestDescription& slot, int index);
  Routine MakeAnimations(float oldValue, int newValue, Handle<Slider> slider, Handle<QuestDescription> slot);
  bool HasUnclaimedQuests() const;

  // The three quests the player holds (empty before any are dealt or restored).
  std::vector<Handle<Quest>>& currentQuests();
  // The quests-screen texts again in the current language.
  void refreshTexts();

 private:
  // The saved indices into the saved pool, when they name distinct quests of it.
  std::vector<Quest*> savedQuests();
  void loadNoticeProgress(std::vector<Handle<QuestDescription>>& slots);
  std::vector<Handle<Quest>> noPlayerQuests_;
  std::array<RoutineId, kSlots * 2> noticeRoutines_{};
  RoutineId lastRoutine_ = 0;
};

}  // namespace marevo
