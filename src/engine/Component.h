// Base of every component attached to a GameObject. A component is owned by its object,
// lives exactly as long as it (or until destroyed on its own) and knows its owner.
// Plain data components (RectTransform, layout data) derive from this; components with
// a lifecycle derive from Behaviour. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "Object.h"

namespace Engine {

class GameObject;
class RectTransform;
class World;

// Kinds the hot walks (touch hit tests, drawing) look for without a dynamic_cast.
enum class ComponentTrait : std::uint8_t {
  None = 0,
  Behaviour = 1,
  Graphic = 2,
  CanvasGroup = 4,
  Mask = 8,
};

class Component : public Object {
 public:
  Component() = default;
  // Copies field values only; the copy belongs to no object until attached.
  Component(const Component& other) : Object(other), traits_(other.traits_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  RectTransform& rectTransform() const;
  World& world() const;
  bool IsDestroyRequested() const { return destroyRequested_; }
  // Tells the world that what this component draws changed, so the next frame is drawn.
  // Data components whose fields are written directly call it after a change.
  void MarkVisualChange() const;

  // Deep copy for Instantiate; use ClonedAs<T> to implement it.
  virtual std::unique_ptr<Component> Clone() const = 0;

  bool HasTrait(ComponentTrait trait) const {
    return (traits_ & static_cast<std::uint8_t>(trait)) != 0;
  }

 protected:
  void AddTrait(ComponentTrait trait) { traits_ |= static_cast<std::uint8_t>(trait); }

  template <class T>
  std::unique_ptr<Component> ClonedAs() const {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool destroyRequested_ = false;
  std::uint8_t traits_ = 0;
};

}  // namespace Engine
