// Draws the engine's rendering model with OpenGL 3.3 each frame: cameras by depth, the world
// shader (bend, directional light, ambient, fog, water tint, emission, caustics), instanced
// batches, the far-plane blocker, see-through materials, particles, trails and the post effects
// of the quality level. Needs a current GL context; without one it draws nothing and says so.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/gl/DrawList.h"
#include "platform/sdl/gl/GlMeshCache.h"
#include "platform/sdl/gl/GlPostChain.h"
#include "platform/sdl/gl/GlProgram.h"
#include "platform/sdl/gl/GlTextureCache.h"
#include "platform/sdl/gl/RenderScale.h"
#include "platform/sdl/gl/TrailRibbon.h"

namespace marevo {

class Camera;
class Engine;
class SdlBackend;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int batches = 0;
  int instances = 0;
  int triangles = 0;
  int culled = 0;
  int particles = 0;
  int trailVertices = 0;
  int meshUploads = 0;  // since start: a mesh is uploaded once per version
  int targetAllocations = 0;  // since start: the offscreen targets are made once per size and level
  bool antiAliased = false;  // the frame's edges smoothed
  bool bloom = false;
  bool contrastStretch = false;
  float renderScale = 1;  // share of the window's width and height the 3D view was drawn at
  int renderWidth = 0, renderHeight = 0;
};

class GlRenderer {
 public:
  explicit GlRenderer(Engine& engine);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the shaders in the current context; false (logged) when they cannot be built.
  bool init();
  bool ready() const { return ready_; }
  // Makes this the backend's per-frame draw (init() first, with the backend's context current).
  void attachTo(SdlBackend& backend);
  // One frame into the window framebuffer of width x height pixels; leaves depth test, culling
  // and blending off for whatever draws over it.
  void draw(int width, int height);

  // While fog is on, a plane at each camera's far clip in the fog colour hides what lies beyond.
  bool farPlaneBlocker() const { return farPlaneBlocker_; }
  void setFarPlaneBlocker(bool on) { farPlaneBlocker_ = on; }
  // Pictures the game makes itself, found by the names its materials use ("_MainTex").
  GlTextureCache& textures() { return textures_; }
  const RenderStats& stats() const { return stats_; }
  // Lowers the 3D view's scale when frames run long; off for pictures that must not depend on
  // the machine's speed.
  void setAdaptiveScale(bool on) {
    adaptive_ = on;
    if (!on) scale_.reset();
  }
  // The time the last frame took to make, swap excluded (SdlBackend::setFrameWorked).
  void frameWorked(double seconds) {
    if (adaptive_) scale_.frameTook(seconds);
  }
  // Bytes held by the GPU side: meshes, textures and render targets.
  std::size_t meshBytes() const { return meshes_.bytes(); }
  std::size_t textureBytes() const { return textures_.bytes(); }
  std::size_t targetBytes() const { return post_.bytes(); }

  // The window framebuffer's pixels, RGBA rows from the bottom.
  static std::vector<std::uint8_t> readPixels(int width, int height);

 private:
  // What a batch needs of the world's shader; each combination is its own program.
  struct WorldVariant {
    int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    bool lit = true;
    bool textured = false;
    bool caustics = false;
    int index() const;
  };
  static constexpr int kWorldVariants = 32;
  // A camera pass's light, caustics and fog mode, shared by every world program (the camera's own
  // values come from the pass's camera).
  struct WorldUniforms {
    Mat4 projector{1.0f};
    Vec3 toLight{0, 1, 0}, lightColor{0}, ambient{0}, projDir{0, 0, 1}, causticColor{0};
    Vec4 projBox{0};
    int fogMode = 0;
  };
  // Built on first use; nullptr (logged once) when it does not build.
  GlProgram* worldProgram(const WorldVariant& v);
  // Binds the variant with this camera pass's values set.
  GlProgram* useWorld(const WorldVariant& v);
  void drawCamera(Camera& camera, bool first, int width, int height, int targetWidth, int targetHeight);
  void setFrameUniforms(GlProgram& p, const Camera& camera);
  void drawBatches(bool transparent, bool caustics);
  void drawBlocker(const Camera& camera);
  void drawParticles(const Camera& camera);
  void drawTrails(const Camera& camera);
  PostEffects effectsFor(const Camera& camera) const;

  Engine& engine_;
  bool ready_ = false;
  bool farPlaneBlocker_ = true;
  bool reportedGlError_ = false;
  std::uint64_t frame_ = 0;
  std::array<std::unique_ptr<GlProgram>, kWorldVariants> worlds_;
  std::array<std::uint64_t, kWorldVariants> worldPass_{};  // the camera pass each has values for
  std::uint64_t pass_ = 0;
  WorldUniforms worldUniforms_;
  const Camera* passCamera_ = nullptr;
  GlProgram blocker_;
  GlProgram particles_;
  GlProgram trails_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlPostChain post_;
  DrawList drawList_;
  WorldBend bend_;
  unsigned instanceVbo_ = 0;
  unsigned quadVao_ = 0, quadVbo_ = 0, particleVbo_ = 0;
  unsigned trailVao_ = 0, trailVbo_ = 0;
  unsigned emptyVao_ = 0;
  std::vector<float> particleData_;
  std::vector<RibbonVertex> ribbon_;
  std::vector<int> ribbonCounts_;
  RenderStats stats_;
  RenderScale scale_;
  bool adaptive_ = false;
};

}  // namespace marevo
