// Camera choice from the render registry's live virtual cameras; blends start from what the camera
// showed at the moment of the switch, so a switch mid-blend stays smooth.
#include "platform/render/CameraBrain.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

void CameraBrain::setDefaultBlend(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    spdlog::warn("[render] default blend must be 0 or more seconds (got {}); kept {}", seconds, defaultBlend_);
    return;
  }
  defaultBlend_ = seconds;
}

float CameraBrain::blendProgress() const {
  if (blendDuration_ <= 0) return 1.0f;
  return math::clamp01(blendElapsed_ / blendDuration_);
}

VirtualCamera* CameraBrain::pickCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : RenderRegistry::of(gameObject().scene()->engine()).virtualCameras()) {
    if (!best || v->priority() > best->priority() ||
        (v->priority() == best->priority() && v->activationOrder() > best->activationOrder()))
      best = v;
  }
  return best;
}

CameraPose CameraBrain::currentPose() const {
  const Camera* cam = gameObject().getComponent<Camera>();
  return {transform().position(), transform().rotation(), cam ? cam->fieldOfView() : output_.fieldOfView};
}

void CameraBrain::apply(const CameraPose& pose) {
  output_ = pose;
  transform().setPositionAndRotation(pose.position, pose.rotation);
  if (Camera* cam = gameObject().getComponent<Camera>()) cam->setFieldOfView(pose.fieldOfView);
}

void CameraBrain::step(float dt) {
  VirtualCamera* best = pickCamera();
  if (best != active_.get()) {
    if (best) {
      float blend = best->blendInTime() >= 0 ? best->blendInTime() : defaultBlend_;
      if (const VirtualCamera* leaving = active_.get(); leaving && leaving->blendOutTime() >= 0)
        blend = leaving->blendOutTime();
      best->snapToGoal();
      from_ = currentPose();
      blendElapsed_ = 0;
      // The first camera ever shown is cut to; after that blends start from wherever the camera is.
      blendDuration_ = hasShown_ ? blend : 0;
    }
    active_ = best;
  }
  VirtualCamera* cam = active_.get();
  if (!cam) return;  // nothing live: the camera stays where it is
  cam->updatePose(dt);
  CameraPose target = cam->pose();
  if (isBlending()) {
    blendElapsed_ += dt;
    const float t = blendProgress();
    const float s = t * t * (3.0f - 2.0f * t);
    target.position = glm::mix(from_.position, target.position, s);
    target.rotation = glm::normalize(glm::slerp(from_.rotation, target.rotation, s));
    target.fieldOfView = math::lerp(from_.fieldOfView, target.fieldOfView, s);
  }
  apply(target);
  hasShown_ = true;
}

void CameraBrain::lateUpdate() {
  const Engine& e = Engine::current();
  step(ignoreTimeScale_ ? e.unscaledDeltaTime() : e.deltaTime());
}

}  // namespace marevo
