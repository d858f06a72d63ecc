// Projection in the camera's own +z-forward space; the GL backend uses the same matrices, so what
// the game computes (touch points, visibility) matches what is drawn.
#include "platform/render/Camera.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Converts points between world, viewport and pixels for a perspective camera, and picks the main
// camera from those in the registry. Screen conversions go through the viewport ones, which use
// the pose, field of view and aspect current at the call. Setters refuse bad values with a warning
// and keep the old ones, so the matrices can divide by them. Enabling and disabling enter and
// leave the registry.
Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : RenderRegistry::current().cameras())
    if (c->gameObject().compareTag("MainCamera") && (!best || c->depth() > best->depth())) best = c;
  return best;
}

void Camera::setFieldOfView(float degrees) {
  // The finite test is needed because NaN would pass both comparisons.
  if (!std::isfinite(degrees) || degrees <= 0 || degrees >= 180) {
    spdlog::warn("[render] field of view must be between 0 and 180 degrees (got {}); kept {}", degrees, fieldOfView_);
    return;
  }
  fieldOfView_ = degrees;
}

// Both planes are checked as a pair, so moving near and far one at a time must keep near below far
// at each step: from 0.3 and 1000, going to 2000 and 5000 needs far first.
void Camera::setClipPlanes(float nearPlane, float farPlane) {
  if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || nearPlane <= 0 || farPlane <= nearPlane) {
    spdlog::warn("[render] clip planes need 0 < near < far (got {} and {}); kept {} and {}", nearPlane, farPlane, near_,
                 far_);
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

void Camera::setPixelSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    spdlog::warn("[render] camera pixel size must be positive (got {} x {}); kept {} x {}", width, height, pixelWidth_,
                 pixelHeight_);
    return;
  }
  pixelWidth_ = width;
  pixelHeight_ = height;
}

float Camera::aspect() const {
  // An override of 0 means none is set. The casts avoid integer division, which would turn 1080 /
  // 1920 into 0 instead of 0.5625.
  return aspectOverride_ > 0 ? aspectOverride_ : static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

void Camera::setAspect(float aspect) {
  if (!std::isfinite(aspect) || aspect <= 0) {
    spdlog::warn("[render] camera aspect must be above 0 (got {}); kept {}", aspect, this->aspect());
    return;
  }
  aspectOverride_ = aspect;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Built from position and rotation alone, so z in camera space stays in world units.
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
  // The returned z is camera-space distance, not clip depth, because viewportToWorldPoint() needs
  // it to undo the projection.
  const float depth = (worldToCameraMatrix() * Vec4(world, 1.0f)).z;
  // A point in the camera's own plane has w near 0 and no projection; it gets the view centre
  // rather than a division by zero.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, depth};
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, depth};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  const float depth = v.z;
  // At 90 degrees and aspect 1, viewport (1, 0.5, 10) gives local (10, 0, 10): the half-width of
  // the view equals the depth.
  const Vec3 local{(v.x * 2 - 1) * tanHalf * aspect() * depth, (v.y * 2 - 1) * tanHalf * depth, depth};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec3 v = worldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
  return viewportToWorldPoint({s.x / static_cast<float>(pixelWidth_), s.y / static_cast<float>(pixelHeight_), s.z});
}

void Camera::onEnable() { RenderRegistry::of(gameObject().scene()->engine()).enter(*this, entry_); }

void Camera::onDisable() { RenderRegistry::leave(entry_); }

}  // namespace marevo
