// Interactable map buttons by campaign progress.
#include "run/LockCampaignMaps.h"

#include "persistence/CloudVariables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "run/CampaignManager.h"

namespace marevo {

// Opens map buttons by campaign progress: at progress 3, maps 1 to 4 can be chosen.
bool LockCampaignMaps::unlocked(int n) { return n >= 1 && n <= CloudVariables::campaign.get() + 1; }

void LockCampaignMaps::onEnable() {
  // Progress is read only here, so a strip left open keeps its locks.
  for (const auto& child : gameObject().children())
    if (auto* b = child->getComponent<Button>()) b->setInteractable(unlocked(CampaignManager::mapNumberOf(child->name())));
}

}  // namespace marevo
