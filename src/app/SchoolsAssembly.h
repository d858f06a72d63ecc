// The schools of fish of the game scene: the generator, its three volumes along the run, the fish
// types it fills them with and the bubble streams of each volume.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class ArtLibrary;
class GameObject;

struct SchoolsAssembly {
  // Where the first volume stands along the run, and the gap between volumes.
  static constexpr float kFirstVolumeZ = 20.0f;
  static constexpr float kVolumeGap = 47.34f / 3.0f;

  // Returns the generator's object (the graphics level shows or hides it).
  static GameObject& build(Scene& scene, const ArtLibrary& art);
};

}  // namespace marevo
