// Loading scenes from their recipes; the old scene is torn down when the new one activates.
#include "platform/engine/SceneManager.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"

namespace marevo {

// Queues scene loads and carries them out at the end of frames. Both load calls only append to
// loads_, while endOfFrame works on the front entry: it creates the scene and its step list on the
// first visit, runs build steps, and hands the finished scene to the engine. Loads therefore
// activate in the order they were requested, and one held back keeps those behind it waiting.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

int SceneManager::add(std::string name, SceneRecipe recipe) {
  recipes_.push_back({std::move(name), std::move(recipe)});
  return static_cast<int>(recipes_.size()) - 1;
}

bool SceneManager::valid(int index) const {
  if (index >= 0 && index < count()) return true;
  spdlog::error("[engine] no scene with index {} ({} registered)", index, count());
  return false;
}

void SceneManager::begin(Loading& l) {
  l.scene = engine_.makeScene(recipes_[static_cast<size_t>(l.index)].name, l.index);
  recipes_[static_cast<size_t>(l.index)].build(l.build);
}

bool SceneManager::loadScene(int index) {
  if (!valid(index)) return false;
  Loading l;
  l.index = index;
  l.immediate = true;
  l.handle = std::make_shared<AsyncSceneLoad>();
  loads_.push_back(std::move(l));
  return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int index) {
  if (!valid(index)) return nullptr;
  Loading l;
  l.index = index;
  l.handle = std::make_shared<AsyncSceneLoad>();
  auto handle = l.handle;
  loads_.push_back(std::move(l));
  return handle;
}

void SceneManager::endOfFrame() {
  if (loads_.empty()) return;
  Loading& l = loads_.front();
  if (!l.scene) begin(l);
  const auto& steps = l.build.steps();
  if (l.immediate) {
    while (l.next < steps.size()) steps[l.next++](*l.scene);
  } else if (l.next < steps.size()) {
    steps[l.next++](*l.scene);
  }
  // A recipe without steps counts as fully built, which also avoids dividing by zero. With 3 of 4
  // steps run, progress is 0.9 * 0.75 = 0.675.
  const float built = steps.empty() ? 1.0f : static_cast<float>(l.next) / static_cast<float>(steps.size());
  l.handle->progress_ = 0.9f * built;
  if (l.next < steps.size() || !(l.immediate || l.handle->allowSceneActivation)) return;
  // The handle and scene are taken out first because the erase ends the life of `l`. The entry has
  // left the queue before the scenes are swapped.
  auto handle = l.handle;
  auto scene = std::move(l.scene);
  loads_.erase(loads_.begin());
  engine_.replaceActiveScene(std::move(scene));
  handle->progress_ = 1.0f;
  handle->done_ = true;
}

}  // namespace marevo
