/*
 * Samples at the end of each frame whether the fish can be seen, and adds the result to two
 * tallies, one for the monitor's whole life and one since the last reset. watch() waits for
 * EndOfFrame in an endless loop and calls measure(), which passes over frames in which the fish is
 * not swimming. fishHidden() decides the line of sight in two steps: a ray cast against colliders
 * first, then the triangles of the tunnel tiles.
 */
#include "app/FramingMonitor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "world/player/PlayerController.h"
#include "world/tiles/TubeCheck.h"
#include "world/tiles/TunnelTreadmill.h"

namespace marevo {

namespace {
// The nearest crossing of the segment from `from` to `to` with a triangle of the mesh drawn by r
// (in world space), as a share of the segment; above 1 when none.
float crossing(const Renderer& r, const Vec3& from, const Vec3& to) {
  const Mesh& mesh = *r.mesh();
  const Mat4 toLocal = r.transform().worldToLocal();
  const Vec3 o = Vec3(toLocal * Vec4(from, 1));
  // Möller-Trumbore in the mesh's own space, so no vertex has to be transformed. d keeps its full
  // length, which makes t below a share of the segment: 0 at from, 1 at to. The model transform
  // leaves that share unchanged, so it holds in world space too.
  const Vec3 d = Vec3(toLocal * Vec4(to, 1)) - o;
  const auto p = mesh.positions();
  const auto idx = mesh.indices();
  float best = 2;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec3 a = p[idx[i]], e1 = p[idx[i + 1]] - a, e2 = p[idx[i + 2]] - a;
    const Vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    if (std::abs(det) < 1e-9f) continue;  // both faces count: a wall hides from either side
    const Vec3 s = o - a;
    const float u = glm::dot(s, h) / det;
    if (u < 0 || u > 1) continue;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det;
    if (v < 0 || u + v > 1) continue;
    const float t = glm::dot(e2, q) / det;
    if (t > 0 && t < best) best = t;
  }
  return best;
}

// The tunnel's rock has no collider (nothing may touch it); its drawn triangles are tested.
bool wallBetween(const Vec3& from, const Vec3& to) {
  const TunnelTreadmill* tube = Engine::current().findObjectOfType<TunnelTreadmill>();
  if (!tube) return false;
  const float lo = std::min(from.z, to.z), hi = std::max(from.z, to.z);
  for (const Handle<GameObject>& tile : tube->tiles()) {
    if (!tile || !tile->activeInHierarchy()) continue;
    for (const Renderer* r : tile->getComponentsInChildren<Renderer>()) {
      if (!r->isActiveAndEnabled() || !r->drawable()) continue;
      const Bounds b = r->worldBounds();
      // A renderer whose z range misses the segment cannot cross it; this spares the loop over its
      // triangles.
      if (b.max().z < lo || b.min().z > hi) continue;
      if (crossing(*r, from, to) < 1) return true;
    }
  }
  return false;
}

// Looks at the renderers on the object itself, not on its children; one opaque renderer is enough.
// An object faded to an alpha of 0.5 does not count as hiding the fish.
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
  // With both ends on one point the direction below would divide by zero.
  if (length < 1e-4f) return false;
  for (const RaycastHit& hit : Physics::raycastAll(from, (to - from) / length, length, layers::all,
                                                   QueryTriggers::Ignore)) {
    if (!hit.collider) continue;
    const GameObject& o = hit.collider->gameObject();
    if (&o == &pc->gameObject()) continue;
    if (opaque(o)) return true;
  }
  return wallBetween(from, to);
}

void FramingMonitor::start() { startRoutine(watch()); }

Routine FramingMonitor::watch() {
  for (;;) {
    co_await EndOfFrame{};
    measure();
  }
}

void FramingMonitor::measure() {
  const PlayerController* pc = PlayerController::playerController.get();
  const Camera* cam = Camera::main();
  if (!pc || !cam) return;
  const bool swimming = pc->started && !pc->died && !pc->paused && !pc->isRewinding && Time::timeScale() > 0;
  if (!swimming) {
    hiddenFor_ = 0;
    return;
  }
  const bool inView = TubeCheck::IsTargetVisible(*cam, pc->gameObject());
  // One clear frame ends the stretch: three hidden frames of 0.02 s give 0.06, and the next clear
  // one sets it back to 0.
  hiddenFor_ = fishHidden() ? hiddenFor_ + Time::deltaTime() : 0;
  for (Framing* f : {&total_, &run_}) {
    ++f->swimFrames;
    if (inView) ++f->inViewFrames;
    f->longestHidden = std::max(f->longestHidden, hiddenFor_);
  }
}

}  // namespace marevo
