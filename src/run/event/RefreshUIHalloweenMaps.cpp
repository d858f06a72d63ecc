// The event menu's refresh.
#include "run/event/RefreshUIHalloweenMaps.h"

#include <string>

#include "persistence/CloudVariables.h"
#include "platform/ui/Text.h"
#include "run/event/HalloweenManager.h"

namespace marevo {

// Brings the event menu up to date at each enable: the event manager, if there is one, refreshes
// its maps first, then the vault and candy displays are written from CloudVariables.
void RefreshUIHalloweenMaps::onEnable() { refresh(); }

void RefreshUIHalloweenMaps::refresh() {
  if (HalloweenManager* h = HalloweenManager::halloweenManager.get()) h->RefreshUIHalloweenMaps();
  // Read once, so the panel, its button and the label agree on one amount.
  const auto inVault = CloudVariables::CandiesOnVault.get();
  if (GameObject* v = menuVault.get()) v->setActive(inVault > 0);
  if (GameObject* b = vaultButton.get()) b->setActive(inVault > 0);
  if (Text* t = vaultCandies.get()) t->setText(std::to_string(inVault));
  if (Text* t = candies.get()) t->setText(std::to_string(CloudVariables::Candies.get()));
}

}  // namespace marevo
