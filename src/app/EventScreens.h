// The seasonal event's screens: its entry on the main menu (level 5 and the event's dates), the
// event menu (six map buttons with their "n/9" labels, the vault and its advertisement), the
// candy counter of an event run and the event's end screen; the event manager with its maps,
// colours and music.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
class PlayerController;
struct GameContent;

struct EventScreens {
  static void build(Scene& scene, GameManager& gm, PlayerController& pc, const GameContent& content);
};

}  // namespace marevo
