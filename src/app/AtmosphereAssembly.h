// The stage atmosphere of the game scene: the water material the tunnel is drawn with, the drawn
// far-plane blocker that rides ahead of the fish, the fixed curvature, the water caustics and the
// sun's flash with the storm clip that drives it.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class ArtLibrary;
class GameManager;
class GameObject;
struct LightningCycle;

struct AtmosphereAssembly {
  // How far ahead of the fish the blocker stands: just inside the camera's far clip, where the fog
  // has already swallowed the tunnel.
  static constexpr float kBlockerAhead = 80.0f;

  static void build(Scene& scene, GameManager& gm, GameObject& fish, const ArtLibrary& art,
                    const LightningCycle& lightning);
};

}  // namespace marevo
