// The platform services' screens and managers in the game scene: the achievements and
// leaderboard screens with their menu entries, the review request, the saved-game merge notice,
// the share control on the results screens, and the games, notifications and reviews managers.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
class PlayerController;

struct ServicesScreens {
  static void build(Scene& scene, GameManager& gm, PlayerController& pc);
};

}  // namespace marevo
