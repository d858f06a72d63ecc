// Scene object hierarchy and component ownership; lifecycle effects are delegated to the engine.
#include "platform/engine/GameObject.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace marevo {

// Edits the object tree while keeping ownership and back pointers in step. A parent holds its
// children by unique_ptr and a scene holds its roots, while parent_ and scene_ are plain pointers
// back. Structural edits relink first and tell the engine last, and only when the scene is live,
// so its callbacks see the finished tree. Templates run the same code without callbacks.
GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Popping one at a time fixes the order, which a vector's own destructor doesn't promise, and
// leaves name_ and transform_ alive meanwhile.
GameObject::~GameObject() {
  // Children and components go first, in reverse order of creation.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::setLayer(int l) {
  if (l < 0 || l > 31) {
    spdlog::warn("[engine] layer {} of '{}' is outside 0-31; kept {}", l, name_, layer_);
    return;
  }
  layer_ = l;
}

bool GameObject::activeInHierarchy() const {
  if (scene_) return activeInHierarchy_;
  // Templates: what the flag would be, without callbacks.
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool value) {
  if (activeSelf_ == value) return;
  // Read before the flag changes: a template computes this from activeSelf_, and the engine needs
  // the earlier state to compare with.
  const bool was = activeInHierarchy();
  activeSelf_ = value;
  if (scene_ && scene_->live()) scene_->engine().objectActiveChanged(*this, was);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Starts at newParent itself, so parenting an object to itself is refused too. A cycle would
  // make the object own itself.
  for (GameObject* g = newParent; g; g = g->parent_) {
    if (g == this) {
      spdlog::warn("[engine] '{}' cannot be parented under its own child; parent unchanged", name_);
      return;
    }
  }
  if (newParent && newParent->scene_ != scene_ && (newParent->scene_ == nullptr || scene_ == nullptr)) {
    spdlog::warn("[engine] '{}' and '{}' are not both templates or both scene objects; parent unchanged",
                 name_, newParent->name_);
    return;
  }
  // The world pose must be taken while the old parent is still linked.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  const bool was = activeInHierarchy();

  // Holds the only ownership between leaving the old list and joining the new one.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    self = parent_->detachChild(*this);
  } else if (scene_) {
    self = scene_->releaseRoot(*this);
  } else {
    spdlog::warn("[engine] a template root '{}' cannot be re-parented; copy it instead", name_);
    return;
  }
  parent_ = newParent;
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    targetScene->adoptRoot(std::move(self));
  }
  // Descendants carry their own scene_, so a move between scenes must reach the whole subtree.
  if (targetScene != scene_) setSceneRecursive(targetScene);
  transform_.markDirty();
  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1);
    // Divides per axis: world scale 2 under a parent scale of 4 stores 0.5. The floor prevents
    // division by zero.
    transform_.setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
  }
  if (scene_ && scene_->live()) scene_->engine().objectReparented(*this, was);
}

GameObject& GameObject::createChild(std::string childName) {
  if (scene_) return scene_->createObject(std::move(childName), this);
  auto owned = std::make_unique<GameObject>(std::move(childName));
  owned->parent_ = this;
  GameObject& ref = *owned;
  children_.push_back(std::move(owned));
  return ref;
}

int GameObject::siblingIndex() const {
  // A template root isn't in its own children_, so the search fails and gives 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::setSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  auto self = std::move(*it);
  list->erase(it);
  // Clamped after the removal, so the index is the final position: in A B C D, moving A to 2
  // leaves B C D and gives B C A D.
  const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Takes the first child that matches each part and never backtracks to a later one of the same
// name. An empty path returns this object.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : node->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The owner must be set before the engine is told, since callbacks may use it.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (scene_ && scene_->live()) scene_->engine().objectAttachedComponent(*this, ref);
}

std::unique_ptr<Component> GameObject::detach(Component& c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == components_.end()) return nullptr;
  auto owned = std::move(*it);
  components_.erase(it);
  return owned;
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& c) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  return owned;
}

void GameObject::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneRecursive(s);
}

}  // namespace marevo
