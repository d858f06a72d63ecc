// Projects a material along its object's forward onto what lies below it (the water caustics):
// an orthographic box of a size, and frames of an animated texture shown one at a time through
// the material's texture property ("_ShadowTex").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

class Projector : public Behaviour<Projector> {
 public:
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material);
  // Half the height of the projected box; width is size x aspect.
  float size() const { return size_; }
  void setSize(float size);  // above 0
  float aspect() const { return aspect_; }
  void setAspect(float aspect);  // above 0
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void setClipPlanes(float nearPlane, float farPlane);  // 0 <= near < far

  // The texture names of the animation, in order.
  const std::vector<std::string>& frames() const { return frames_; }
  void setFrames(std::vector<std::string> frames);
  const std::string& textureProperty() const { return textureProperty_; }
  void setTextureProperty(std::string name) { textureProperty_ = std::move(name); }
  int frameIndex() const { return frameIndex_; }
  // Shows a frame: the material's texture property takes its name.
  void setFrame(int index);
  // The next frame, wrapping after the last.
  void nextFrame();
  // Frames per second of game time when the projector animates itself; 0 leaves it to the caller.
  float framesPerSecond() const { return framesPerSecond_; }
  void setFramesPerSecond(float fps);  // 0 or more

  void onEnable() override;
  void update() override;
  void onDisable() override;

 private:
  void show();

  std::shared_ptr<Material> material_;
  float size_ = 10.0f;
  float aspect_ = 1.0f;
  float near_ = 0.1f;
  float far_ = 100.0f;
  std::vector<std::string> frames_;
  std::string textureProperty_ = "_ShadowTex";
  int frameIndex_ = 0;
  float framesPerSecond_ = 0;
  float frameClock_ = 0;
  RenderRegistry::Entry entry_;
};

}  // namespace marevo
