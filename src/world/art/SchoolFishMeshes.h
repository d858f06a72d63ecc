// Small schooling fish for the scenery: a handful of species, each a very low-poly body (about 40
// triangles) with a tail and a dorsal fin, and a school model that packs several of them together.
// Built for count, not close-ups: the run draws over a hundred of them at once.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "world/art/MeshBuilder.h"

namespace marevo {

class SchoolFishMeshes {
 public:
  struct Species {
    std::string_view name;
    Color back, belly, fin;
    float length = 0.3f;     // nose to tail tip
    float height = 0.22f;    // half-height per unit of length
    float width = 0.09f;     // half-width per unit of length
    int stripes = 0;         // light bands across the body
    int schoolSize = 7;      // fish per school
  };

  static const std::vector<Species>& species();
  // Near: about 56 triangles; far: about 20 (no caps or fin, a four-sided body), for fish past the
  // distance where the difference no longer shows.
  enum class Detail { Near, Far };
  // Faces +z, origin mid-length, with the swim channel the world shader bends.
  static MeshBuilder fish(const Species& s, Detail detail = Detail::Near);
  // Where each member of a school of n swims relative to the school's centre (deterministic).
  static std::vector<Vec3> schoolOffsets(int n, int seed, float spacing);
};

}  // namespace marevo
