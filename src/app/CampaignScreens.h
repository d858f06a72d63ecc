// The campaign's screens: its entry on the main menu, the map menu (stage tabs, the strip of 60
// map buttons with their reward icons and collected marks, the selected map shown in the world),
// the end screen of a campaign run, the fish-reward screen and the full-screen fade; the campaign
// manager and the campaign camera.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
class PlayerController;
struct GameContent;

struct CampaignScreens {
  static void build(Scene& scene, GameManager& gm, PlayerController& pc, const GameContent& content);
};

}  // namespace marevo
