#pragma once
// Handle: a non-owning reference to a scene object or component that reads as empty once its
// target is destroyed. Everything outside the owning scene refers to objects through handles.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Shared between a target and all handles to it; cleared when the target is destroyed.
class Engine;

struct LifeToken {
  bool alive = true;
};

// Base of everything handles can point at.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<LifeToken>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() { token_->alive = false; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  bool Alive() const { return token_->alive; }

 private:
  friend class Engine;
  void MarkDead() { token_->alive = false; }

  std::shared_ptr<LifeToken> token_;
};

// Raised when code dereferences an empty handle: a scene set-up error. The engine catches it
// around every hook and logs it, so a missing reference never takes the game down.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) token_ = target->Token();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : ptr_(other.RawUnchecked()), token_(other.TokenPtr()) {}

  T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  // For conversions between handle types; not for use by game code.
  T* RawUnchecked() const { return ptr_; }
  const std::shared_ptr<LifeToken>& TokenPtr() const { return token_; }

 private:
  T& Deref() const {
    T* p = Get();
    if (!p) throw MissingReference("empty reference used");
    return *p;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

// A handle of a more derived type, empty when the target is not one.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& h) {
  return Handle<To>(dynamic_cast<To*>(h.Get()));
}

}  // namespace engine
