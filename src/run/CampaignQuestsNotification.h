// On the campaign menu: the quest notice and the coin and gem counters, fresh each time it opens.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class CampaignQuestsNotification : public Behaviour<CampaignQuestsNotification> {
 public:
  void onEnable() override;
};

}  // namespace marevo
