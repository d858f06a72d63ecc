// Shows the hint while no map is completed.
#include "run/CampaignMenuTutorial.h"

#include "persistence/CloudVariables.h"

namespace marevo {

void CampaignMenuTutorial::onEnable() {
  if (GameObject* b = blocker.get()) b->setActive(CloudVariables::campaign.get() == 0);
}

}  // namespace marevo
