// Currency labels from the record.
#include "store/RefreshValuesCoinsAndGems.h"

#include <string>

#include "persistence/CloudVariables.h"
#include "persistence/TimeManager.h"
#include "platform/engine/Registration.h"
#include "platform/ui/Text.h"
#include "store/CandiesValueRefresh.h"

namespace marevo {

// Copies the coin, gem and candy totals from the cloud record into whichever labels are set.
// Callers without a reference use the static refresh, which reaches the instance registered in
// awake and does nothing when there is none.
void RefreshValuesCoinsAndGems::awake() { registerInstance(refreshValuesCoinsAndGems, *this); }

void RefreshValuesCoinsAndGems::start() { RefreshValues(); }

// The texts are a snapshot taken here: after a later change of the record, this method has to run
// again to show it. A label that is not set is skipped, so a screen may lack some of them.
void RefreshValuesCoinsAndGems::RefreshValues() {
  const std::string coins = std::to_string(CloudVariables::Coins.get());
  const std::string gems = std::to_string(CloudVariables::Gems.get());
  const std::string candies = std::to_string(CloudVariables::Candies.get());
  for (const auto* label : {&shopCoins, &skinsCoins, &menuCoins, &campaignCoins})
    if (Text* t = label->get()) t->setText(coins);
  for (const auto* label : {&shopGems, &skinsGems, &menuGems, &campaignGems})
    if (Text* t = label->get()) t->setText(gems);
  for (const auto* label : {&menuCandies, &skinsCandies})
    if (Text* t = label->get()) t->setText(candies);
  CandiesValueRefresh::refreshAll();
  if (GameObject* box = menuCandiesBox.get()) box->setActive(TimeManager::IsInHalloweenEvent());
}

void RefreshValuesCoinsAndGems::refresh() {
  if (RefreshValuesCoinsAndGems* r = refreshValuesCoinsAndGems.get()) r->RefreshValues();
}

}  // namespace marevo
