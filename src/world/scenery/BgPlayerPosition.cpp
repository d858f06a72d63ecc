/*
 * Copies the fish's position once per enable and does not follow it afterwards; with no fish
 * registered it stays where it is.
 */
#include "world/scenery/BgPlayerPosition.h"

#include "platform/engine/Transform.h"
#include "world/player/PlayerController.h"

namespace marevo {

void BgPlayerPosition::onEnable() {
  if (PlayerController* pc = PlayerController::playerController.get())
    transform().setPosition(pc->transform().position());
}

}  // namespace marevo
