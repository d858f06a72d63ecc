// The see-through swap and its timed restore.
#include "world/tiles/TransparentCloseObstacles.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {
constexpr float kRestoreSeconds = 1.0f;
}

void TransparentCloseObstacles::awake() { registerInstance(transparent, *this); }

TransparentCloseObstacles::Faded* TransparentCloseObstacles::faded(const GameObject& object) {
  for (Faded& f : faded_)
    if (f.object.get() == &object) return &f;
  return nullptr;
}

void TransparentCloseObstacles::lateUpdate() {
  PlayerController* pc = PlayerController::playerController.get();
  GameObject* fish = target ? target.get() : (pc ? &pc->gameObject() : nullptr);
  if (!fish) return;
  const Vec3 from = transform().position();
  const Vec3 to = fish->transform().position();
  const float length = glm::distance(from, to);
  if (length < 1e-4f) return;
  // Triggers (coins, section ends) are not surfaces; they never hide the fish.
  std::vector<RaycastHit> hits = Physics::raycastAll(from, (to - from) / length, length, layers::all,
                                                     QueryTriggers::Ignore);
  std::erase_if(hits, [fish](const RaycastHit& h) { return !h.collider || &h.collider->gameObject() == fish; });
  if (hits.empty()) return;
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  hit = hits.front();
  // Still in the way: its restore waits on.
  for (const RaycastHit& h : hits)
    if (Faded* f = faded(h.collider->gameObject())) f->lastOnLine = Time::time();
  if (pc && pc->died) return;
  // Every solid on the line (a cross of two bars hides the fish twice over), the farthest first,
  // so the nearest is the one remembered as hit last.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    GameObject& o = it->collider->gameObject();
    if (&o == lastTransformHit.get()) continue;
    makeSeeThrough(o);
  }
}

void TransparentCloseObstacles::makeSeeThrough(GameObject& o) {
  if (o.layer() == kKeepOpaqueLayer || o.name().find("Ship") != std::string::npos) return;
  // A swimming mesh first, then a still one: an object may carry both.
  for (Renderer* r : {static_cast<Renderer*>(o.getComponent<AnimatedMeshRenderer>()),
                      static_cast<Renderer*>(o.getComponent<MeshRenderer>())}) {
    if (!r || !r->sharedMaterial()) continue;
    std::vector<Former> formers;
    float emission = 0;
    if (!swap(o, *r, formers, emission)) continue;
    if (Faded* f = faded(o)) f->lastOnLine = Time::time();
    else faded_.push_back({Handle<GameObject>(o), Time::time()});
    startRoutine(restore(Handle<GameObject>(o), std::move(formers), emission));
  }
}

bool TransparentCloseObstacles::swap(GameObject& o, Renderer& r, std::vector<Former>& formers, float& emission) {
  lastTransformHit = o;
  // Its own copy of the material, so the rock next to it stays as it is.
  Material& m = r.material();
  const std::string former = m.shader();
  if (former == transparentShader) return false;  // still see-through from an earlier hit
  formers.push_back({Handle<Renderer>(r), former, m.color().a});
  m.setShader(transparentShader);
  // Whatever look it had (the swaying plants' too), it is drawn faint: a see-through shader at full
  // alpha would still hide the fish.
  Color c = m.color();
  c.a = static_cast<float>(kSeeThroughAlpha) / 255.0f;
  m.setColor(c);
  if (former == normalShader) {
    emission = m.hasFloat("_EmissionMultiplayer") ? m.getFloat("_EmissionMultiplayer") : 0.0f;
    m.setFloat("_EmissionMultiplayer", 0.0f);
  } else {
    emission = 0;
  }
  return true;
}

Routine TransparentCloseObstacles::restore(Handle<GameObject> object, std::vector<Former> formers, float emission) {
  for (float wait = kRestoreSeconds; wait > 0;) {
    co_await WaitForSeconds{wait};
    const Faded* f = object ? faded(*object) : nullptr;
    wait = f ? f->lastOnLine + kRestoreSeconds - Time::time() : 0;
  }
  std::erase_if(faded_, [&object](const Faded& f) { return !f.object || f.object == object; });
  GameObject* o = object.get();
  if (!o || o->layer() == kKeepOpaqueLayer) co_return;
  // Solid again and no longer the current one: should the line meet it later, it fades again.
  if (lastTransformHit == object) lastTransformHit = {};
  for (const Former& f : formers) {
    Renderer* r = f.renderer.get();
    if (!r) continue;
    Material& m = r->material();
    m.setShader(f.shader);
    Color c = m.color();
    c.a = f.alpha;
    m.setColor(c);
    if (f.shader == normalShader) m.setFloat("_EmissionMultiplayer", emission);
  }
}

void TransparentCloseObstacles::ResetShader() {
  invoke("ResetShaderInternal", kRestoreSeconds, &TransparentCloseObstacles::ResetShaderInternal);
}

void TransparentCloseObstacles::ResetShaderInternal() { lastTransformHit = {}; }

}  // namespace marevo
