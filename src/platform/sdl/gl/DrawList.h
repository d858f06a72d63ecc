// One camera's draws for a frame, with no GL: the live renderers that pass the layer mask and the
// (bend-aware) frustum, grouped so that renderers sharing a mesh and a material are one instanced
// batch. Opaque batches come first, near to far by their nearest instance; see-through ones
// follow, back to front.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/gl/WorldBend.h"

namespace marevo {

class Camera;
class Material;
class Mesh;
class RenderRegistry;

struct InstanceData {
  Mat4 model{1.0f};
  Vec4 swim{0, 0, 0, 0};  // phase, amplitude; zero amplitude for a still mesh
};

struct DrawBatch {
  std::shared_ptr<const Mesh> mesh;
  const Material* material = nullptr;
  bool transparent = false;
  bool swims = false;
  bool receivesCaustics = true;
  int firstInstance = 0;
  int instanceCount = 0;
};

class DrawList {
 public:
  // A material is see-through when its shader name says "Transparent" or "Fade", or when its
  // main colour's alpha is below 1.
  static bool isTransparent(const Material& m);
  // Shaders named "Unlit..." skip the light (the far-plane blocker, glowing pickups).
  static bool isLit(const Material& m);

  void build(const RenderRegistry& registry, const Camera& camera, const WorldBend& bend);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }
  int culled() const { return culled_; }
  int triangles() const { return triangles_; }

 private:
  struct Item {
    const Mesh* mesh = nullptr;
    const std::shared_ptr<const Mesh>* ref = nullptr;
    const Material* material = nullptr;
    bool transparent = false;
    bool swims = false;
    bool caustics = true;
    float depth = 0;
    InstanceData data;
  };
  std::vector<Item> items_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<float> nearest_;  // each instance's depth from the camera
  int culled_ = 0;
  int triangles_ = 0;
};

}  // namespace marevo
