// Layout of an interface element: anchors in the parent's rectangle, pivot, anchored position and
// size delta. It drives the object's transform, so the transform's position is canvas coordinates.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiRect.h"

namespace marevo {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Selectable;

// Canvas coordinates are reference-canvas pixels (1080 x 1920), bottom-left origin, y up, the same
// as touches. An element with no RectTransform above it lays out in the whole reference canvas.
// The anchored position is kept in step with the transform's local position both ways: moving the
// transform (a tween, a reparent that keeps the world position) moves the anchored position.
// Hit tests go through the transform, so the element's scale and rotation count.
// An element has at most one of each interface part (canvas, canvas group, graphic, control); the
// parts register here as they wake, so the interface system finds them without type lookups.
class RectTransform : public Behaviour<RectTransform> {
 public:
  // The element's RectTransform, added if it has none (one per object).
  static RectTransform& ensure(GameObject& object);

  const Vec2& anchorMin() const { return anchorMin_; }
  const Vec2& anchorMax() const { return anchorMax_; }
  void setAnchorMin(const Vec2& v) { setAnchors(v, anchorMax_); }
  void setAnchorMax(const Vec2& v) { setAnchors(anchorMin_, v); }
  void setAnchors(const Vec2& min, const Vec2& max);
  const Vec2& pivot() const { return pivot_; }
  void setPivot(const Vec2& v);
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(const Vec2& v);
  const Vec2& sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(const Vec2& v);
  // Anchors (0,0)-(1,1) with no offset: fills the parent.
  void stretch();

  // Size of the rectangle in the element's own units (before scale).
  Vec2 size() const;
  // Sets the size delta so that the rectangle gets this size.
  void setSize(const Vec2& size);
  // The rectangle relative to the pivot, in the element's own units.
  UiRect localRect() const;
  // Bounds of the rectangle in canvas coordinates.
  UiRect canvasRect();
  Vec2 canvasToLocal(const Vec2& canvasPoint);
  bool containsCanvasPoint(const Vec2& canvasPoint);

  // Writes the layout into the transform (adopting any move made through the transform first).
  // Setters do it at once; the interface system does it every frame for parents that changed.
  void syncTransform();
  // syncTransform() for the parents above, then this one.
  void syncChain();
  // The same, given the parent's local rectangle (the interface system's layout pass walks down).
  void syncTransform(const UiRect& parentRect);
  UiRect localRectIn(const UiRect& parentRect) const;
  // Reads with the chain already in step (the interface system's hit tests, after its layout pass).
  UiRect canvasRectSynced() const;
  bool containsSynced(const Vec2& canvasPoint) const;

  // ---- the object's interface parts ----
  void awake() override;
  // Called by the parts when they wake; a second part of a kind is refused with a log line.
  void attachPart(Component& part);
  Canvas* canvas() const;
  CanvasGroup* group() const;
  Graphic* graphic() const;
  Selectable* control() const;

  // The rectangle of a parent that has no RectTransform: the whole reference canvas.
  static UiRect referenceRect();

 private:
  UiRect parentRect() const;
  Vec2 sizeIn(const UiRect& parentRect) const;
  Vec2 referencePointIn(const UiRect& parentRect) const;
  Vec2 anchoredPositionIn(const UiRect& parentRect) const;
  void syncTree();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  Vec2 lastLocal_{0, 0};  // the local position last written, to notice moves made through the transform
  bool synced_ = false;
  Handle<Canvas> canvas_;
  Handle<CanvasGroup> group_;
  Handle<Graphic> graphic_;
  Handle<Selectable> control_;
};

}  // namespace marevo
