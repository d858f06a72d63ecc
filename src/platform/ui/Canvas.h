// Root of a tree of interface elements laid out in the 1080 x 1920 reference canvas; its sort order
// puts whole canvases above or below each other.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

// A canvas with no canvas above it fills the reference canvas. A canvas inside another one belongs
// to it, unless it overrides sorting: then it is drawn and hit by its own sort order. Disabling a
// canvas hides its elements and stops their clicks.
class Canvas : public Behaviour<Canvas> {
 public:
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool value) { overrideSorting_ = value; }
  // A batch of its own: a root canvas or one that overrides sorting.
  bool sortsOnItsOwn() const { return overrideSorting_ || isRootCanvas(); }
  bool isRootCanvas() const;

  static Vec2 referenceResolution();
  // Window pixels per canvas pixel (the canvas fits the window, centred).
  static float scaleFactor();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  int sortOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace marevo
