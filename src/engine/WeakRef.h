// Non-owning handle to an Object that reads as null once the object is deleted.
// Tweens, routines and the event system keep these instead of raw pointers.
// Main thread only (the token is not meant for cross-thread use).
#pragma once

#include <memory>

#include "Object.h"

namespace Engine {

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : ptr_(object) {  // NOLINT: implicit by design, like a pointer
    if (object != nullptr) token_ = static_cast<const Object*>(object)->LifeToken();
  }

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  bool IsAlive() const { return !token_.expired(); }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  void Reset() {
    token_.reset();
    ptr_ = nullptr;
  }
  // Same referent, alive or not (used to match a handle against an object).
  bool Refers(const T* object) const { return ptr_ == object && ptr_ != nullptr && IsAlive(); }

 private:
  std::weak_ptr<char> token_;
  T* ptr_ = nullptr;
};

}  // namespace Engine
