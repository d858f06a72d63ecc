// Keeps a collider on the pose a swimming mesh shows: UpdateCollider() bakes the mesh as the swim
// wave bends it right now into a mesh of its own and fits the box collider to it. It bakes again
// whenever the pose has moved on by an eighth of a stroke, not every frame.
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

  static constexpr float kPoseStep = 0.125f;  // of a swim cycle

  void UpdateCollider();
  // Takes the renderer and collider of its own object when none are set.
  void start() override;
  void lateUpdate() override;
  // The last pose baked.
  const std::shared_ptr<Mesh>& baked() const { return baked_; }

  // The renderer's mesh bent by its swim wave at its current phase (as the world shader bends it).
  static std::shared_ptr<Mesh> bake(const AnimatedMeshRenderer& renderer);

 private:
  std::shared_ptr<Mesh> baked_;
  float bakedPhase_ = 0;
};

}  // namespace marevo
