// The collected-rewards text as stored.
#include "run/RefreshTestCampaignMaps.h"

#include "persistence/CloudVariables.h"
#include "platform/ui/Text.h"

namespace marevo {

// Copies the stored campaign rewards unchanged into a label each time the component is enabled; an
// unset label is skipped.
void RefreshTestCampaignMaps::onEnable() { SetCampaignMapsText(); }

void RefreshTestCampaignMaps::SetCampaignMapsText() {
  if (Text* t = campaignMaps.get()) t->setText(CloudVariables::campaignRewards.get());
}

}  // namespace marevo
