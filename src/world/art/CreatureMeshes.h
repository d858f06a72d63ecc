// The creatures of the hazards: sharks and the shark boss, the octopus and its ink, the
// pufferfish (normal and puffed up), penguins and jellyfish. Swimmers face +z and carry the swim
// channel described in FishBuilder.h.
#pragma once

#include "world/art/MeshBuilder.h"

namespace marevo {

class CreatureMeshes {
 public:
  static MeshBuilder shark();
  static MeshBuilder sharkBoss();
  static MeshBuilder octopus();
  // A puff of dark blobs; the ink particles use it as their shape.
  static MeshBuilder inkCloud(int seed);
  static MeshBuilder pufferfish();
  static MeshBuilder pufferfishInflated();
  static MeshBuilder penguin();
  static MeshBuilder jellyfish(const Color& c);
};

}  // namespace marevo
