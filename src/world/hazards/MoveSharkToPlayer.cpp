// The charging shark.
#include "world/hazards/MoveSharkToPlayer.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "world/hazards/FishFinder.h"

namespace marevo {

namespace {
// The tweens are stopped this long into a charge, and the shark removed a little later.
constexpr float kChargeStopAfter = 3.5f;
constexpr float kChargeRemoveAfter = 4.0f;
}  // namespace

void MoveSharkToPlayer::start() {
  if (GameObject* fish = FishFinder::fish()) player = *fish;
}

void MoveSharkToPlayer::update() {
  GameObject* fish = player.get();
  if (!fish) return;
  Engine& engine = Engine::current();
  // Past the charge's stop point the shark hangs still until it is removed.
  if (charging_ && engine.gameTimeExact() - chargeStartedAt_ >= kChargeStopAfter) return;

  const Vec3 target = fish->transform().position();
  running_.look.kill();
  running_.look = Tweens::lookAt(transform(), target, 0.5f);

  if (move && !stop) {
    running_.chase.kill();
    running_.chase = Tweens::move(transform(), target, speedToPlayer);
    if (!charging_) {
      charging_ = true;
      chargeStartedAt_ = engine.gameTimeExact();
      invoke("AfterStopShark", kChargeStopAfter, &MoveSharkToPlayer::AfterStopShark);
      engine.destroy(gameObject(), kChargeRemoveAfter);
    }
  }

  if (glm::distance(transform().position(), target) <= positionFromPlayer && !stop) {
    spdlog::debug("[hazards] CLOSE");
    stop = true;
    AfterStopShark();
    invoke("AfterStopShark", 1.7f, &MoveSharkToPlayer::AfterStopShark);
    engine.destroy(gameObject(), 2.0f);
  }
}

void MoveSharkToPlayer::StopShark() { invoke("AfterStopShark", 1.5f, &MoveSharkToPlayer::AfterStopShark); }

void MoveSharkToPlayer::AfterStopShark() { Tweens::kill(&transform()); }

}  // namespace marevo
