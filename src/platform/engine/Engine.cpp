// Object lifecycle, the frame order, delayed calls, routines and destroys.
#include "platform/engine/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/SceneManager.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

namespace {
// Runs the game frame by frame and owns the life of its objects. Components join the live list
// through goLive() and leave it through goDormant(), and that list drives the per-frame callbacks.
// frame() fixes the order: starts, fixed steps, UI, updates, delayed calls, routines, tweens, late
// updates, rendering, then the deferred destroys. Callbacks may add, disable or cancel things
// while a list is being walked, so live entries, calls and routines are emptied or marked first
// and swept out later.
Engine* currentEngine = nullptr;
}

// Becomes the current engine at once and remembers the one before it, so engines can nest and the
// destructor can hand the role back.
Engine::Engine(EngineSettings settings) : settings_(settings), previousCurrent_(currentEngine) {
  currentEngine = this;
  kept_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  // Both built-in scenes start live, so a copy instantiated into either wakes at once instead of
  // waiting for activateScene().
  kept_->live_ = true;
  active_ = std::make_unique<Scene>(*this, "Untitled", -1);
  active_->live_ = true;
  sceneManager_ = std::make_unique<SceneManager>(*this);
  physics_ = std::make_unique<PhysicsWorld>();
  tweens_ = std::make_unique<TweenManager>(settings_.tweenCapacity);
  input_ = std::make_unique<InputState>();
  ui_ = std::make_unique<UiSystem>();
  preferences_ = std::make_unique<MemoryPreferenceStore>();
}

void Engine::setPreferences(std::unique_ptr<PreferenceStore> store) {
  if (!store) {
    spdlog::warn("[engine] no preference store given; keeping the current one");
    return;
  }
  preferences_->save();
  preferences_ = std::move(store);
}

Engine::~Engine() {
  Engine* outer = currentEngine;
  // Callbacks run by the unloads may ask for Engine::current(), which must be this engine even
  // when a newer one holds that role.
  currentEngine = this;
  // The active scene goes first, so its last callbacks can still find the kept objects.
  unloadScene(*active_);
  unloadScene(*kept_);
  routines_.clear();
  calls_.clear();
  tweens_.reset();
  // Saved after the unloads, so preferences written in onDisable() or onDestroy() are included.
  if (preferences_) preferences_->save();
  // Steps back to the previous engine only if this one was current; a newer engine stays current.
  currentEngine = outer == this ? previousCurrent_ : outer;
}

Engine& Engine::current() {
  if (!currentEngine) {
    spdlog::critical("[engine] no engine is running; make an Engine before using game code");
    std::abort();
  }
  return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

// ---------------------------------------------------------------- lifecycle

void Engine::goLive(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  // The index lets goDormant() find the slot without a search.
  c.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  // A component switched off and on before its first start is queued twice; runPendingStarts()
  // skips the second entry because started_ is set by then.
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.onEnable();
}

void Engine::goDormant(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  // The slot is emptied, not erased: forEachLive() may be walking the list, and the other
  // components' indices must hold until compactLive().
  if (c.liveIndex_ >= 0 && c.liveIndex_ < static_cast<int>(live_.size()) && live_[c.liveIndex_] == &c) {
    live_[c.liveIndex_] = nullptr;
    liveHoles_ = true;
  }
  c.liveIndex_ = -1;
  c.onDisable();
}

void Engine::objectAttachedComponent(GameObject& object, Component& c) {
  if (!object.activeInHierarchy_) return;
  Handle<Component> h(c);
  c.awoken_ = true;
  c.awake();
  // awake() may have removed the component or switched it or its object off, so all three are
  // checked again.
  if (h && c.enabled_ && object.activeInHierarchy_) goLive(c);
}

void Engine::componentEnabledChanged(Component& c) {
  if (!c.awoken_ || !c.owner_->activeInHierarchy_) return;
  if (c.enabled_) {
    goLive(c);
  } else {
    goDormant(c);
  }
}

void Engine::setHierarchyFlags(GameObject& object, bool parentActive) {
  // The flags of the whole tree are set before callbacks run, so a parent's awake() already sees
  // the right state on its descendants. A child that is itself active still gets false under an
  // inactive parent.
  object.activeInHierarchy_ = parentActive && object.activeSelf_;
  for (auto& ch : object.children_) setHierarchyFlags(*ch, object.activeInHierarchy_);
}

void Engine::activateTree(GameObject& object) {
  // Parent first; the flags of the whole tree are already set.
  Handle<GameObject> self(object);
  // Walks by index and rereads the size, because awake() and onEnable() can add components and
  // move the vector's storage. The awoken_ and live_ marks keep either callback from running
  // twice.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // The handle is tested first: if a callback removed the object, its members can no longer be
    // read.
    if (!self || !object.activeInHierarchy_) return;
    Component& c = *object.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (self && c.enabled_ && object.activeInHierarchy_) goLive(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (!self) return;
    GameObject& ch = *object.children_[i];
    if (ch.activeInHierarchy_) activateTree(ch);
  }
}

void Engine::callDisableTree(GameObject& object) {
  // Children first.
  for (size_t i = object.children_.size(); i-- > 0;) {
    // The list may shrink while a callback runs, so the index is checked again before use.
    if (i < object.children_.size()) callDisableTree(*object.children_[i]);
  }
  for (size_t i = object.components_.size(); i-- > 0;) {
    if (i >= object.components_.size()) continue;
    Component& c = *object.components_[i];
    // Routines are stopped here and not in goDormant(), which also serves plain disabling, and a
    // routine outlives the disabling of its component.
    stopRoutines(c);
    goDormant(c);
  }
}

void Engine::deactivateTree(GameObject& object) {
  // Flags change first, so onDisable() already sees the object as inactive.
  setHierarchyFlags(object, false);
  callDisableTree(object);
}

void Engine::objectActiveChanged(GameObject& object, bool was) {
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
  const bool now = parentActive && object.activeSelf_;
  // Callbacks depend on the effective state, not on the object's own switch: turning on a child
  // under an inactive parent gives false before and after, so nothing runs.
  if (was == now) {
    object.activeInHierarchy_ = now;
    return;
  }
  if (now) {
    setHierarchyFlags(object, parentActive);
    activateTree(object);
  } else {
    deactivateTree(object);
  }
}

// A move can change the effective state too: an active object put under an inactive parent is
// deactivated, and the reverse wakes it.
void Engine::objectReparented(GameObject& object, bool was) { objectActiveChanged(object, was); }

void Engine::activateScene(Scene& scene) {
  scene.live_ = true;
  // All roots get their flags before any of them wakes, so the first root's awake() sees later
  // roots as active.
  for (size_t i = 0; i < scene.roots_.size(); ++i) setHierarchyFlags(*scene.roots_[i], true);
  // A root may leave the scene while it wakes (kept across loads): walk a snapshot, or the root
  // after it would never wake.
  std::vector<Handle<GameObject>> roots;
  roots.reserve(scene.roots_.size());
  for (const auto& root : scene.roots_) roots.emplace_back(*root);
  for (const auto& root : roots)
    if (GameObject* r = root.get(); r && r->activeInHierarchy_) activateTree(*r);
}

void Engine::callDestroyTree(GameObject& object) {
  for (size_t i = object.children_.size(); i-- > 0;)
    if (i < object.children_.size()) callDestroyTree(*object.children_[i]);
  // Marked before the callbacks, so a destroy() of this object made from its own onDestroy() is
  // ignored by markForDestroy().
  object.markDestroyPending();
  for (size_t i = object.components_.size(); i-- > 0;) {
    if (i >= object.components_.size()) continue;
    Component& c = *object.components_[i];
    c.markDestroyPending();
    cancelCalls(c, {}, true);
    stopRoutines(c);
    if (c.awoken_) {
      // Cleared before the call, so onDestroy() runs once at most, and not at all for a component
      // that never woke.
      c.awoken_ = false;
      c.onDestroy();
    }
  }
}

void Engine::unloadScene(Scene& scene) {
  if (scene.live_) {
    // Two passes: the active trees are all disabled before the first onDestroy() runs.
    for (size_t i = scene.roots_.size(); i-- > 0;)
      if (i < scene.roots_.size() && scene.roots_[i]->activeInHierarchy_) deactivateTree(*scene.roots_[i]);
    for (size_t i = scene.roots_.size(); i-- > 0;)
      if (i < scene.roots_.size()) callDestroyTree(*scene.roots_[i]);
  }
  // The objects are freed only after the callbacks are done, so an onDestroy() can still reach
  // others in the scene.
  scene.live_ = false;
  while (!scene.roots_.empty()) scene.roots_.pop_back();
}

std::unique_ptr<Scene> Engine::makeScene(std::string name, int buildIndex) {
  return std::make_unique<Scene>(*this, std::move(name), buildIndex);
}

void Engine::replaceActiveScene(std::unique_ptr<Scene> next) {
  unloadScene(*active_);
  // The next scene is installed before it wakes, so find() called from its awake() searches the
  // new scene.
  active_ = std::move(next);
  activateScene(*active_);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  // A child joins its parent's scene, so an object made under a kept one is kept as well.
  Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
  return scene.createObject(std::move(name), parent);
}

// State of one copy: map leads from each source control block to the block of its copy, and pairs
// links each source object to its new shell.
struct Engine::CopyPlan {
  CloneRemap::Map map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
};

// First of two passes: builds the object tree and fills the map before any component is cloned. A
// component cloned earlier could hold a handle to an object or component with no entry yet.
std::unique_ptr<GameObject> Engine::copyShells(const GameObject& src, CopyPlan& plan) {
  auto copy = std::make_unique<GameObject>(src.name());
  copy->tag_ = src.tag_;
  copy->layer_ = src.layer_;
  copy->activeSelf_ = src.activeSelf_;
  copy->transform().copyLocal(src.transform());
  plan.map[src.controlBlock().get()] = copy->controlBlock();
  // The component copies do not exist yet, but their blocks must, so that handles between
  // components can be led to them.
  for (const auto& c : src.components()) plan.map[c->controlBlock().get()] = std::make_shared<ControlBlock>();
  plan.pairs.emplace_back(&src, copy.get());
  for (const auto& ch : src.children()) {
    auto childCopy = copyShells(*ch, plan);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

GameObject& Engine::copyTree(const GameObject& source, Scene& scene, GameObject* parent) {
  CopyPlan plan;
  std::unique_ptr<GameObject> root = copyShells(source, plan);
  {
    // Handles into the source tree now point into the copy.
    CloneRemap remap(plan.map);
    for (auto& [src, dst] : plan.pairs) {
      for (const auto& c : src->components()) {
        auto copy = c->clone();
        copy->owner_ = dst;
        dst->components_.push_back(std::move(copy));
      }
    }
  }
  // Only the root is renamed: a copy of "Door" is "Door(Clone)", and its children keep their
  // names.
  root->setName(source.name() + "(Clone)");
  GameObject& ref = *root;
  root->setSceneRecursive(&scene);
  scene.adoptRoot(std::move(root));
  if (parent) {
    // Keep the template's local pose under the new parent.
    const Vec3 lp = ref.transform().localPosition();
    const Quat lr = ref.transform().localRotation();
    const Vec3 ls = ref.transform().localScale();
    ref.setParent(parent, false);
    ref.transform().setLocalPosition(lp);
    ref.transform().setLocalRotation(lr);
    ref.transform().setLocalScale(ls);
  }
  return ref;
}

void Engine::wake(GameObject& root) {
  // In a scene that is not live the copy stays asleep until activateScene() wakes it with the
  // rest.
  if (!root.scene_ || !root.scene_->live_) return;
  const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
  setHierarchyFlags(root, parentActive);
  if (root.activeInHierarchy_) activateTree(root);
}

GameObject& Engine::instantiate(const GameObject& source, GameObject* parent) {
  Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
  // A child copied without a parent becomes a root, where its local pose would put it elsewhere.
  // With an unturned, unscaled parent at x = 10 and the child at local x = 1, the copy is placed
  // at 11. Scale is not adjusted.
  const bool sourceIsChild = source.parent() != nullptr && !parent;
  GameObject& ref = copyTree(source, scene, parent);
  if (sourceIsChild) ref.transform().setPositionAndRotation(source.transform().position(), source.transform().rotation());
  wake(ref);
  return ref;
}

GameObject& Engine::instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
  Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
  GameObject& ref = copyTree(source, scene, parent);
  // Placed before waking, so creation callbacks see the final pose.
  ref.transform().setPositionAndRotation(position, rotation);
  wake(ref);
  return ref;
}

GameObject& Engine::instantiateInto(const GameObject& source, Scene& scene) {
  GameObject& ref = copyTree(source, scene, nullptr);
  wake(ref);
  return ref;
}

void Engine::markForDestroy(Object& object) {
  if (object.destroyPending()) return;
  object.markDestroyPending();
  // The control block is queued, not the object, so an object freed before the flush leaves no
  // dangling pointer.
  pendingDestroy_.push_back(object.controlBlock());
}

void Engine::destroy(GameObject& object, float delay) {
  if (object.isTemplate()) {
    spdlog::warn("[engine] '{}' is a template; release its owner instead of destroying it", object.name());
    return;
  }
  if (delay > 0) {
    // The due time is in game time, so a time scale of zero holds the destroy back. Without a
    // delay the object is marked now and removed by flushDestroys().
    delayedDestroy_.push_back({object.controlBlock(), gameTime_ + delay});
  } else {
    markForDestroy(object);
  }
}

void Engine::destroy(Component& component, float delay) {
  if (delay > 0) {
    delayedDestroy_.push_back({component.controlBlock(), gameTime_ + delay});
  } else {
    markForDestroy(component);
  }
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  // Scenes own roots, so keeping a child keeps the whole tree it belongs to.
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == kept_.get()) return;
  if (!root->scene_) {
    spdlog::warn("[engine] template '{}' cannot be kept across loads", root->name());
    return;
  }
  auto owned = root->scene_->releaseRoot(*root);
  if (!owned) return;
  owned->setSceneRecursive(kept_.get());
  kept_->adoptRoot(std::move(owned));
}

void Engine::destroyNow(GameObject& object) {
  if (object.activeInHierarchy_) deactivateTree(object);
  callDestroyTree(object);
  if (object.parent_) {
    object.parent_->detachChild(object);
  } else if (object.scene_) {
    // releaseRoot() hands over ownership, and dropping the result frees the tree.
    object.scene_->releaseRoot(object);
  }
}

void Engine::destroyComponentNow(Component& c) {
  goDormant(c);
  cancelCalls(c, {}, true);
  stopRoutines(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.onDestroy();
  }
  c.owner_->detach(c);
}

void Engine::flushDestroys() {
  // Callbacks may mark more objects during a batch; looping until none are pending removes those
  // in the same flush.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& block : batch) {
      Object* o = block->object;
      // The object may be gone already, for example a child freed with its parent earlier in the
      // batch.
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        destroyNow(*g);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        destroyComponentNow(*c);
      }
    }
  }
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  // The active scene wins over a kept object of the same name.
  if (auto* g = active_->find(nameOrPath)) return g;
  return kept_->find(nameOrPath);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  if (auto* g = active_->findWithTag(tag)) return g;
  return kept_->findWithTag(tag);
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  active_->findAllWithTag(tag, out);
  kept_->findAllWithTag(tag, out);
  return out;
}

// ---------------------------------------------------------------- delayed calls and routines

void Engine::scheduleCall(Component& owner, std::string_view name, float delay, float rate,
                          std::function<void()> call) {
  // A negative rate means one call and passes without a warning; a rate from zero to just under
  // 0.00001 is turned into that.
  if (rate >= 0 && rate < 1e-5f) {
    spdlog::warn("[engine] repeating call '{}' needs a rate above 0; called once instead", name);
    rate = -1;
  }
  calls_.push_back({Handle<Component>(owner), &owner, std::string(name), gameTime_ + std::max(0.0f, delay), rate,
                    callOrder_++, std::move(call)});
}

void Engine::cancelCalls(const Component& owner, std::string_view name, bool allNames) {
  // Cancelling empties the function and leaves the entry, because the caller may itself be a
  // delayed call and runDelayedCalls() still needs the list intact.
  for (auto& c : calls_)
    if (c.ownerKey == &owner && (allNames || c.name == name)) c.call = nullptr;
}

bool Engine::hasCall(const Component& owner, std::string_view name, bool anyName) const {
  for (const auto& c : calls_)
    if (c.call && c.ownerKey == &owner && c.owner && (anyName || c.name == name)) return true;
  return false;
}

void Engine::runDelayedCalls() {
  // Delayed destroys first: they only mark, the object goes at the end of the frame.
  for (auto& d : delayedDestroy_) {
    if (d.target && d.due <= gameTime_ + 1e-6) {
      if (Object* o = d.target->object) markForDestroy(*o);
      d.target.reset();
    }
  }
  std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.target; });

  // Due calls in order of due time, then of scheduling; calls made now wait for a later frame.
  // Delays arrive as floats (0.2f is a little over 0.2): a microsecond of slack keeps a call on
  // the frame its delay names.
  std::vector<std::pair<double, std::uint64_t>> due;
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    const auto& c = calls_[i];
    // Order numbers are collected instead of pointers, since a running call can schedule others
    // and move the entries.
    if (c.call && c.due <= gameTime_ + 1e-6) due.emplace_back(c.due, c.order);
  }
  std::sort(due.begin(), due.end());
  for (const auto& [when, order] : due) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [o = order](const DelayedCall& c) { return c.order == o; });
    // An earlier call in this same pass may have cancelled this one.
    if (it == calls_.end() || !it->call) continue;
    if (!it->owner) {
      it->call = nullptr;
      continue;
    }
    // Runs from a copy: the call may cancel itself, which empties the stored function, or schedule
    // another and move the entry.
    std::function<void()> fn = it->call;
    if (it->rate > 0) {
      // Counted from the last due time, not from now, so late frames add no drift: due at 1.0 with
      // rate 0.5 and run at 1.02, it is next due at 1.5. After a long frame it still runs once per
      // frame and catches up over the following ones.
      it->due += it->rate;
    } else {
      it->call = nullptr;
    }
    fn();
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return !c.call || !c.owner; });
}

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
  // An id is returned even when nothing is queued; stopping it later simply matches no entry.
  const RoutineId id = nextRoutineId_++;
  if (routine.done()) return id;
  if (!owner.owner_ || !owner.owner_->activeInHierarchy()) {
    spdlog::warn("[engine] routine on '{}' not started: its object is inactive", owner.owner_ ? owner.owner_->name() : "?");
    return id;
  }
  routines_.push_back({id, Handle<Component>(owner), &owner, std::move(routine)});
  return id;
}

void Engine::stopRoutine(RoutineId id) {
  // A null ownerKey marks a routine as stopped. The entry stays until runRoutines() sweeps it, so
  // a routine can stop itself or others while the list is walked.
  for (auto& r : routines_)
    if (r.id == id) r.ownerKey = nullptr;
}

void Engine::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.ownerKey == &owner) r.ownerKey = nullptr;
}

void Engine::runRoutines(RoutinePhase phase) {
  // Routines started during this pass lie beyond count and first advance in a later pass.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!routines_[i].ownerKey) continue;
    Component* owner = routines_[i].owner.get();
    if (!owner || !owner->owner_->activeInHierarchy_) {
      routines_[i].ownerKey = nullptr;
      continue;
    }
    // The routine may start others (the vector may grow): move it out while it runs.
    Routine r = std::move(routines_[i].routine);
    const bool finished = r.advance(phase);
    routines_[i].routine = std::move(r);
    if (finished) routines_[i].ownerKey = nullptr;
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.ownerKey == nullptr; });
}

// ---------------------------------------------------------------- frame

template <class Fn>
void Engine::forEachLive(Fn&& fn) {
  // Components that go live during the walk lie beyond count and are left out. The started_ check
  // keeps update() from running before start().
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c && c->live_ && c->started_) fn(*c);
  }
}

void Engine::runPendingStarts() {
  // The queue is taken whole: components that go live during a start() land in the new queue and
  // start in the next frame.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& h : pending) {
    Component* c = h.get();
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::runFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += settings_.fixedDeltaTime;
  // fixedUpdate() comes before the physics step, so what it sets takes part in that step.
  forEachLive([](Component& c) { c.fixedUpdate(); });
  physics_->step(settings_.fixedDeltaTime);
  inFixedStep_ = false;
}

void Engine::compactLive() {
  if (!liveHoles_) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    if (Component* c = live_[r]) {
      // Packs the list in place and keeps its order. With A, empty, C, the last moves from index 2
      // to 1, and its stored index must follow or goDormant() would miss the slot.
      c->liveIndex_ = static_cast<int>(w);
      live_[w++] = c;
    }
  }
  live_.resize(w);
  liveHoles_ = false;
}

void Engine::frame(double realDeltaTime) {
  if (realDeltaTime < 0) realDeltaTime = 0;
  ++frameCount_;
  inFrame_ = true;
  unscaledDeltaTime_ = realDeltaTime;
  realTime_ += realDeltaTime;
  // Capped before scaling, so a stall does not release a burst of game time: with a cap of 0.1 and
  // a scale of 0.5, a frame of 2 seconds moves the game by 0.05, while realTime_ gains the full 2.
  deltaTime_ = std::min(realDeltaTime, static_cast<double>(settings_.maximumDeltaTime)) * timeScale_;
  gameTime_ += deltaTime_;

  runPendingStarts();

  physicsAccumulator_ += deltaTime_;
  const double step = settings_.fixedDeltaTime;
  // Takes as many whole steps as fit and carries the rest over: with a step of 0.02 and 0.05
  // gathered, two run and 0.01 waits. The small slack keeps rounding from putting off a step that
  // is just due.
  while (physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    runFixedStep();
  }

  ui_->update();
  forEachLive([](Component& c) { c.update(); });
  runDelayedCalls();
  runRoutines(RoutinePhase::Frame);
  tweens_->update(static_cast<float>(deltaTime_), static_cast<float>(unscaledDeltaTime_));
  forEachLive([](Component& c) { c.lateUpdate(); });
  if (render_) render_();
  runRoutines(RoutinePhase::EndOfFrame);
  // Destroys wait until after rendering and the end-of-frame routines, so an object destroyed in
  // update() stays whole for the rest of the frame.
  flushDestroys();
  sceneManager_->endOfFrame();
  input_->endFrame();
  // Runs when the frame's walks over the live list are over, so slots can move.
  compactLive();
  inFrame_ = false;
}

void Engine::applicationFocus(bool focused) {
  // Components that are disabled, inactive or not yet started do not hear of the change.
  forEachLive([focused](Component& c) { c.onApplicationFocus(focused); });
}

void Engine::applicationPause(bool paused) {
  forEachLive([paused](Component& c) { c.onApplicationPause(paused); });
}

}  // namespace marevo
