// Rectangle layout of interface elements and its two-way link with the object's transform.
#include "platform/ui/RectTransform.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace marevo {

namespace {
// Works out an element's rectangle from its parent's and keeps the anchored position and the
// transform's local position in step. Setters that keep the position first adopt a move made
// through the transform, then change their field and write the layout down the tree. Canvas
// queries sync the parents first, while the Synced variants rely on that having been done.
// lastLocal_ and synced_ record the last write, which is how outside moves are noticed.
// Separately, attachPart fills the slots for the element's interface parts.
bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool rejectBad(const Vec2& v, const char* what, const GameObject& g) {
  if (finite(v)) return false;
  spdlog::warn("[ui] {} of '{}' ignored: not a finite value", what, g.name());
  return true;
}

// Asks the direct parent only: a plain object in between gives null, even if a RectTransform sits
// higher up.
RectTransform* parentLayout(const GameObject& g) {
  return g.parent() ? g.parent()->getComponent<RectTransform>() : nullptr;
}
}  // namespace

RectTransform& RectTransform::ensure(GameObject& object) {
  if (auto* rt = object.getComponent<RectTransform>()) return *rt;
  return object.addComponent<RectTransform>();
}

UiRect RectTransform::referenceRect() {
  return UiRect{{0, 0}, {InputState::kReferenceWidth, InputState::kReferenceHeight}};
}

// Recursive: the parent's localRect() asks for its own parent's rectangle, so each call climbs
// until a parent has no RectTransform.
UiRect RectTransform::parentRect() const {
  if (const RectTransform* p = parentLayout(gameObject())) return p->localRect();
  return referenceRect();
}

// With a parent 1080 wide, anchors 0 and 1 and a size delta of -40, the width is 1040. Equal
// anchors leave the size delta alone as the size.
Vec2 RectTransform::sizeIn(const UiRect& parent) const { return parent.size * (anchorMax_ - anchorMin_) + sizeDelta_; }

Vec2 RectTransform::size() const { return sizeIn(parentRect()); }

// The pivot is the origin, so a size of 100 with pivot 0.5 runs from -50 to 50.
UiRect RectTransform::localRectIn(const UiRect& parent) const {
  const Vec2 s = sizeIn(parent);
  return UiRect{-s * pivot_, s};
}

UiRect RectTransform::localRect() const { return localRectIn(parentRect()); }

// The point in the parent's space that the anchored position is measured from; the pivot picks it
// between the anchors. A parent from -540 to 540 with anchors 0 and 1 and pivot 0.5 gives 0.
Vec2 RectTransform::referencePointIn(const UiRect& p) const {
  return p.min + p.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// A local position that differs from the last one written means the transform was moved from
// outside, so the offset is recomputed from it. Before the first sync there is nothing to compare
// with, and the stored value wins.
Vec2 RectTransform::anchoredPositionIn(const UiRect& parent) const {
  const Vec3& local = transform().localPosition();
  const Vec2 l(local.x, local.y);
  if (synced_ && l != lastLocal_) return l - referencePointIn(parent);
  return anchoredPosition_;
}

Vec2 RectTransform::anchoredPosition() const {
  if (!synced_) return anchoredPosition_;
  return anchoredPositionIn(parentRect());
}

void RectTransform::syncTransform(const UiRect& parent) {
  // Has to precede the write below, which would otherwise overwrite a move made through the
  // transform.
  anchoredPosition_ = anchoredPositionIn(parent);
  Transform& t = transform();
  const Vec2 want = referencePointIn(parent) + anchoredPosition_;
  const Vec3& local = t.localPosition();
  // Writes only on a difference, and keeps z, which the layout does not own.
  if (local.x != want.x || local.y != want.y) t.setLocalPosition(Vec3(want, local.z));
  // Read back from the transform, so the next exact comparison is against what it really holds.
  lastLocal_ = Vec2(t.localPosition().x, t.localPosition().y);
  synced_ = true;
}

void RectTransform::syncTransform() { syncTransform(parentRect()); }

// Parents go first because canvas positions are computed through their transforms. The climb ends
// at the first parent without a RectTransform.
void RectTransform::syncChain() {
  if (RectTransform* p = parentLayout(gameObject())) p->syncChain();
  syncTransform();
}

// Children follow their parent because their reference points come from its rectangle. A child
// without a RectTransform ends the walk on that branch.
void RectTransform::syncTree() {
  syncTransform();
  for (const auto& child : gameObject().children())
    if (auto* rt = child->getComponent<RectTransform>()) rt->syncTree();
}

void RectTransform::setAnchors(const Vec2& min, const Vec2& max) {
  if (rejectBad(min, "anchor min", gameObject()) || rejectBad(max, "anchor max", gameObject())) return;
  // Taken while the old anchors still hold. If a tween moved the element to 30 with the reference
  // point at 0, the offset is 30; new anchors with their point at 100 then place it at 130.
  anchoredPosition_ = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  syncTree();
}

void RectTransform::setPivot(const Vec2& v) {
  if (rejectBad(v, "pivot", gameObject())) return;
  anchoredPosition_ = anchoredPosition();
  pivot_ = v;
  // The pivot shifts the local rectangle that the children lay out in, so they are synced too.
  syncTree();
}

void RectTransform::setAnchoredPosition(const Vec2& v) {
  if (rejectBad(v, "anchored position", gameObject())) return;
  anchoredPosition_ = v;
  // Mark the transform as ours before writing, so the old local position is not adopted back.
  lastLocal_ = Vec2(transform().localPosition().x, transform().localPosition().y);
  synced_ = true;
  // Size and pivot are unchanged, so the children's local positions still hold and need no walk.
  syncTransform();
}

void RectTransform::setSizeDelta(const Vec2& v) {
  if (rejectBad(v, "size delta", gameObject())) return;
  anchoredPosition_ = anchoredPosition();
  sizeDelta_ = v;
  syncTree();
}

// The inverse of sizeIn: for a size of 1000 in a parent 1080 wide with anchors 0 and 1, the size
// delta becomes -80.
void RectTransform::setSize(const Vec2& s) {
  if (rejectBad(s, "size", gameObject())) return;
  setSizeDelta(s - parentRect().size * (anchorMax_ - anchorMin_));
}

void RectTransform::stretch() {
  anchorMin_ = Vec2(0, 0);
  anchorMax_ = Vec2(1, 1);
  sizeDelta_ = Vec2(0, 0);
  anchoredPosition_ = Vec2(0, 0);
  // Marks the current local position as already seen; otherwise an earlier outside move would be
  // adopted in place of the zero offset.
  lastLocal_ = Vec2(transform().localPosition().x, transform().localPosition().y);
  synced_ = true;
  syncTree();
}

// Transforms all four corners, since under rotation any of them can be the extreme one. The result
// is an upright box, larger than the element itself when that is tilted.
UiRect RectTransform::canvasRectSynced() const {
  const UiRect r = localRect();
  const Transform& t = transform();
  const Vec2 corners[4] = {r.min, {r.max().x, r.min.y}, {r.min.x, r.max().y}, r.max()};
  Vec2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
  for (const Vec2& c : corners) {
    const Vec3 w = t.transformPoint(Vec3(c, 0));
    lo = glm::min(lo, Vec2(w));
    hi = glm::max(hi, Vec2(w));
  }
  return UiRect{lo, hi - lo};
}

// Brings the point into the element's own space, so a rotated element is tested by its true shape
// and not by its bounds. The element's z puts the flat point at its depth.
bool RectTransform::containsSynced(const Vec2& p) const {
  const Vec3 local = transform().inverseTransformPoint(Vec3(p, transform().position().z));
  return localRect().contains(Vec2(local));
}

UiRect RectTransform::canvasRect() {
  syncChain();
  return canvasRectSynced();
}

Vec2 RectTransform::canvasToLocal(const Vec2& p) {
  syncChain();
  return Vec2(transform().inverseTransformPoint(Vec3(p, transform().position().z)));
}

bool RectTransform::containsCanvasPoint(const Vec2& p) {
  syncChain();
  return containsSynced(p);
}

}  // namespace marevo

namespace marevo {

void RectTransform::awake() {
  // Parts added before the rectangle woke up register now; later ones register themselves.
  for (const auto& c : gameObject().components()) attachPart(*c);
}

namespace {
template <class T>
void attachAs(Handle<T>& slot, T& part, const char* kind) {
  T* held = slot.get();
  // A part can arrive twice, from its own awake and from the rectangle's, and that is not a
  // duplicate.
  if (held == &part) return;
  if (held) {
    spdlog::warn("[ui] '{}' already has a {}; an element holds one, so the second is ignored", part.gameObject().name(),
                 kind);
    return;
  }
  slot = &part;
}
}  // namespace

Canvas* RectTransform::canvas() const { return canvas_.get(); }
CanvasGroup* RectTransform::group() const { return group_.get(); }
Graphic* RectTransform::graphic() const { return graphic_.get(); }
Selectable* RectTransform::control() const { return control_.get(); }

// The first matching kind takes the part; components of other kinds, this RectTransform included,
// fall through without effect.
void RectTransform::attachPart(Component& part) {
  if (auto* c = dynamic_cast<Canvas*>(&part)) {
    attachAs(canvas_, *c, "canvas");
  } else if (auto* g = dynamic_cast<CanvasGroup*>(&part)) {
    attachAs(group_, *g, "canvas group");
  } else if (auto* gr = dynamic_cast<Graphic*>(&part)) {
    attachAs(graphic_, *gr, "graphic (image or text)");
  } else if (auto* s = dynamic_cast<Selectable*>(&part)) {
    attachAs(control_, *s, "control");
  }
}

}  // namespace marevo
