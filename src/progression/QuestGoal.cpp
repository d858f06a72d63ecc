// The quest counters' run hooks.
#include "progression/QuestGoal.h"

#include "persistence/PreferenceKeys.h"
#include "progression/QuestDescription.h"

namespace marevo {

// Counts run events towards one quest's goal and mirrors the count onto its slot, if there is one.
// Each hook checks goalType itself and ignores events of other kinds; matching ones end in
// AddToCurrentAmount. In-a-row kinds also depend on the previous run's stored result, and
// CheckFailedInARow ends their streak.
void QuestGoal::show(QuestDescription* slot) const {
  if (slot) slot->showProgress(currentAmount);
}

void QuestGoal::AddToCurrentAmount(QuestDescription* slot) {
  if (requiredInARowAmount <= 0) {
    currentAmount += 1;
  } else if (!addedInARow) {
    addedInARow = true;
    currentAmount += 1;
  }
  show(slot);
}

void QuestGoal::CoinPicked(QuestDescription* slot, int coinsThisRun) {
  if (goalType == GoalType::Coin) {
    AddToCurrentAmount(slot);
  } else if (goalType == GoalType::CoinsInARow) {
    // With 20 coins required, the 20th coin extends a streak only if the last run also had 20; a
    // count of 0 may start one regardless. Later coins pass this test too, and addedInARow stops
    // them counting again.
    if (coinsThisRun >= requiredAmount && (PrefKeys::coinsLastGame.get() >= requiredAmount || currentAmount == 0))
      AddToCurrentAmount(slot);
  }
}

void QuestGoal::FishPicked(QuestDescription* slot) {
  if (goalType == GoalType::Fish) AddToCurrentAmount(slot);
}

void QuestGoal::ChestPicked(QuestDescription* slot) {
  if (goalType == GoalType::CoinChest) AddToCurrentAmount(slot);
}

void QuestGoal::stageReached(QuestDescription* slot, int stage) {
  if (GoalTypes::stageOf(goalType) != stage) return;
  if (!GoalTypes::inARow(goalType)) {
    AddToCurrentAmount(slot);
  } else if (PrefKeys::scoreLastGame.get() >= scoreNeeded || currentAmount == 0) {
    AddToCurrentAmount(slot);
  }
}

void QuestGoal::Stage2Reached(QuestDescription* slot) { stageReached(slot, 2); }
void QuestGoal::Stage3Reached(QuestDescription* slot) { stageReached(slot, 3); }
void QuestGoal::Stage4Reached(QuestDescription* slot) { stageReached(slot, 4); }
void QuestGoal::Stage5Reached(QuestDescription* slot) { stageReached(slot, 5); }

void QuestGoal::StageReached(QuestDescription* slot, int score) {
  switch (score) {
    case 100:
      Stage2Reached(slot);
      break;
    case 200:
      Stage3Reached(slot);
      break;
    case 300:
      Stage4Reached(slot);
      break;
    case 400:
      Stage5Reached(slot);
      break;
    default:
      break;
  }
}

// Other kinds never fail and keep their count. With 20 coins required, a run of 15 turns a streak
// of 2 into 0, and the label shows it for the next save.
void QuestGoal::CheckFailedInARow(QuestDescription* slot, int coinsThisRun, int score) {
  bool failed = false;
  if (goalType == GoalType::CoinsInARow) {
    failed = coinsThisRun < requiredAmount;
  } else if (goalType >= GoalType::Score2InARow && goalType <= GoalType::Score5InARow) {
    failed = score < scoreNeeded;
  }
  if (!failed) return;
  currentAmount = 0;
  show(slot);
}

}  // namespace marevo
