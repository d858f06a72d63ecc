// The magnet pull. Real time, so the pull finishes during a head start's fast clock too.
#include "world/collectibles/MoveToPlayer.h"

#include "platform/tween/Tweens.h"
#include "world/hazards/FishFinder.h"

namespace marevo {

void MoveToPlayer::start() {
  speed = 0.7f;
  running_.speedDown = Tweens::to(
                           *this, [this] { return speed; }, [this](float v) { speed = v; }, 0.0f, 1.0f)
                           .setRealTime();
}

void MoveToPlayer::update() {
  GameObject* fish = FishFinder::fish();
  if (!fish) return;
  running_.pull.kill();
  running_.pull = Tweens::move(transform(), fish->transform().position() + Vec3(0, 0, kAhead), speed).setRealTime();
}

void MoveToPlayer::onDestroy() {
  running_.speedDown.kill();
  running_.pull.kill();
}

}  // namespace marevo
