// A node of the scene tree: name, own active flag, parent, ordered children (the order is
// the drawing order: later siblings draw on top), a RectTransform and components. Owns its
// children and components; is owned by its parent or, for a root, by its Scene.
// Depends on World for lifecycle bookkeeping. Main thread only.
//
// Lifecycle, in the order the hooks run:
//  - Awake: once, when the object is first active in the hierarchy (AddComponent on an active
//    object calls it at once). Then OnEnable, if the behaviour is enabled. Per object, each
//    behaviour gets Awake then OnEnable in component order; parents before children.
//  - Start: once, before the first Update the behaviour takes part in. All pending Starts run
//    at the beginning of a frame's update phase; a behaviour enabled during an Update gets its
//    Start (and first Update) in the next frame.
//  - Each frame: input events, Start, Update, routines, tweens, LateUpdate, layout, then
//    deferred destruction (see World::Tick).
//  - OnDisable: when the behaviour is disabled or its object leaves the active hierarchy;
//    children before parents.
//  - Destroy(object) only marks it; at the end of the frame the subtree gets OnDisable (if
//    enabled), then OnDestroy (children first, only where Awake ran), and is deleted. Weak
//    handles to it read null from then on. Destroying twice or destroying null does nothing.
//
// Changing the tree during a walk: allowed from any hook or callback. Update and LateUpdate
// walk a list of enabled behaviours, not the tree, so reparenting or reordering during them
// is safe; behaviours enabled during the walk join the next frame; those disabled during it
// are skipped. Activation walks take a copy of the children before calling hooks. Deletion
// is always deferred to the end of the frame, so pointers stay valid within a frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Behaviour.h"
#include "Object.h"

namespace Engine {

class RectTransform;
class Scene;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  World& world() const { return *world_; }
  RectTransform& rectTransform() const { return *rect_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Hierarchy. SetParent(nullptr) makes it a root of its current scene.
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const;
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  bool IsChildOf(const GameObject* ancestor) const;
  std::size_t GetSiblingIndex() const;
  // Out-of-range indices are clamped (like the engines the game expects).
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Scene* scene() const;

  // Finds a direct child by name, or a descendant by a "a/b/c" path of names. Empty,
  // malformed or missing paths return null.
  GameObject* FindChild(std::string_view name) const;
  GameObject* Find(std::string_view path) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;  // this object first, then ancestors
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this object first, depth-first
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  friend class RectTransform;

  Component* Attach(std::unique_ptr<Component> component);
  void PropagateActivation(bool active);
  void ActivateComponents();
  void DeactivateComponents();
  void MarkTransformDirty();
  std::unique_ptr<GameObject> DetachFromOwner();
  void ExpireAllHandles();

  World* world_;
  std::string name_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the RectTransform
  RectTransform* rect_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get());
        typed != nullptr && !component->IsDestroyRequested()) {
      return typed;
    }
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* object = this; object != nullptr; object = object->parent_) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  out.clear();
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get());
        typed != nullptr && !component->IsDestroyRequested()) {
      out.push_back(typed);
    }
  }
}

}  // namespace Engine
