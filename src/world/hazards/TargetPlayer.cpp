// The easing follower.
#include "world/hazards/TargetPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "world/hazards/FishFinder.h"

namespace marevo {

void TargetPlayer::start() {
  if (!player)
    if (GameObject* fish = FishFinder::fish()) player = *fish;
}

void TargetPlayer::update() {
  GameObject* target = player.get();
  if (!target) return;
  const Vec3 p = transform().position();
  // At speed 1 a frame of 0.02 s covers 2% of the gap that is left. The clamp keeps a long frame
  // from overshooting the target.
  transform().setPosition(glm::mix(p, target->transform().position(), math::clamp01(Time::deltaTime() * speed)));
}

}  // namespace marevo
