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

void TransparentCloseObstacles::update() {
  PlayerController* pc = PlayerController::playerController.get();
  GameObject* fish = target ? target.get() : (pc ? &pc->gameObject() : nullptr);
  if (!fish) return;
  // Triggers (coins, section ends) are not surfaces; they never hide the fish.
  if (!Physics::linecast(transform().position(), fish->transform().position(), hit, layers::all,
                         QueryTriggers::Ignore))
    return;
  if (!hit.collider) return;
  GameObject& o = hit.collider->gameObject();
  if (&o == lastTransformHit.get() || (pc && pc->died)) return;
  makeSeeThrough(o);
}

void TransparentCloseObstacles::makeSeeThrough(GameObject& o) {
  if (o.layer() == kKeepOpaqueLayer || o.name().find("Ship") != std::string::npos) return;
  // A swimming mesh first, then a still one: an object may carry both.
  for (Renderer* r : {static_cast<Renderer*>(o.getComponent<AnimatedMeshRenderer>()),
                      static_cast<Renderer*>(o.getComponent<MeshRenderer>())}) {
    if (!r || !r->sharedMaterial()) continue;
    std::vector<Former> formers;
    float emission = 0;
    if (swap(o, *r, formers, emission)) startRoutine(restore(Handle<GameObject>(o), std::move(formers), emission));
  }
}

bool TransparentCloseObstacles::swap(GameObject& o, Renderer& r, std::vector<Former>& formers, float& emission) {
  lastTransformHit = o;
  // Its own copy of the material, so the rock next to it stays as it is.
  Material& m = r.material();
  const std::string former = m.shader();
  if (former == transparentShader) return false;  // still see-through from an earlier hit
  formers.push_back({Handle<Renderer>(r), former});
  m.setShader(transparentShader);
  if (former == normalShader) {
    Color c = m.color();
    c.a = static_cast<float>(kSeeThroughAlpha) / 255.0f;
    m.setColor(c);
    emission = m.hasFloat("_EmissionMultiplayer") ? m.getFloat("_EmissionMultiplayer") : 0.0f;
    m.setFloat("_EmissionMultiplayer", 0.0f);
  } else {
    emission = 0;
  }
  return true;
}

Routine TransparentCloseObstacles::restore(Handle<GameObject> object, std::vector<Former> formers, float emission) {
  co_await WaitForSeconds{kRestoreSeconds};
  GameObject* o = object.get();
  if (!o || o->layer() == kKeepOpaqueLayer) co_return;
  for (const Former& f : formers) {
    Renderer* r = f.renderer.get();
    if (!r) continue;
    Material& m = r->material();
    m.setShader(f.shader);
    if (f.shader == normalShader) {
      Color c = m.color();
      c.a = 1.0f;
      m.setColor(c);
      m.setFloat("_EmissionMultiplayer", emission);
    }
  }
}

void TransparentCloseObstacles::ResetShader() {
  invoke("ResetShaderInternal", kRestoreSeconds, &TransparentCloseObstacles::ResetShaderInternal);
}

void TransparentCloseObstacles::ResetShaderInternal() { lastTransformHit = {}; }

}  // namespace marevo
