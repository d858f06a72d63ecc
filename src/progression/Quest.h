// One configured quest: its text in the seven languages, its reward and its counter. The quest
// giver's pools own them; the player and the slots refer to them by handle.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Object.h"
#include "platform/services/Localization.h"
#include "progression/QuestGoal.h"

namespace marevo {

class QuestDescription;

class Quest : public Object {
 public:
  bool isActive = false;  // counting now
  std::array<std::string, Localization::kLanguages> description;
  int rewardCoin = 0;
  int rewardGem = 0;  // used when rewardCoin <= 0
  bool infiniteOnly = false;
  QuestGoal goal;
  Handle<QuestDescription> questDescription;  // the quests-screen slot showing it

  // The text in the current language (an unset or unknown index reads English).
  const std::string& text() const;
  // Stops counting and makes its slot claimable.
  void Complete();
};

}  // namespace marevo
