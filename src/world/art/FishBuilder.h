// Parametric fish: one model per skin look (shape, pattern, colours, length), built from a table of
// body shapes. The fish faces +z, its origin in the middle of its length.
//
// Swim wave: every vertex carries uv = (u, w): u is the distance along the fish from the nose
// (0) to the tail tip (1), w the swim weight (0 on the head, rising to 1 at the tail tip). The fish
// shader bends a vertex sideways by
//   x += amplitude * w * sin(2 pi (phase - 0.8 u))
// with the phase and amplitude of the AnimatedMeshRenderer, so the wave runs from head to tail.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"
#include "store/Catalogue.h"
#include "world/art/MeshBuilder.h"

namespace marevo {

class FishBuilder {
 public:
  enum class Tail { Fork, Round, Crescent, Whip };
  enum class Special { None, Ray, Turtle, Seahorse };
  struct Shape {
    std::string_view name;
    float height = 0.2f, width = 0.12f;  // half-sizes at the thickest point, per unit of length
    float peak = 0.4f;                   // where along the body it is thickest (0 nose, 1 stem)
    float nose = 0.2f, stem = 0.15f;     // radius at the nose and at the tail stem, relative
    float bodyFraction = 0.75f;          // the rest of the length is the tail fin
    Tail tail = Tail::Fork;
    float tailSize = 0.2f, fork = 0.5f;
    float dorsal = 0.1f, dorsalLength = 0.35f, anal = 0.06f, pectoral = 0.1f;
    float eye = 0.05f;
    bool eyesOnTop = false;
    int spikes = 0;
    float swim = 1.0f;  // scales the swim weight
    Special special = Special::None;
  };

  // Full for the player and the store; Low (about a third of the triangles) for schools of fish.
  enum class Detail { Full, Low };

  // The shape of that name; an unknown name logs and gives "round".
  static const Shape& shape(std::string_view name);
  static MeshBuilder geometry(const FishLook& look, int seed, Detail detail = Detail::Full);
  static std::shared_ptr<Mesh> build(const FishLook& look, int seed, std::string name, Detail detail = Detail::Full);
  // Puffed up: a ball of spikes, for the pufferfish hazard.
  static MeshBuilder inflated(const FishLook& look, int seed);
  // Writes the (u, w) swim channel from the vertex positions.
  static void writeSwimChannel(MeshBuilder& b, float swim);
};

}  // namespace marevo
