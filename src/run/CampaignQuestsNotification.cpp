// Refreshes the campaign menu's quest notice and counters.
#include "run/CampaignQuestsNotification.h"

#include "progression/QuestGiver.h"
#include "store/RefreshValuesCoinsAndGems.h"

namespace marevo {

void CampaignQuestsNotification::onEnable() {
  if (QuestGiver* giver = QuestGiver::questGiver.get()) giver->LoadQuestsNotification();
  RefreshValuesCoinsAndGems::refresh();
}

}  // namespace marevo
