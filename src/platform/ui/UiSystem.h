// The interface system: keeps the canvases' layout in step, lists what to draw back to front, and
// routes presses, drags and clicks to the topmost element under each finger. No drawing here.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/UiRect.h"

namespace marevo {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;

// Routing: a press goes to the topmost graphic under the point that is a raycast target (enabled, on
// an active object, in an enabled canvas, under no canvas group that lets rays through). The control
// that handles it is the nearest Selectable on that object or above it; with none, the press is
// simply absorbed (a blocker). The control clicks on release if the release lands on the same
// control and it is interactable then; a control that is not interactable swallows the press.
class UiSystem {
 public:
  struct DrawItem {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    float alpha = 1;           // product of the canvas groups' alphas
    bool raycastable = false;  // raycast target and no canvas group above lets rays through
    int sortOrder = 0;         // of the canvas it is drawn in
  };
  struct PressResult {
    Graphic* hit = nullptr;         // topmost raycast target under the point
    Selectable* handler = nullptr;  // control found from it
    bool clicked = false;
  };
  // The finger id of presses made by clickPath (no real finger uses it).
  static constexpr int kScriptedFingerId = -100;

  UiSystem() = default;
  ~UiSystem() = default;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Every frame, after the physics steps and before the frame updates: layout, draw list, then the
  // touches of this frame (the held left pointer button is the first touch).
  void update();
  // Layout and draw list now (update() does it; call it to read them between frames).
  void refresh();
  // Back to front. Pointers are valid until the end of the frame (or the next refresh).
  const std::vector<DrawItem>& drawList() const { return drawList_; }

  // ---- routing, in canvas coordinates (reference-canvas pixels) ----
  // Reads the current draw list (refresh() first when between frames).
  Graphic* raycast(const Vec2& canvasPoint) const;
  // These refresh first, so they may be called at any time.
  PressResult pointerDown(int fingerId, const Vec2& canvasPoint);
  void pointerDrag(int fingerId, const Vec2& canvasPoint);
  PressResult pointerUp(int fingerId, const Vec2& canvasPoint, bool canceled = false);

  // ---- for tests and the headless backend ----
  // Presses and releases at the centre of the element at this path (a path from a root of the
  // active scene or of the kept objects). True when that element's control clicked; otherwise a
  // log line says why (missing, inactive, covered, not interactable).
  bool clickPath(std::string_view path);
  // Sees every clickPath press (recording a replay); empty for none.
  void setClickObserver(std::function<void(std::string_view path)> observer) { clickObserver_ = std::move(observer); }
  // Calls the click of the control at this path directly (no routing, interactable or not).
  bool invokePath(std::string_view path);
  // The object at a path, active or not; nullptr when there is none.
  GameObject* resolvePath(std::string_view path) const;

  // The control a press on this object goes to: it or the nearest one above it.
  static Selectable* controlOf(GameObject* object) { return handlerFor(object); }
  // The screen in front: the root of the canvas holding the topmost control a finger could press
  // now; nullptr when no control can be pressed.
  GameObject* frontScreen();
  // The root of the outermost canvas an object is drawn in (itself when it has none above).
  static GameObject& screenOf(GameObject& object);
  // Keyboard and controller focus over the controls on screen.
  FocusRing& focus() { return focus_; }
  const FocusRing& focus() const { return focus_; }

  // ---- canvases register themselves while enabled ----
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  int canvasCount() const { return static_cast<int>(canvases_.size()); }

 private:
  struct Walk {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    int sortOrder = 0;
  };
  struct Press {
    int fingerId = 0;
    bool used = false;
    Handle<Selectable> handler;
  };

  static Walk walkAbove(const GameObject& object);
  PressResult routeDown(int fingerId, const Vec2& canvasPoint);
  void routeDrag(int fingerId, const Vec2& canvasPoint);
  PressResult routeUp(int fingerId, const Vec2& canvasPoint, bool canceled);
  void walk(GameObject& object, Walk state, const UiRect& parentRect, bool batchRoot);
  Press* pressFor(int fingerId, bool create);
  static Selectable* handlerFor(GameObject* object);
  void routeTouches();
  GameObject* clickTarget(std::string_view path, const char* what) const;

  std::vector<Handle<Canvas>> canvases_;
  std::vector<Canvas*> batches_;
  std::vector<DrawItem> drawList_;
  std::array<Press, 12> presses_{};
  std::function<void(std::string_view)> clickObserver_;
  FocusRing focus_;
};

}  // namespace marevo
