// Interface layout pass, draw order and press routing.
#include "platform/ui/UiSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace marevo {

// ---------------------------------------------------------------- canvases

void UiSystem::addCanvas(Canvas& canvas) {
  // A canvas already in the list keeps its place, because that place settles ties between equal
  // sort orders in refresh().
  for (const auto& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  // Handles whose canvas has been destroyed go out in the same pass.
  std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.get() == &canvas; });
}

// ---------------------------------------------------------------- layout and draw list

UiSystem::Walk UiSystem::walkAbove(const GameObject& object) {
  // Starts at the parent because walk() applies the object's own group itself. Counting that group
  // here too would apply its alpha twice, turning 0.5 into 0.25.
  Walk w;
  for (const GameObject* g = object.parent(); g; g = g->parent()) {
    for (const auto& c : g->components()) {
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled()) {
        // Alphas multiply, so 0.5 under 0.5 gives 0.25, while a single group that says no is
        // enough to clear a flag for everything below it.
        w.alpha *= group->alpha();
        w.interactable = w.interactable && group->interactable();
        w.blocksRaycasts = w.blocksRaycasts && group->blocksRaycasts();
      }
    }
  }
  return w;
}

// Goes depth first and appends a parent before its children, so children and later siblings are
// drawn on top. The state is passed by value: what a group changes reaches its own subtree and not
// its siblings.
void UiSystem::walk(GameObject& object, Walk state, const UiRect& parentRect, bool batchRoot) {
  if (!object.activeInHierarchy()) return;
  // An object without a RectTransform hands its children the reference rectangle, not the
  // parentRect it was given.
  UiRect rectForChildren = RectTransform::referenceRect();
  if (RectTransform* rt = object.getComponent<RectTransform>()) {
    // A nested canvas that sorts on its own is its own batch; a disabled one hides its subtree.
    if (Canvas* c = rt->canvas(); c && !batchRoot && (!c->enabled() || c->overrideSorting())) return;
    if (CanvasGroup* group = rt->group(); group && group->enabled()) {
      state.alpha *= group->alpha();
      state.interactable = state.interactable && group->interactable();
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    if (batchRoot) {
      // A batch may be walked before the one holding its parents: bring the parents in step first.
      rt->syncChain();
      rectForChildren = rt->localRect();
    } else {
      rt->syncTransform(parentRect);
      rectForChildren = rt->localRectIn(parentRect);
    }
    // A disabled graphic is left out of the draw list, but its control is still tinted and its
    // children are still walked.
    Graphic* graphic = rt->graphic();
    if (graphic && graphic->enabled())
      drawList_.push_back(
          {graphic, rt, state.alpha, graphic->raycastTarget() && state.blocksRaycasts, state.sortOrder});
    if (Selectable* control = rt->control()) control->refreshTint(graphic, state.interactable);
  }
  const auto& children = object.children();
  for (size_t i = 0; i < children.size(); ++i) walk(*children[i], state, rectForChildren, false);
}

void UiSystem::refresh() {
  // Must come first: the loop below dereferences each handle without testing it.
  std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
  batches_.clear();
  for (const auto& h : canvases_) {
    Canvas* c = h.get();
    if (c->isActiveAndEnabled() && c->sortsOnItsOwn()) batches_.push_back(c);
  }
  // Stable by sort order: equal orders keep the order the canvases were enabled in.
  for (size_t i = 1; i < batches_.size(); ++i)
    for (size_t j = i; j > 0 && batches_[j - 1]->sortOrder() > batches_[j]->sortOrder(); --j)
      std::swap(batches_[j - 1], batches_[j]);

  // Filled in batch order, lowest sort order first, so the end of the list is the front of the
  // screen. raycast() and frontScreen() rely on this.
  drawList_.clear();
  for (Canvas* c : batches_) {
    Walk w = walkAbove(c->gameObject());
    // walkAbove() leaves the sort order at 0, so it is set here and walk() carries it to the items
    // of the batch.
    w.sortOrder = c->sortOrder();
    // The empty rectangle is not read: a batch root takes its rectangle from its own transform
    // chain.
    walk(c->gameObject(), w, UiRect{}, true);
  }
}

// ---------------------------------------------------------------- routing

Graphic* UiSystem::raycast(const Vec2& p) const {
  // Runs from the end so the topmost item is tried first. The index is tested before it is
  // decremented, which keeps the unsigned value from wrapping when the list is empty.
  for (size_t i = drawList_.size(); i-- > 0;) {
    const DrawItem& item = drawList_[i];
    // Tested again although the list was filtered, because the callback of an earlier touch can
    // switch a graphic off after the list was built.
    if (!item.raycastable || !item.graphic->isActiveAndEnabled()) continue;
    if (item.rect->containsSynced(p)) return item.graphic;
  }
  return nullptr;
}

// Stops at the nearest Selectable whether or not it is interactable. A switched-off control
// therefore hides one further up instead of passing the press on to it.
Selectable* UiSystem::handlerFor(GameObject* object) {
  for (GameObject* g = object; g; g = g->parent())
    if (auto* s = g->getComponent<Selectable>()) return s;
  return nullptr;
}

// A finger that already holds a slot gets the same one back, even with create set, so a repeated
// press does not use up a second slot.
UiSystem::Press* UiSystem::pressFor(int fingerId, bool create) {
  for (auto& p : presses_)
    if (p.used && p.fingerId == fingerId) return &p;
  if (!create) return nullptr;
  for (auto& p : presses_) {
    if (!p.used) {
      p.used = true;
      p.fingerId = fingerId;
      return &p;
    }
  }
  spdlog::warn("[ui] press of finger {} ignored: {} presses are already held", fingerId, presses_.size());
  return nullptr;
}

UiSystem::PressResult UiSystem::routeDown(int fingerId, const Vec2& p) {
  PressResult r;
  r.hit = raycast(p);
  if (r.hit) r.handler = handlerFor(&r.hit->gameObject());
  Press* press = pressFor(fingerId, true);
  // With no free slot the caller still learns what was hit, but the control is not told, and later
  // drags of this finger find no press.
  if (!press) return r;
  // Remembered even when it is null or not interactable, so the release has something to compare
  // with.
  press->handler = r.handler;
  if (r.handler && r.handler->isInteractable()) r.handler->pointerDown(p);
  return r;
}

void UiSystem::routeDrag(int fingerId, const Vec2& p) {
  Press* press = pressFor(fingerId, false);
  if (!press) return;
  // The drag stays with the control that took the press, wherever the finger is now. The handle
  // reads empty if that control has been destroyed since.
  Selectable* s = press->handler.get();
  if (s && s->isInteractable()) s->pointerDrag(p);
}

UiSystem::PressResult UiSystem::routeUp(int fingerId, const Vec2& p, bool canceled) {
  PressResult r;
  Press* press = pressFor(fingerId, false);
  if (!press) return r;
  Selectable* pressed = press->handler.get();
  // The slot is freed before any callback runs, so a click that routes presses of its own finds it
  // available.
  press->used = false;
  press->handler.reset();
  r.hit = raycast(p);
  if (r.hit) r.handler = handlerFor(&r.hit->gameObject());
  if (!pressed) return r;
  // Reached for canceled releases and for those that land elsewhere too; only the click below has
  // conditions.
  pressed->pointerUp();
  // A press on one control released over another gives no click, and neither does a control that
  // stopped being interactable while held.
  if (!canceled && r.handler == pressed && pressed->isInteractable()) {
    r.clicked = true;
    pressed->click();
  }
  return r;
}

UiSystem::PressResult UiSystem::pointerDown(int fingerId, const Vec2& p) {
  refresh();
  return routeDown(fingerId, p);
}

void UiSystem::pointerDrag(int fingerId, const Vec2& p) {
  refresh();
  routeDrag(fingerId, p);
}

UiSystem::PressResult UiSystem::pointerUp(int fingerId, const Vec2& p, bool canceled) {
  refresh();
  return routeUp(fingerId, p, canceled);
}

// Does not refresh between touches: the touches of a frame are all routed against the list that
// update() has just built.
void UiSystem::routeTouches() {
  const InputState& input = Engine::current().input();
  const int count = input.touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch t = input.touch(i);
    switch (t.phase) {
      case TouchPhase::Began:
        routeDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        routeDrag(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        routeUp(t.fingerId, t.position, false);
        break;
      case TouchPhase::Canceled:
        routeUp(t.fingerId, t.position, true);
        break;
    }
  }
}

GameObject& UiSystem::screenOf(GameObject& object) {
  GameObject* screen = &object;
  // Each canvas found on the way up replaces the one before, so the outermost wins.
  for (GameObject* g = &object; g; g = g->parent())
    if (g->getComponent<Canvas>()) screen = g;
  return *screen;
}

GameObject* UiSystem::frontScreen() {
  refresh();
  for (size_t i = drawList_.size(); i-- > 0;) {
    const DrawItem& item = drawList_[i];
    if (!item.raycastable || !item.graphic->isActiveAndEnabled()) continue;
    Selectable* s = handlerFor(&item.graphic->gameObject());
    if (!s || !s->isInteractable()) continue;
    // A control counts only if a press at the centre of its graphic would reach it. Hitting a
    // label or icon inside the control is fine, since handlerFor() climbs to the same Selectable;
    // a blocker on top makes the search go on further back.
    const Vec2 c = item.rect->canvasRectSynced().center();
    Graphic* top = raycast(c);
    if (!top || handlerFor(&top->gameObject()) != s) continue;
    return &screenOf(s->gameObject());
  }
  return nullptr;
}

void UiSystem::update() {
  // Layout has to be current before touches are routed. Focus comes last, so it runs after the
  // clicks of this frame.
  refresh();
  routeTouches();
  focus_.update(*this);
}

// ---------------------------------------------------------------- paths

GameObject* UiSystem::resolvePath(std::string_view path) const {
  if (!Engine::exists() || path.empty()) return nullptr;
  Engine& engine = Engine::current();
  const size_t slash = path.find('/');
  // "Menu/Play/Icon" gives the root "Menu" and the rest "Play/Icon". Without a slash the whole
  // path is the root name and the root itself is the result.
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Names can repeat, so an active match wins wherever it is found, and the first inactive one is
  // returned only when there is no active one.
  GameObject* inactiveMatch = nullptr;
  for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
    for (const auto& root : scene->roots()) {
      if (root->name() != rootName) continue;
      GameObject* g = rest.empty() ? root.get() : root->find(rest);
      if (!g) continue;
      if (g->activeInHierarchy()) return g;
      if (!inactiveMatch) inactiveMatch = g;
    }
  }
  return inactiveMatch;
}

GameObject* UiSystem::clickTarget(std::string_view path, const char* what) const {
  GameObject* g = resolvePath(path);
  if (!g) {
    spdlog::warn("[ui] {}: nothing at '{}' in the active scene or the kept objects", what, path);
    return nullptr;
  }
  if (!g->activeInHierarchy()) {
    // Later finds overwrite earlier ones, so the warning names the outermost object that is
    // switched off.
    const GameObject* off = g;
    for (const GameObject* a = g; a; a = a->parent())
      if (!a->activeSelf()) off = a;
    spdlog::warn("[ui] {}: '{}' is inactive ('{}' is switched off)", what, path, off->path());
    return nullptr;
  }
  return g;
}

bool UiSystem::clickPath(std::string_view path) {
  // Called before any check, so the observer also hears of clicks that then fail.
  if (clickObserver_) clickObserver_(path);
  GameObject* g = clickTarget(path, "clickPath");
  if (!g) return false;
  RectTransform* rt = g->getComponent<RectTransform>();
  if (!rt) {
    spdlog::warn("[ui] clickPath: '{}' has no RectTransform, so it has no place to press", path);
    return false;
  }
  // The centre and the routing below both depend on this layout. Press and release then use the
  // same list, with no refresh between them.
  refresh();
  const Vec2 at = rt->canvasRectSynced().center();
  // Looked up before the press, because the click may change the hierarchy.
  Selectable* expected = handlerFor(g);
  routeDown(kScriptedFingerId, at);
  const PressResult up = routeUp(kScriptedFingerId, at, false);
  if (expected && up.clicked && up.handler == expected) return true;
  if (!expected) {
    spdlog::warn("[ui] clickPath: '{}' has no control on it or above it", path);
  } else if (!up.hit) {
    spdlog::warn("[ui] clickPath: nothing takes presses at ({}, {}), the centre of '{}'", at.x, at.y, path);
  } else if (up.handler != expected) {
    spdlog::warn("[ui] clickPath: the press at the centre of '{}' landed on '{}'", path, up.hit->gameObject().path());
  } else {
    spdlog::warn("[ui] clickPath: '{}' is not interactable; the click was swallowed", path);
  }
  return false;
}

bool UiSystem::invokePath(std::string_view path) {
  GameObject* g = clickTarget(path, "invokePath");
  if (!g) return false;
  Selectable* s = handlerFor(g);
  if (!s) {
    spdlog::warn("[ui] invokePath: '{}' has no control on it or above it", path);
    return false;
  }
  if (auto* b = dynamic_cast<Button*>(s)) {
    b->invokeClick();
  } else {
    s->click();
  }
  // True means that a control was found and called, not that the call had an effect.
  return true;
}

}  // namespace marevo
