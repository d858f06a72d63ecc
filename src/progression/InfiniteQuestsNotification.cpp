// The endless menu's quest notice.
#include "progression/InfiniteQuestsNotification.h"

#include "progression/QuestGiver.h"

namespace marevo {

void InfiniteQuestsNotification::onEnable() {
  if (QuestGiver* giver = QuestGiver::questGiver.get()) giver->LoadQuestsNotificationInfinite();
}

}  // namespace marevo
