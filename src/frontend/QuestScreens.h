// The quests' part of the game scene: the quest manager and the two daily timers with the clock,
// the quests screen (three quest cards, the countdown to new quests), the menu's quests button
// with its unclaimed badge, the menu's notice of quests that advanced, and the run's
// quest-complete banner.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
class PlayerController;
struct CooldownTable;
struct QuestCatalogue;

struct QuestScreens {
  static void build(Scene& scene, const QuestCatalogue& quests, const CooldownTable& cooldowns, GameManager& gm,
                    PlayerController& pc);
};

}  // namespace marevo
