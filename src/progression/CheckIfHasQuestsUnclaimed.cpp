// The unclaimed-quest badge.
#include "progression/CheckIfHasQuestsUnclaimed.h"

#include "progression/QuestGiver.h"

namespace marevo {

void CheckIfHasQuestsUnclaimed::check() {
  GameObject* fx = effect.get();
  if (!fx) return;
  const QuestGiver* giver = QuestGiver::questGiver.get();
  // Without a quest giver the effect is switched off, not left as it was.
  fx->setActive(giver && giver->HasUnclaimedQuests());
}

}  // namespace marevo
