#include "world/tiles/TubeCheck.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "world/player/PlayerRunLink.h"
#include "world/tiles/SplashPooling.h"

namespace marevo {

// After the frame's moves, so the fish has been put back inside the tube.
void TubeCheck::lateUpdate() {
  ray = {transform().position(), transform().forward()};
  // The nearest thing the ray meets other than the fish's own body (the ray starts inside it).
  bool found = false;
  for (const RaycastHit& h : Physics::raycastAll(ray.origin, ray.direction, kRayLength)) {
    if (!h.collider || &h.collider->gameObject() == &gameObject()) continue;
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  }
  if (!found || hit.collider->gameObject().name() != "splashTube") return;
  SplashPooling* pool = SplashPooling::splashPooling.get();
  ParticleEffect* splash = pool ? pool->GetSplash() : nullptr;
  if (!splash) return;
  Transform& t = splash->transform();
  t.setPosition(hit.point);
  t.setRotation(math::lookRotation(hit.normal));
  if (Transform* tube = PlayerRunLink::tube()) {
    // Facing out of the tunnel: turn it round and step it back inside.
    if (glm::dot(tube->position() - t.position(), t.forward()) <= -0.1f) {
      t.setRotation(math::lookRotation(-t.forward()));
      t.setPosition(t.position() + t.forward() * 0.17f);
    }
  }
  t.setPosition(t.position() + t.forward() * 0.1f);
  splash->play();
  ++splashes;
}

bool TubeCheck::IsTargetVisible(const Camera& camera, const GameObject& object) {
  return camera.frustum().contains(object.transform().position());
}

}  // namespace marevo
