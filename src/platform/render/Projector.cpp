// Frame stepping writes the frame's texture name into the material, which the renderer draws.
#include "platform/render/Projector.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Steps through a list of texture names and pushes the chosen one into the material, either on
// request or from a clock fed by game time. Changes of material, frame list or frame index all go
// through show(), so material and frames can be set in either order. Numeric setters keep the old
// value when given one out of range. Enabling and disabling only enter and leave the render
// registry; the frame and its clock carry on from where they were.
void Projector::setMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  show();
}

void Projector::setSize(float size) {
  if (!std::isfinite(size) || size <= 0) {
    spdlog::warn("[render] projector size must be above 0 (got {}); kept {}", size, size_);
    return;
  }
  size_ = size;
}

void Projector::setAspect(float aspect) {
  if (!std::isfinite(aspect) || aspect <= 0) {
    spdlog::warn("[render] projector aspect must be above 0 (got {}); kept {}", aspect, aspect_);
    return;
  }
  aspect_ = aspect;
}

void Projector::setClipPlanes(float nearPlane, float farPlane) {
  if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || nearPlane < 0 || farPlane <= nearPlane) {
    spdlog::warn("[render] projector clip planes need 0 <= near < far (got {} and {}); kept", nearPlane, farPlane);
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

void Projector::setFrames(std::vector<std::string> frames) {
  frames_ = std::move(frames);
  // The index returns to 0 before show() reads the new list, since the old index could lie past
  // its end.
  frameIndex_ = 0;
  frameClock_ = 0;
  show();
}

void Projector::show() {
  if (material_ && !frames_.empty())
    material_->setTexture(textureProperty_, frames_[static_cast<std::size_t>(frameIndex_)]);
}

void Projector::setFrame(int index) {
  if (index < 0 || index >= static_cast<int>(frames_.size())) {
    spdlog::warn("[render] projector has {} frames, no frame {}; kept frame {}", frames_.size(), index, frameIndex_);
    return;
  }
  frameIndex_ = index;
  show();
}

void Projector::nextFrame() {
  // Guards the modulo below against a zero count. With three frames, index 2 goes to (2 + 1) % 3 =
  // 0.
  if (frames_.empty()) return;
  setFrame((frameIndex_ + 1) % static_cast<int>(frames_.size()));
}

void Projector::setFramesPerSecond(float fps) {
  if (!std::isfinite(fps) || fps < 0) {
    spdlog::warn("[render] projector frame rate must be 0 or more (got {}); kept {}", fps, framesPerSecond_);
    return;
  }
  framesPerSecond_ = fps;
}

void Projector::onEnable() { RenderRegistry::of(gameObject().scene()->engine()).enter(*this, entry_); }

void Projector::update() {
  if (framesPerSecond_ <= 0 || frames_.empty()) return;
  frameClock_ += Time::deltaTime();
  const float period = 1.0f / framesPerSecond_;
  // A slow frame may advance several steps: at 10 frames per second the period is 0.1, so a clock
  // at 0.25 steps twice and keeps 0.05.
  while (frameClock_ + 1e-6f >= period) {  // tolerance: frame times do not add up exactly
    frameClock_ -= period;
    nextFrame();
  }
}

void Projector::onDisable() { RenderRegistry::leave(entry_); }

}  // namespace marevo
