// On the campaign strip: the maps up to the next one to play can be chosen, the rest are locked.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class LockCampaignMaps : public Behaviour<LockCampaignMaps> {
 public:
  void onEnable() override;
  // Map number n can be chosen.
  static bool unlocked(int n);
};

}  // namespace marevo
