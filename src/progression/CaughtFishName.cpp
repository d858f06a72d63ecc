/*
 * Uses the fish index held by the player controller to pick an entry of the catalogue's skins, and
 * writes its name into the Text beside it.
 */
#include "progression/CaughtFishName.h"

#include "persistence/UtilsSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "store/Catalogue.h"
#include "world/player/PlayerController.h"

namespace marevo {

void CaughtFishName::onEnable() {
  Text* label = getComponent<Text>();
  const PlayerController* pc = PlayerController::playerController.get();
  const UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!label || !pc || !u || !u->catalogue) return;
  const int fish = pc->fishCaught;
  const auto& skins = u->catalogue->skins;
  // Index 0 and indexes past the end clear the label.
  label->setText(fish > 0 && fish < static_cast<int>(skins.size()) ? skins[static_cast<size_t>(fish)].name : "");
}

}  // namespace marevo
