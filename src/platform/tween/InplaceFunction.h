// A copyable callable stored in a fixed buffer inside the object: tween getters, setters and
// callbacks live in pooled slots, so making one must never touch the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace marevo {

// Hides a callable's type behind two function pointers, one to call it and one to copy, move or
// destroy it, both created by the converting constructor for the type it stores. The two are set
// together and cleared together, and null means empty. Every copy, move and destruction of the
// stored object goes through manage_, because copying the raw buffer would break callables that
// own something.
inline constexpr std::size_t kInplaceFunctionCapacity = 48;

template <class Signature, std::size_t Capacity = kInplaceFunctionCapacity>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  // Excluding InplaceFunction itself keeps a copy from a non-const object from being wrapped as a
  // callable inside another one.
  template <class F, class Fn = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<Fn, InplaceFunction> && std::is_invocable_r_v<R, Fn&, Args...>>>
  InplaceFunction(F&& f) {
    static_assert(sizeof(Fn) <= Capacity,
                  "callable too big for the in-place buffer: capture a pointer, a handle or a few values instead");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "callable is over-aligned for the in-place buffer");
    static_assert(std::is_copy_constructible_v<Fn>, "callable must be copyable");
    // A null function or member pointer leaves the object empty, so the bool test reports it
    // rather than a call crashing.
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
      if (f == nullptr) return;
    }
    ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
    invoke_ = &invokeAs<Fn>;
    manage_ = &manageAs<Fn>;
  }

  InplaceFunction(const InplaceFunction& other) { copyFrom(other); }
  InplaceFunction(InplaceFunction&& other) noexcept { moveFrom(other); }
  InplaceFunction& operator=(const InplaceFunction& other) {
    // Without this test, self-assignment would destroy the callable before copying from it.
    if (this != &other) {
      reset();
      copyFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      reset();
      moveFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  ~InplaceFunction() { reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }

  // Calling an empty one is a programming error; callers test it first.
  R operator()(Args... args) const { return invoke_(buffer_, std::forward<Args>(args)...); }

  void reset() {
    if (manage_) manage_(Op::Destroy, buffer_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  enum class Op { Copy, Move, Destroy };
  using Invoke = R (*)(void*, Args&&...);
  using Manage = void (*)(Op, void*, void*);

  template <class Fn>
  static R invokeAs(void* self, Args&&... args) {
    return (*static_cast<Fn*>(self))(std::forward<Args>(args)...);
  }

  template <class Fn>
  static void manageAs(Op op, void* dst, void* src) {
    switch (op) {
      case Op::Copy:
        ::new (dst) Fn(*static_cast<const Fn*>(src));
        break;
      case Op::Move:
        ::new (dst) Fn(std::move(*static_cast<Fn*>(src)));
        // Ends the source object's life here, so moveFrom must clear the source's pointers or its
        // destructor would destroy the callable twice.
        static_cast<Fn*>(src)->~Fn();
        break;
      case Op::Destroy:
        static_cast<Fn*>(dst)->~Fn();
        break;
    }
  }

  void copyFrom(const InplaceFunction& other) {
    if (!other.manage_) return;
    other.manage_(Op::Copy, buffer_, other.buffer_);
    // Set only after the copy succeeded; if the callable's copy constructor throws, this object
    // stays empty.
    invoke_ = other.invoke_;
    manage_ = other.manage_;
  }
  void moveFrom(InplaceFunction& other) {
    if (!other.manage_) return;
    other.manage_(Op::Move, buffer_, other.buffer_);
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }

  Invoke invoke_ = nullptr;
  Manage manage_ = nullptr;
  // Mutable because operator() is const while the stored callable may change its own state, such
  // as a mutable lambda.
  alignas(std::max_align_t) mutable unsigned char buffer_[Capacity] = {};
};

}  // namespace marevo
