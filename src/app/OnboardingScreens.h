// The first-time onboarding over the main menu (one blocker per step, each with a hole over the
// button it presents) and the blocker that sends a player home after their first campaign map.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
class PlayerController;

struct OnboardingScreens {
  // After the menu's buttons and the campaign's screens exist.
  static void build(Scene& scene, GameManager& gm, PlayerController& pc);
};

}  // namespace marevo
