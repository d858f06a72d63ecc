// Proximity trigger of the in-run tutorials; it fires once, even if nothing opened.
#include "run/CheckIfCloseTutorial.h"

#include <glm/geometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "run/GameManager.h"
#include "run/TutorialManager.h"
#include "world/player/PlayerController.h"

namespace marevo {

void CheckIfCloseTutorial::update() {
  if (tutorialAppeared) return;
  PlayerController* pc = PlayerController::playerController.get();
  Transform* fish = player ? &player->transform() : (pc ? &pc->transform() : nullptr);
  if (!fish) return;
  if (glm::distance(fish->position(), transform().position()) > kDistance) return;
  TutorialManager* tm = TutorialManager::tutorialManager.get();
  // Two panels at once would leave one of them over a running game: wait for the other to close.
  if (tm && tm->TutorialShowing()) return;
  tutorialAppeared = true;
  GameManager* gm = GameManager::gameManager.get();
  if (!tm || !gm) return;
  const bool fishCanLearn = !(pc && (pc->isRewinding || pc->died));
  if (!fishCanLearn) return;
  struct Kind {
    bool mine;
    bool seen;
    void (TutorialManager::*show)(Transform&);
  };
  const Kind kinds[] = {{coins, gm->coinsTutorial, &TutorialManager::CoinsTutorial},
                        {chest, gm->chestTutorial, &TutorialManager::ChestTutorial},
                        {shark, gm->sharkTutorial, &TutorialManager::SharkTutorial},
                        {octopus, gm->octopusTutorial, &TutorialManager::OctopusTutorial},
                        {skin, gm->skinTutorial, &TutorialManager::SkinTutorial}};
  for (const Kind& k : kinds)
    if (k.mine && !k.seen) (tm->*k.show)(transform());
}

}  // namespace marevo
