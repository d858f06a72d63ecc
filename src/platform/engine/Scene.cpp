// Root objects of a scene and the scene-wide searches.
#include "platform/engine/Scene.h"

#include <algorithm>

namespace marevo {

// Owns the root objects of a scene and searches the trees below them. A new object always enters
// as a root and is then moved under its parent if it has one. The name and tag searches take the
// roots in list order and each tree parent first, and they skip a whole branch as soon as its top
// object is inactive.
Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// Destroys the last root first, an order the vector's own destructor does not promise.
Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject& ref = *obj;
  obj->scene_ = this;
  // The scene owns the object before it gets a parent. `ref` stays valid because moving the
  // unique_ptr does not move the object.
  adoptRoot(std::move(obj));
  if (parent) {
    ref.setParent(parent, false);
  } else {
    // A root takes its state from the scene, so one built while live_ is false starts inactive.
    ref.activeInHierarchy_ = live_;
  }
  return ref;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root) {
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

namespace {
GameObject* findByName(GameObject& g, std::string_view name) {
  if (!g.activeInHierarchy()) return nullptr;
  if (g.name() == name) return &g;
  for (const auto& c : g.children())
    if (auto* f = findByName(*c, name)) return f;
  return nullptr;
}
void collectTag(GameObject& g, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!g.activeInHierarchy()) return;
  if (g.tag() == tag) {
    out.push_back(&g);
    if (firstOnly) return;
  }
  for (const auto& c : g.children()) {
    // The stop test looks at `out` itself, so a firstOnly search must start with an empty vector,
    // as findWithTag does.
    if (firstOnly && !out.empty()) return;
    collectTag(*c, tag, out, firstOnly);
  }
}
}  // namespace

GameObject* Scene::find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& r : roots_) {
      if (r->name() != rootName || !r->activeInHierarchy()) continue;
      // For "door/handle/knob" the root must be named "door" and is asked for "handle/knob". If
      // that fails or the hit is inactive, the next root of the same name is tried.
      GameObject* g = r->find(nameOrPath.substr(slash + 1));
      if (g && g->activeInHierarchy()) return g;
    }
    return nullptr;
  }
  for (const auto& r : roots_)
    if (auto* f = findByName(*r, nameOrPath)) return f;
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_) {
    collectTag(*r, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  // Appends in search order and leaves earlier contents of `out` in place.
  for (const auto& r : roots_) collectTag(*r, tag, out, false);
}

}  // namespace marevo
