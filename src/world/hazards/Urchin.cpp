// The urchin.
#include "world/hazards/Urchin.h"

#include "platform/tween/TweenAnimation.h"
#include "world/hazards/FishFinder.h"

namespace marevo {

void Urchin::start() {
  if (!player)
    if (GameObject* fish = FishFinder::fish()) player = *fish;
}

void Urchin::update() {
  GameObject* fish = player.get();
  if (!fish || played_) return;
  if (glm::distance(fish->transform().position(), transform().position()) > kReach) return;
  // Played once: a finished one-shot animation is not started over.
  played_ = true;
  if (auto* animation = getComponent<TweenAnimation>()) animation->play();
}

}  // namespace marevo
