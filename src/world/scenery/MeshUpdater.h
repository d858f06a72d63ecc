// Keeps a collider on the pose a swimming mesh shows: UpdateCollider() bakes the mesh as the swim
// wave bends it right now into a mesh of its own and fits the box collider to it.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Mesh.h"

namespace marevo {

class AnimatedMeshRenderer;
class BoxCollider;

class MeshUpdater : public Behaviour<MeshUpdater> {
 public:
  Handle<AnimatedMeshRenderer> meshRenderer;
  Handle<BoxCollider> collider;

  void UpdateCollider();
  // The last pose baked.
  const std::shared_ptr<Mesh>& baked() const { return baked_; }

  // The renderer's mesh bent by its swim wave at its current phase (as the world shader bends it).
  static std::shared_ptr<Mesh> bake(const AnimatedMeshRenderer& renderer);

 private:
  std::shared_ptr<Mesh> baked_;
};

}  // namespace marevo
