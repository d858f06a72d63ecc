// Recording and rewinding; the signal comes from ReviveConst.
#include "run/TimeBody.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/tween/TweenAnimation.h"
#include "run/ReviveConst.h"
#include "world/hazards/PenguinBarrage.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {
bool tweenPlaying(const TweenAnimation* a) {
  if (!a) return false;
  const Tween t = a->tween();
  return t.isActive() && t.isPlaying();
}
}  // namespace

void TimeBody::start() {
  pointsInTime.clear();
  if (Body* b = gameObject().getComponent<Body>()) rb = *b;
}

void TimeBody::update() {
  if (ReviveConst::revive == ReviveConst::kRewind)
    StartRewind();
  else if (ReviveConst::revive == ReviveConst::kStop && isRewinding)
    StopRewind();  // once: a barrage restarted on every frame of the signal would release in several chains
}

void TimeBody::fixedUpdate() {
  if (isRewinding)
    Rewind();
  else
    Record();
}

int TimeBody::capacity() const {
  return static_cast<int>(std::nearbyint(recordTime / Engine::current().fixedDeltaTime())) + 1;
}

void TimeBody::Record() {
  // nearbyint rounds half to even in the default rounding mode.
  const auto keep = static_cast<std::size_t>(capacity() - 1);
  if (pointsInTime.size() > keep) pointsInTime.pop_back();
  pointsInTime.emplace_front(transform().position(), transform().rotation());
}

void TimeBody::Rewind() {
  if (pointsInTime.empty()) {
    StopRewind();
    return;
  }
  const PointInTime& p = pointsInTime.front();
  transform().setPositionAndRotation(p.position, p.rotation);
  pointsInTime.pop_front();
}

void TimeBody::StartRewind() {
  auto* animation = gameObject().getComponent<TweenAnimation>();
  if (tweenPlaying(animation)) animation->playBackwards();
  if (auto* barrage = gameObject().getComponent<PenguinBarrage>()) barrage->cancelInvoke();
  if (Body* b = rb.get()) {
    if (!isRewinding) wasKinematic_ = b->isKinematic();
    b->setKinematic(true);
  }
  isRewinding = true;
}

void TimeBody::StopRewind() {
  auto* animation = gameObject().getComponent<TweenAnimation>();
  if (tweenPlaying(animation)) animation->playForward();
  if (auto* barrage = gameObject().getComponent<PenguinBarrage>(); barrage && barrage->startedSpawning)
    barrage->StartSpawning();
  // A body that was kinematic before (the fish) stays so; the others go back to physics.
  if (Body* b = rb.get(); b && isRewinding) b->setKinematic(wasKinematic_);
  isRewinding = false;
  if (auto* player = gameObject().getComponent<PlayerController>()) player->died = false;
}

}  // namespace marevo
