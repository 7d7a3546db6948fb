// Base of everything that lives in the scene tree (objects and components): gives each
// instance a lifetime token so that tweens, routines and input can hold weak handles.
// Owns nothing else. Main thread only.
#pragma once

#include <memory>

namespace Engine {

class Object {
 public:
  Object() : token_(std::make_shared<char>()) {}
  // A copy is a new instance with its own lifetime; handles to the original stay on it.
  Object(const Object&) : token_(std::make_shared<char>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  const std::shared_ptr<char>& LifeToken() const { return token_; }

 protected:
  // Called just before deletion so weak handles read "gone" even during teardown.
  void ExpireHandles() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace Engine
