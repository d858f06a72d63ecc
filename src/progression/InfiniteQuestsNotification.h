// The endless menu's quest notice: each time it is shown it reloads the three quests and shows,
// animated, only those that advanced since the last full load.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class InfiniteQuestsNotification : public Behaviour<InfiniteQuestsNotification> {
 public:
  void onEnable() override;
};

}  // namespace marevo
