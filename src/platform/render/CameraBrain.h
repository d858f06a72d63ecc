// Sits on the real camera and shows the best live virtual camera: highest priority, ties to the one
// activated last. A change of camera cuts or blends (ease in-out) over the new camera's blend time
// or the default; the pose and field of view are applied in the late update.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/VirtualCamera.h"

namespace marevo {

class CameraBrain : public Behaviour<CameraBrain> {
 public:
  CameraBrain() = default;
  // A copy takes the settings and starts showing nothing.
  CameraBrain(const CameraBrain& other)
      : Behaviour(other), defaultBlend_(other.defaultBlend_), ignoreTimeScale_(other.ignoreTimeScale_) {}

  // Seconds; 0 cuts.
  float defaultBlend() const { return defaultBlend_; }
  void setDefaultBlend(float seconds);
  // Blends and damping run on real time when set, so they go on at time scale 0.
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  void setIgnoreTimeScale(bool v) { ignoreTimeScale_ = v; }

  VirtualCamera* activeCamera() const { return active_.get(); }
  bool isBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
  // 0 at the start of a blend, 1 when done (and when not blending).
  float blendProgress() const;
  // The pose applied by the last late update.
  const CameraPose& output() const { return output_; }

  // The camera the brain would show now, from the live virtual cameras.
  VirtualCamera* pickCamera() const;
  // Picks, advances and applies; the late update calls it.
  void step(float dt);

  void lateUpdate() override;

 private:
  void apply(const CameraPose& pose);
  CameraPose currentPose() const;

  float defaultBlend_ = 2.0f;
  bool ignoreTimeScale_ = false;
  Handle<VirtualCamera> active_;
  bool hasShown_ = false;
  CameraPose from_;
  CameraPose output_;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
};

}  // namespace marevo
