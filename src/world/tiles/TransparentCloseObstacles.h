// Whatever stands between the camera and the fish goes see-through: each frame, once the camera has
// taken its pose, a line from the camera to the fish; each solid it meets (but the one hit last)
// swaps to the see-through shader and comes back 1 s after the line last met it. A wall the fish
// swims along for seconds thus stays see-through the whole time instead of turning solid again in
// front of it. Sits on the play camera after its brain; the first instance registers as
// `transparent`.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/physics/RaycastHit.h"

namespace marevo {

class Renderer;

class TransparentCloseObstacles : public Behaviour<TransparentCloseObstacles> {
 public:
  static inline Handle<TransparentCloseObstacles> transparent;
  // Layer whose objects never go see-through (the run's own markers and effects).
  static constexpr int kKeepOpaqueLayer = 8;
  // Alpha byte of a see-through world obstacle.
  static constexpr int kSeeThroughAlpha = 40;

  // The bent emissive world shader (its alpha and glow are turned down) and the see-through one.
  std::string normalShader = "World";
  std::string transparentShader = "Transparent";
  Handle<GameObject> lastTransformHit;
  RaycastHit hit;
  // What the line aims at; the player fish when empty.
  Handle<GameObject> target;

  void awake() override;
  // After the camera brain's late update (same object, added later): the line starts where the
  // frame will be drawn from.
  void lateUpdate() override;

  // Forgets the last object hit 1 s from now (every death and map end).
  void ResetShader();
  void ResetShaderInternal();

  // Makes the object see-through as a hit would (the line test's second half).
  void makeSeeThrough(GameObject& object);

 private:
  struct Former {
    Handle<Renderer> renderer;
    std::string shader;
    float alpha;
  };
  // An object see-through now, and the game time the line last met it.
  struct Faded {
    Handle<GameObject> object;
    float lastOnLine;
  };
  std::vector<Faded> faded_;
  Faded* faded(const GameObject& object);
  bool swap(GameObject& object, Renderer& renderer, std::vector<Former>& formers, float& emission);
  Routine restore(Handle<GameObject> object, std::vector<Former> formers, float emission);
};

}  // namespace marevo
