#include "app/FramingMonitor.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "world/player/PlayerController.h"
#include "world/tiles/TubeCheck.h"

namespace marevo {

namespace {
bool opaque(const GameObject& o) {
  for (Renderer* r : o.getComponents<Renderer>())
    if (r->isActiveAndEnabled() && r->drawable() && r->sharedMaterial()->color().a >= 0.999f) return true;
  return false;
}
}  // namespace

bool FramingMonitor::fishHidden() {
  const Camera* cam = Camera::main();
  const PlayerController* pc = PlayerController::playerController.get();
  if (!cam || !pc) return false;
  const Vec3 from = cam->transform().position();
  const Vec3 to = pc->transform().position();
  const float length = glm::distance(from, to);
  if (length < 1e-4f) return false;
  for (const RaycastHit& hit : Physics::raycastAll(from, (to - from) / length, length, layers::all,
                                                   QueryTriggers::Ignore)) {
    if (!hit.collider) continue;
    const GameObject& o = hit.collider->gameObject();
    if (&o == &pc->gameObject()) continue;
    if (opaque(o)) return true;
  }
  return false;
}

void FramingMonitor::lateUpdate() {
  const PlayerController* pc = PlayerController::playerController.get();
  const Camera* cam = Camera::main();
  if (!pc || !cam) return;
  const bool swimming = pc->started && !pc->died && !pc->paused && !pc->isRewinding && Time::timeScale() > 0;
  if (!swimming) {
    hiddenFor_ = 0;
    return;
  }
  const bool inView = TubeCheck::IsTargetVisible(*cam, pc->gameObject());
  hiddenFor_ = fishHidden() ? hiddenFor_ + Time::deltaTime() : 0;
  for (Framing* f : {&total_, &run_}) {
    ++f->swimFrames;
    if (inView) ++f->inViewFrames;
    f->longestHidden = std::max(f->longestHidden, hiddenFor_);
  }
}

}  // namespace marevo
