// The living scenery of the tunnel's mouth, where the menu stands and every run sets off: a big
// fish cruising across on a curve, kelp swaying with colliders that keep its pose, a rock with
// shells that turn and flip, a starfish that spins until the fish bursts it, the bubbles that rise round the fish as a run begins and, in developer
// mode, a buoy that reloads the scene when the fish swims into it.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class ArtLibrary;
class GameManager;

struct SceneryAssembly {
  static void build(Scene& scene, GameManager& gm, const ArtLibrary& art);
};

}  // namespace marevo
