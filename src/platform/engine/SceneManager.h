// Scenes built by code, registered by index and loaded at the end of a frame, at once or in the
// background one build step per frame, with a progress value and held activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace marevo {

class Engine;
class Scene;

class SceneBuild {
 public:
  void step(std::function<void(Scene&)> s) { steps_.push_back(std::move(s)); }
  const std::vector<std::function<void(Scene&)>>& steps() const { return steps_; }

 private:
  std::vector<std::function<void(Scene&)>> steps_;
};

using SceneRecipe = std::function<void(SceneBuild&)>;

class AsyncSceneLoad {
 public:
  // Building runs to 0.9; the rest is the activation, held while allowSceneActivation is false.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  int add(std::string name, SceneRecipe recipe);
  int count() const { return static_cast<int>(recipes_.size()); }
  // Replaces the active scene at the end of this frame.
  bool loadScene(int index);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int index);

  void endOfFrame();

 private:
  struct Recipe {
    std::string name;
    SceneRecipe build;
  };
  struct Loading {
    int index = -1;
    std::unique_ptr<Scene> scene;
    SceneBuild build;
    size_t next = 0;
    std::shared_ptr<AsyncSceneLoad> handle;
    bool immediate = false;
  };
  bool valid(int index) const;
  void begin(Loading& l);

  Engine& engine_;
  std::vector<Recipe> recipes_;
  std::vector<Loading> loads_;
};

}  // namespace marevo
