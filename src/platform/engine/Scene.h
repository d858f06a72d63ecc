// A scene: the root objects of one loaded level. Scenes are built by code (see SceneManager);
// a scene being loaded in the background holds its objects asleep until it is activated.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace marevo {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return *engine_; }
  bool live() const { return live_; }

  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Active objects only. A name with "/" is a path from a root object.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

 private:
  friend class Engine;
  friend class GameObject;
  void adoptRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> releaseRoot(GameObject& root);

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace marevo
