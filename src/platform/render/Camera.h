// A perspective camera looking along its object's forward (+z): background colour, vertical field
// of view, clip planes, aspect and depth order, with world/screen conversions and its view frustum.
// Screen points are in pixels from the bottom-left; their z is the distance in front of the camera.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

class Camera : public Behaviour<Camera> {
 public:
  // The live camera tagged "MainCamera" (the deepest one if several), or nullptr.
  static Camera* main();

  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
  // Vertical, in degrees, in (0, 180).
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  // Both at once; near above 0 and far beyond near.
  void setClipPlanes(float nearPlane, float farPlane);
  void setNearClipPlane(float d) { setClipPlanes(d, far_); }
  void setFarClipPlane(float d) { setClipPlanes(near_, d); }
  // Drawn in increasing depth order.
  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }
  // Layers drawn (bit n for layer n).
  std::uint32_t cullingMask() const { return cullingMask_; }
  void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

  // The target's size in pixels; the window backend keeps it current. Portrait 1080 x 1920 until then.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  void setPixelSize(int width, int height);
  // Width over height: the pixel size's, unless set explicitly.
  float aspect() const;
  void setAspect(float aspect);
  void resetAspect() { aspectOverride_ = 0; }

  // World to the camera's own space (x right, y up, z forward); scale of the object is ignored.
  Mat4 worldToCameraMatrix() const;
  // Camera space to clip space with -w <= x, y, z <= w (z = -w at the near plane).
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vec3 worldToScreenPoint(const Vec3& world) const;
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  // As the screen versions, with x and y in 0-1 of the view.
  Vec3 worldToViewportPoint(const Vec3& world) const;
  Vec3 viewportToWorldPoint(const Vec3& viewport) const;

  Frustum frustum() const { return Frustum::fromViewProjection(viewProjectionMatrix()); }
  bool isVisible(const Bounds& box) const { return frustum().intersects(box); }
  bool isVisible(const Vec3& center, float radius) const { return frustum().intersectsSphere(center, radius); }

  void onEnable() override;
  void onDisable() override;

 private:
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0;
  std::uint32_t cullingMask_ = 0xffffffffu;
  int pixelWidth_ = 1080;
  int pixelHeight_ = 1920;
  float aspectOverride_ = 0;  // 0: from the pixel size
  RenderRegistry::Entry entry_;
};

}  // namespace marevo
