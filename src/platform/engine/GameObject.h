// A scene object: name, tag, layer, active flag, transform, children and components.
// Objects with no scene are templates: they take no part in frames, contacts or searches.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace marevo {

// Combines tree ownership with typed component lookup. Components enter through addComponent(),
// which builds them and hands them to attach(); lookups then scan the owned lists with
// dynamic_cast, in attachment order and depth first through the children. Whether scene_ is set
// decides where activity is read from: a flag kept by the engine, or a walk up the parents. Scene
// and Engine are friends because they relink nodes and maintain that flag directly.
class Scene;

// Not copyable, because children and components have one owner and transform_ is bound to this
// very object. Moving a node in the tree moves only its unique_ptr, so its address stays valid.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under a new parent (nullptr: the scene root), keeping its world pose
  // unless worldPositionStays is false.
  void setParent(GameObject* newParent, bool worldPositionStays = true);
  // A new child: for a template it becomes part of the template, for a scene object it is live.
  GameObject& createChild(std::string childName);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // An index out of range throws std::out_of_range; a negative one becomes a huge size_t and
  // throws as well.
  GameObject& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // The oversized index is clamped to the end of the list.
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  // Path below this object ("a/b/c"); inactive objects are found too.
  GameObject* find(std::string_view path) const;
  std::string path() const;

  Scene* scene() const { return scene_; }
  bool isTemplate() const { return scene_ == nullptr; }

  // T's constructor runs before attach() sets the owner, so it must not rely on its object or
  // siblings.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // T may be a base class or interface. The first attached match wins, whether or not it is
  // enabled.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    // Ancestors are checked only here; further down, each child's own flag is enough. Templates
    // skip this test, so an inactive template root is still searched.
    if (!includeInactive && !activeInHierarchy() && !isTemplate()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_) {
      if (!includeInactive && !ch->activeSelf()) continue;
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // The search begins with this object itself and ignores active flags.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
  }

 private:
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Skips the whole branch below an inactive object. Only flags from the starting object
    // downwards count, not those of its ancestors.
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }

  void attach(std::unique_ptr<Component> c);
  std::unique_ptr<Component> detach(Component& c);
  std::unique_ptr<GameObject> detachChild(GameObject& c);
  void setSceneRecursive(Scene* s);

  friend class Scene;
  friend class Engine;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Until the engine sets it, a scene object reads as inactive even with activeSelf_ true.
  bool activeInHierarchy_ = false;  // kept by the engine for scene objects
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the complete GameObject. The component must already be attached,
// as owner_ is dereferenced unchecked.
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace marevo
