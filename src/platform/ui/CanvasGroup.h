// Settings shared by a subtree of the interface: alpha multiplier, interactable, blocks raycasts.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

// Groups nest: alphas multiply, and a group that is not interactable (or does not block raycasts)
// makes everything below it so. A disabled group has no effect.
class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  float alpha() const { return alpha_; }
  // Clamped to [0, 1].
  void setAlpha(float value);
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  // When false, the subtree's graphics are not hit: presses go to whatever lies beneath.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  void awake() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace marevo
