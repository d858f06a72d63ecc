// One quest slot on screen: the quest's text, its reward, its progress bar and exactly one of
// its three states (in progress, claimable, claimed). Its claim button takes the reward.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Button;
class Slider;
class Text;

class QuestDescription : public Behaviour<QuestDescription> {
 public:
  Handle<GameObject> claimed;  // shown once claimed
  Handle<Button> claim;
  Handle<GameObject> inProgress;
  Handle<Text> description, reward, progress;
  Handle<Text> target;  // "/ N" beside the progress number, where the layout has one
  Handle<GameObject> coins, gems;
  Handle<Slider> slider;  // 0 .. the goal's target
  Handle<GameObject> infinite;

  // Binds the claim button (earlier handlers removed).
  void awake() override { bindClaim(); }
  void bindClaim();

  void SetQuestInProgress();
  void SetQuestClaim();
  void SetQuestClaimed();
  void SetCoinsImage();
  void SetGemsImage();
  bool RewardsCoins() const;
  bool IsQuestClaimed() const;
  // The bar is full and the reward not taken.
  bool CheckIfNeedsClaiming() const;
  void ClaimReward();

  // Bar value and progress label.
  void showProgress(int amount);
  // The progress label read back as a whole number (0 when it is not one).
  int progressValue() const;
  int rewardValue() const;

 private:
  bool claimThroughQuestsScreen();
  void showState(bool progressing, bool claimable, bool taken);
};

}  // namespace marevo
