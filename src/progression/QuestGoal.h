// The counter of one quest: what it counts, how far it has got, and the run hooks that move it.
// Each hook takes the quest's slot on the quests screen, whose bar and progress label follow the
// count (the saved progress is read back from that label).
#pragma once

#include "progression/GoalType.h"

namespace marevo {

class QuestDescription;

struct QuestGoal {
  GoalType goalType = GoalType::Coin;
  int requiredAmount = 1;        // the count to reach; for CoinsInARow the coins needed in one run
  int requiredInARowAmount = 0;  // in-a-row kinds: consecutive runs to reach; 0 or less otherwise
  int scoreNeeded = 0;           // score a run must reach to keep an in-a-row streak
  int currentAmount = 0;
  bool addedInARow = false;  // this run already counted

  int target() const { return requiredInARowAmount > 0 ? requiredInARowAmount : requiredAmount; }
  bool IsReached() const { return currentAmount >= target(); }

  // A single coin (not a chest's) was picked up; coinsThisRun includes it.
  void CoinPicked(QuestDescription* slot, int coinsThisRun);
  void FishPicked(QuestDescription* slot);
  void ChestPicked(QuestDescription* slot);
  void Stage2Reached(QuestDescription* slot);
  void Stage3Reached(QuestDescription* slot);
  void Stage4Reached(QuestDescription* slot);
  void Stage5Reached(QuestDescription* slot);
  // The stage hook for a stage change at score 100, 200, 300 or 400 (other scores do nothing).
  void StageReached(QuestDescription* slot, int score);
  // At the fatal hit: an in-a-row streak this run did not keep goes back to 0.
  void CheckFailedInARow(QuestDescription* slot, int coinsThisRun, int score);
  // One step; the in-a-row kinds take at most one per run.
  void AddToCurrentAmount(QuestDescription* slot);

 private:
  void stageReached(QuestDescription* slot, int stage);
  void show(QuestDescription* slot) const;
};

}  // namespace marevo
