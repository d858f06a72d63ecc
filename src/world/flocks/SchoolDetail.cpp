// Distance to the camera that draws the world, checked once a frame per school.
#include "world/flocks/SchoolDetail.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

// Swaps a whole school between its near and far mesh by its distance to the camera; lateUpdate
// decides, and useFar stores the choice in `far` and applies it to the fish.
void SchoolDetail::lateUpdate() {
  const Camera* eye = nullptr;
  // The lowest depth wins among the active cameras; on a tie the first one listed stays.
  for (const Camera* c : RenderRegistry::of(Engine::current()).cameras())
    if (c && c->isActiveAndEnabled() && (!eye || c->depth() < eye->depth())) eye = c;
  if (!eye || !nearMesh || !farMesh) return;
  const float d = glm::distance(eye->transform().position(), transform().position());
  // With the defaults a near school goes far beyond 20 units and a far one returns below 16; in
  // between `far` keeps its value.
  if (!far && d > farFrom + margin) useFar(true);
  if (far && d < farFrom - margin) useFar(false);
}

void SchoolDetail::useFar(bool useFar) {
  far = useFar;
  for (AnimatedMeshRenderer* r : gameObject().getComponentsInChildren<AnimatedMeshRenderer>(true))
    r->setMesh(far ? farMesh : nearMesh);
}

}  // namespace marevo
