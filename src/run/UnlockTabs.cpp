// Tab states by campaign progress.
#include "run/UnlockTabs.h"

#include "persistence/CloudVariables.h"
#include "platform/ui/Button.h"

namespace marevo {

// Copies the campaign progress on each enable and unlocks tabs 2 to 5 by threshold, so progress 30
// opens tabs 2 and 3 but not 4, while tab1 is left untouched.
void UnlockTabs::onEnable() {
  campaignMapInt = static_cast<int>(CloudVariables::campaign.get());
  const int c = campaignMapInt;
  const std::pair<Handle<Button>*, int> tabs[] = {{&tab2, 15}, {&tab3, 30}, {&tab4, 45}, {&tab5, 55}};
  for (auto [tab, from] : tabs)
    if (Button* b = tab->get()) b->setInteractable(c >= from);
}

}  // namespace marevo
