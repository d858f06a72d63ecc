// A camera pose without a camera: it follows a target at an offset and looks at another, with
// damping, and carries a lens field of view. The CameraBrain on the real camera shows the
// highest-priority live virtual camera (ties: the one activated last).
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

struct CameraPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60.0f;
};

class VirtualCamera : public Behaviour<VirtualCamera> {
 public:
  VirtualCamera() = default;
  // A copy takes the settings; its activation order is its own.
  VirtualCamera(const VirtualCamera& other);

  int priority() const { return priority_; }
  void setPriority(int p) { priority_ = p; }
  // Makes this the most recently activated, winning ties of priority.
  void prioritize();
  std::uint64_t activationOrder() const { return activation_; }

  GameObject* follow() const { return follow_.get(); }
  void setFollow(GameObject* target) { follow_ = target; }
  GameObject* lookAt() const { return lookAt_.get(); }
  void setLookAt(GameObject* target) { lookAt_ = target; }
  // Where the camera sits relative to the follow target: in world axes, or the target's own.
  const Vec3& followOffset() const { return followOffset_; }
  void setFollowOffset(const Vec3& offset) { followOffset_ = offset; }
  bool offsetInTargetSpace() const { return offsetInTargetSpace_; }
  void setOffsetInTargetSpace(bool v) { offsetInTargetSpace_ = v; }
  // Seconds to close most (63 %) of the gap to the goal; 0 is rigid.
  float positionDamping() const { return positionDamping_; }
  float rotationDamping() const { return rotationDamping_; }
  void setDamping(float position, float rotation);
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);  // in (0, 180)
  // Blend used when this camera takes over; < 0 uses the brain's default.
  float blendInTime() const { return blendIn_; }
  void setBlendInTime(float seconds) { blendIn_ = seconds; }
  // Blend used when another camera takes over from this one; < 0 leaves it to the incoming one.
  // 0 cuts away (a view that shows something other than the player's own).
  float blendOutTime() const { return blendOut_; }
  // A goal that jumps farther than this in one update (its target put back at the start) is cut
  // to instead of chased; 0 always chases.
  float cutDistance() const { return cutDistance_; }
  void setCutDistance(float units) { cutDistance_ = units; }
  void setBlendOutTime(float seconds) { blendOut_ = seconds; }

  // Enabled on an active object.
  bool isLive() const { return isActiveAndEnabled(); }
  // The pose computed by the last update (its own transform's until then).
  CameraPose pose() const;
  // Where it would be with no damping, right now.
  CameraPose goal() const;
  // Moves the pose towards the goal; the brain calls it for the camera it shows.
  void updatePose(float dt);
  // Jumps to the goal, forgetting the damping in progress.
  void snapToGoal();

  void onEnable() override;
  void onDisable() override;

 private:
  int priority_ = 10;
  Handle<GameObject> follow_;
  Handle<GameObject> lookAt_;
  Vec3 followOffset_{0, 0, -10};
  bool offsetInTargetSpace_ = false;
  float positionDamping_ = 0;
  float rotationDamping_ = 0;
  float fieldOfView_ = 60.0f;
  float blendIn_ = -1;
  float blendOut_ = -1;
  float cutDistance_ = 0;
  std::uint64_t activation_ = 0;
  CameraPose pose_;
  bool hasPose_ = false;
  RenderRegistry::Entry entry_;
};

}  // namespace marevo
