// The developer scene of the two self-contained flocks, far behind the run's start: the App's
// fifty entities in their box, a boid group chasing a wandering goal, a camera on them and the
// sliders that tune the entities' weights. Built only in developer mode (see FlockLab).
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class ArtLibrary;
class Camera;

struct FlockLabAssembly {
  static constexpr float kLabZ = -400.0f;
  static void build(Scene& scene, const ArtLibrary& art, Camera& gameCamera);
};

}  // namespace marevo
