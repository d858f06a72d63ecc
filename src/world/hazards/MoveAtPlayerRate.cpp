// The run-rate follower.
#include "world/hazards/MoveAtPlayerRate.h"

#include "platform/tween/Tweens.h"
#include "world/hazards/FishFinder.h"
#include "world/player/PlayerController.h"

namespace marevo {

GameObject* MoveAtPlayerRate::fish() const {
  if (PlayerController* pc = pC.get()) return &pc->gameObject();
  return FishFinder::fish();
}

void MoveAtPlayerRate::start() {
  pC = PlayerController::playerController;
  SpeedToPlayerSpeed();
  if (GameObject* f = fish()) offset = f->transform().position() - transform().position();
}

void MoveAtPlayerRate::update() {
  GameObject* f = fish();
  if (!f) return;
  const Vec3 fishPosition = f->transform().position();
  if (followPlayer) transform().setPosition(Vec3(0, 0, fishPosition.z) - offset);
  if (lookAtPlayer) {
    running_.look.kill();
    running_.look = Tweens::lookAt(transform(), fishPosition, 1.0f);
  }
}

void MoveAtPlayerRate::SpeedToPlayerSpeed() {
  if (PlayerController* pc = pC.get()) movementSpeed = pc->movementSpeed;
}

void MoveAtPlayerRate::GoToCampaignPosition() { Tweens::moveLocal(transform(), Vec3(0, 0, 28), 1.0f).setRealTime(); }

void MoveAtPlayerRate::GoToNormalPosition() {
  Tweens::moveLocal(transform(), Vec3(0, 0, -0.86f), 1.0f).setRealTime();
  invoke("FollowPlayer", 1.0f, &MoveAtPlayerRate::FollowPlayer);
}

}  // namespace marevo
