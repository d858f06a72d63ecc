// Identity of every scene object and component, and the weak handles that refer to them.
// A handle reads as empty once its target has been destroyed; copying a tree remaps handles
// that point inside it (see CloneRemap).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace marevo {

class Object;

struct ControlBlock {
  Object* object = nullptr;
};

// While a tree is being copied, handles and identities of the source map to those of the copy.
class CloneRemap {
 public:
  using Map = std::unordered_map<const ControlBlock*, std::shared_ptr<ControlBlock>>;
  explicit CloneRemap(const Map& map);
  ~CloneRemap();
  CloneRemap(const CloneRemap&) = delete;
  CloneRemap& operator=(const CloneRemap&) = delete;
  static const std::shared_ptr<ControlBlock>* lookup(const ControlBlock* from);

 private:
  const Map* previous_;
};

class Object {
 public:
  Object();
  // A copy is a new identity; during a tree copy it takes the identity prepared for it.
  Object(const Object& other);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  const std::shared_ptr<ControlBlock>& controlBlock() const { return block_; }
  std::uint64_t instanceId() const { return id_; }
  bool destroyPending() const { return destroyPending_; }

 protected:
  void markDestroyPending() { destroyPending_ = true; }
  friend class Engine;

 private:
  std::shared_ptr<ControlBlock> block_;
  std::uint64_t id_;
  bool destroyPending_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : block_(target ? target->controlBlock() : nullptr) {}
  Handle(T& target) : block_(target.controlBlock()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : block_(remapped(other.block())) {}
  Handle(const Handle& other) : block_(remapped(other.block_)) {}
  Handle(Handle&& other) noexcept = default;
  Handle& operator=(const Handle& other) {
    block_ = remapped(other.block_);
    return *this;
  }
  Handle& operator=(Handle&& other) noexcept = default;

  T* get() const { return block_ && block_->object ? static_cast<T*>(block_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { block_.reset(); }

  const std::shared_ptr<ControlBlock>& block() const { return block_; }

 private:
  static std::shared_ptr<ControlBlock> remapped(const std::shared_ptr<ControlBlock>& b) {
    if (b) {
      if (const auto* to = CloneRemap::lookup(b.get())) return *to;
    }
    return b;
  }
  std::shared_ptr<ControlBlock> block_;
};

// Handle to a derived type from a handle to a base, empty when the target is not a T.
template <class T, class U>
Handle<T> handle_cast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.get()));
}

}  // namespace marevo
