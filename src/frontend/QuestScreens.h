// The quests' part of the game scene: the quest manager and the two daily timers with the clock,
// the quests screen (three quest cards, the countdown to new quests), the menu's quests button
// with its unclaimed badge, the menu's notice of quests that advanced, and the run's
// quest-complete banner.
#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
class GameObject;
class PlayerController;
class QuestDescription;
struct CooldownTable;
struct QuestCatalogue;

struct QuestScreens {
  static void build(Scene& scene, const QuestCatalogue& quests, const CooldownTable& cooldowns, GameManager& gm,
                    PlayerController& pc);
  // A notice of the quests that advanced (three rows of 900 x 130, each opening the quests
  // screen), under `parent` at `position` from its centre; its rows in slot order.
  static std::vector<QuestDescription*> notice(GameObject& parent, const Vec2& position, GameObject& questsScreen);
};

}  // namespace marevo
