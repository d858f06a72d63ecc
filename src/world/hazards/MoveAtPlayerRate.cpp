// The run-rate follower.
#include "world/hazards/MoveAtPlayerRate.h"

#include "platform/tween/Tweens.h"
#include "world/hazards/FishFinder.h"
#include "world/player/PlayerController.h"

namespace marevo {

// Keeps an object at a recorded offset from the fish as the fish advances along z. While not
// engaged, update only watches the distance; engage() then stores the offset and the fish's z,
// from which later updates place the object and measure the escort. The fish comes from the
// controller in `pC`, or from FishFinder while that handle is empty.
GameObject* MoveAtPlayerRate::fish() const {
  if (PlayerController* pc = pC.get()) return &pc->gameObject();
  return FishFinder::fish();
}

void MoveAtPlayerRate::start() {
  pC = PlayerController::playerController;
  SpeedToPlayerSpeed();
  if (engageDistance <= 0)
    if (GameObject* f = fish()) engage(f->transform().position());
}

void MoveAtPlayerRate::engage(const Vec3& fishPosition) {
  offset = fishPosition - transform().position();
  engaged_ = true;
  engagedAtZ_ = fishPosition.z;
}

void MoveAtPlayerRate::update() {
  GameObject* f = fish();
  if (!f) return;
  const Vec3 fishPosition = f->transform().position();
  if (!engaged_) {
    if (transform().position().z - fishPosition.z > engageDistance) return;
    engage(fishPosition);
  }
  // Checked before the move, so the object already stays put in the frame that passes the limit.
  if (escortDistance > 0 && fishPosition.z - engagedAtZ_ > escortDistance) followPlayer = false;
  // The offset points from object to fish, hence the minus. Object (0, 2, 30) and fish (0, 1, 10)
  // give (0, -1, -20); with the fish at z 15 the object goes to (0, 1, 35).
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
