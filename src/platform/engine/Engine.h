// The engine: owns the scenes, the clock, the frame order, delayed calls, routines, pending
// destroys and the facilities (physics, tweens, input, interface). One function, frame(), owns
// the order of a frame:
//   starts → physics steps (physics callbacks, move bodies, contacts) → frame updates →
//   delayed calls due → routines → tweens → late updates → rendering → end-of-frame routines →
//   pending destroys → scene activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace marevo {

class PhysicsWorld;
class TweenManager;
class InputState;
class UiSystem;
class SceneManager;
class PreferenceStore;

struct EngineSettings {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int tweenCapacity = 1250;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game code is running in (the last one made that is still alive).
  static Engine& current();
  static bool exists();

  // Runs one frame; realDeltaTime is the real time since the last frame.
  void frame(double realDeltaTime);
  // Called between late updates and end-of-frame routines (the backend draws there).
  void setRenderCallback(std::function<void()> render) { render_ = std::move(render); }

  // ---- clock ----
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? settings_.fixedDeltaTime : deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : gameTime_); }
  double gameTimeExact() const { return gameTime_; }
  double realTimeExact() const { return realTime_; }
  float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
  std::uint64_t frameCount() const { return frameCount_; }
  // True while frame() runs (input injected now belongs to this frame, not the next).
  bool inFrame() const { return inFrame_; }
  bool inFixedStep() const { return inFixedStep_; }
  const EngineSettings& settings() const { return settings_; }

  // ---- scenes and objects ----
  Scene& activeScene() { return *active_; }
  Scene& keptScene() { return *kept_; }
  SceneManager& scenes() { return *sceneManager_; }
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Copies a template or a live object. The copy is named after the source plus "(Clone)".
  GameObject& instantiate(const GameObject& source, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  // Takes effect at the end of the frame (or of the frame in which the delay runs out).
  // Copies into a given scene (a scene being built is asleep: the copy wakes when it goes live).
  GameObject& instantiateInto(const GameObject& source, Scene& scene);
  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  void dontDestroyOnLoad(GameObject& object);
  // Searches of the active scene and the kept objects; active objects only.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    if (auto* t = active_->findObjectOfType<T>(includeInactive)) return t;
    return kept_->findObjectOfType<T>(includeInactive);
  }

  // ---- delayed calls and routines (used through Component) ----
  void scheduleCall(Component& owner, std::string_view name, float delay, float rate, std::function<void()> call);
  void cancelCalls(const Component& owner, std::string_view name, bool allNames);
  bool hasCall(const Component& owner, std::string_view name, bool anyName) const;
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Component& owner);

  // ---- facilities ----
  PhysicsWorld& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }
  InputState& input() { return *input_; }
  UiSystem& ui() { return *ui_; }
  // The preference store in use (in memory until a persistent one is given).
  PreferenceStore& preferences() { return *preferences_; }
  void setPreferences(std::unique_ptr<PreferenceStore> store);

  // ---- application events ----
  void applicationFocus(bool focused);
  void applicationPause(bool paused);
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- lifecycle plumbing (GameObject and Component call these) ----
  void objectAttachedComponent(GameObject& object, Component& component);
  void componentEnabledChanged(Component& component);
  void objectActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void objectReparented(GameObject& object, bool wasActiveInHierarchy);
  // Wakes every object of a scene that has just become live.
  void activateScene(Scene& scene);
  // Tears a scene down with disable and destroy callbacks.
  void unloadScene(Scene& scene);
  void replaceActiveScene(std::unique_ptr<Scene> next);
  std::unique_ptr<Scene> makeScene(std::string name, int buildIndex);

 private:
  struct DelayedCall {
    Handle<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    float rate;  // < 0: once
    std::uint64_t order;
    std::function<void()> call;
  };
  struct RunningRoutine {
    RoutineId id;
    Handle<Component> owner;
    const Component* ownerKey;
    Routine routine;
  };
  struct DelayedDestroy {
    std::shared_ptr<ControlBlock> target;
    double due;
  };

  struct CopyPlan;
  static std::unique_ptr<GameObject> copyShells(const GameObject& src, CopyPlan& plan);
  GameObject& copyTree(const GameObject& source, Scene& scene, GameObject* parent);
  void wake(GameObject& root);
  void activateTree(GameObject& object);
  void deactivateTree(GameObject& object);
  void setHierarchyFlags(GameObject& object, bool active);
  void callDisableTree(GameObject& object);
  void goLive(Component& c);
  void goDormant(Component& c);
  void runPendingStarts();
  void runFixedStep();
  template <class Fn>
  void forEachLive(Fn&& fn);
  void runDelayedCalls();
  void runRoutines(RoutinePhase phase);
  void markForDestroy(Object& object);
  void flushDestroys();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void callDestroyTree(GameObject& object);
  void compactLive();

  EngineSettings settings_;
  Engine* previousCurrent_;

  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double fixedTime_ = 0;
  double realTime_ = 0;
  double physicsAccumulator_ = 0;
  float timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inFrame_ = false;
  bool inFixedStep_ = false;
  bool quitRequested_ = false;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::unique_ptr<SceneManager> sceneManager_;

  std::vector<Component*> live_;
  bool liveHoles_ = false;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<DelayedCall> calls_;
  std::uint64_t callOrder_ = 0;
  std::vector<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<std::shared_ptr<ControlBlock>> pendingDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;

  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<PreferenceStore> preferences_;
  std::function<void()> render_;
};

// The clock as the game reads it.
struct Time {
  static float deltaTime() { return Engine::current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
  static float time() { return Engine::current().time(); }
  static float realtimeSinceStartup() { return Engine::current().realtimeSinceStartup(); }
  static float timeScale() { return Engine::current().timeScale(); }
  static void setTimeScale(float s) { Engine::current().setTimeScale(s); }
  static float fixedDeltaTime() { return Engine::current().fixedDeltaTime(); }
  static std::uint64_t frameCount() { return Engine::current().frameCount(); }
};

}  // namespace marevo
