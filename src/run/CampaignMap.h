// On each campaign map: hides the map's one-time reward once it was collected, and lays a quest
// fish on a fish reward that is still to be caught.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CampaignMap : public Behaviour<CampaignMap> {
 public:
  Handle<GameObject> campaignReward;
  // What the reward is ("coins", "gems", "skin"; empty without one): the menu's icon.
  std::string reward;

  void awake() override;
};

}  // namespace marevo
