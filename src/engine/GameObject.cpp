/*
 * Keeps the object tree consistent while objects are switched on or off, moved and reordered, and
 * runs the Awake, OnEnable and OnDisable hooks that follow. The list that owns an object is its
 * parent's children_ or, for a root, its scene's roots_; moving and reordering choose between them
 * by testing parent_. SetActive and SetParent compare the wanted state with activeInHierarchy_ and
 * pass a difference to PropagateActivation, which collects the subtree, writes its flags and then
 * calls the hooks. Hooks can change the same flags, so these are tested again around the calls.
 */
#include "GameObject.h"

#include <algorithm>

#include "RectTransform.h"
#include "Refusal.h"
#include "RoutineScheduler.h"
#include "Scene.h"
#include "World.h"

namespace Engine {

namespace {

// Objects whose activeInHierarchy flips when `root` does, parents before children.
void CollectActivation(GameObject& object, bool active, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    // A child switched off by its own flag stays inactive whatever its parent does, so the walk
    // stops there and leaves its whole subtree alone.
    if (child->activeSelf() && child->activeInHierarchy() != active)
      CollectActivation(*child, active, out);
  }
}

}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  // The RectTransform goes in directly, not through Attach, so it takes slot 0 before any other
  // component and rect_ is valid from construction on.
  auto rect = std::make_unique<RectTransform>();
  rect->owner_ = this;
  rect_ = rect.get();
  components_.push_back(std::move(rect));
}

GameObject::~GameObject() { ExpireHandles(); }

void GameObject::ExpireAllHandles() {
  ExpireHandles();
  for (auto& component : components_) component->ExpireHandles();
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->scene_;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  world_->MarkVisualChange();
  components_.push_back(std::move(component));
  auto* behaviour = dynamic_cast<Behaviour*>(raw);
  if (behaviour == nullptr || !activeInHierarchy_) return raw;
  behaviour->awoken_ = true;
  behaviour->Awake();
  // Awake may have disabled the behaviour, deactivated the object or asked for destruction, so
  // everything is tested again. It may also have switched the object off and on, in which case
  // ActivateComponents has already called OnEnable and enableCalled_ prevents a second call.
  if (behaviour->enabled_ && activeInHierarchy_ && !behaviour->enableCalled_ &&
      !behaviour->destroyRequested_) {
    behaviour->enableCalled_ = true;
    world_->RegisterEnabled(*behaviour);
    behaviour->OnEnable();
  }
  return raw;
}

void GameObject::ActivateComponents() {
  const std::size_t count = components_.size();  // ones added by a hook wake up in Attach
  // Goes by index because a hook that adds a component can reallocate components_, which would
  // invalidate iterators. The loop ends early if a hook deactivates the object.
  for (std::size_t i = 0; i < count && activeInHierarchy_; ++i) {
    Component* component = components_[i].get();
    if (!component->HasTrait(ComponentTrait::Behaviour) || component->destroyRequested_) continue;
    auto* behaviour = static_cast<Behaviour*>(component);
    if (!behaviour->awoken_) {
      behaviour->awoken_ = true;
      behaviour->Awake();
    }
    if (behaviour->enabled_ && activeInHierarchy_ && !behaviour->enableCalled_) {
      behaviour->enableCalled_ = true;
      world_->RegisterEnabled(*behaviour);
      behaviour->OnEnable();
    }
  }
}

void GameObject::DeactivateComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]->HasTrait(ComponentTrait::Behaviour)) continue;
    auto* behaviour = static_cast<Behaviour*>(components_[i].get());
    // Routines stop even when OnEnable was never called, so this stands outside the enableCalled_
    // test below.
    if (behaviour->routineCount_ > 0) world_->routines().StopAllOf(*behaviour);
    if (behaviour->enableCalled_) {
      // Cleared before the hook runs, so an OnDisable that leads back here does not get called a
      // second time.
      behaviour->enableCalled_ = false;
      world_->UnregisterEnabled(*behaviour);
      behaviour->OnDisable();
    }
  }
}

// Flags of the whole subtree change first, then hooks run: enabling parents first,
// disabling children first. A hook that flips an object not yet reached wins.
void GameObject::PropagateActivation(bool active) {
  world_->MarkVisualChange();
  std::vector<GameObject*> changed;
  CollectActivation(*this, active, changed);
  // Weak handles, because hooks run between the visits: an object whose handles have expired by
  // its turn reads as null and is passed over.
  std::vector<WeakRef<GameObject>> handles(changed.begin(), changed.end());
  for (GameObject* object : changed) object->activeInHierarchy_ = active;
  if (active) {
    for (auto& handle : handles) {
      if (GameObject* object = handle.Get(); object != nullptr && object->activeInHierarchy_) {
        object->ActivateComponents();
      }
    }
  } else {
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
      if (GameObject* object = it->Get(); object != nullptr && !object->activeInHierarchy_) {
        object->DeactivateComponents();
      }
    }
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root takes its scene's live state in place of a parent's; with neither parent nor scene the
  // object counts as inactive. Switching on a child of an inactive parent therefore changes only
  // activeSelf_: shouldBe stays false and no hook runs.
  const bool parentActive =
      parent_ != nullptr ? parent_->activeInHierarchy_ : (scene_ != nullptr && scene_->live_);
  const bool shouldBe = active && parentActive;
  if (shouldBe != activeInHierarchy_) PropagateActivation(shouldBe);
}

void GameObject::MarkTransformDirty() {
  world_->MarkVisualChange();
  if (rect_->dirty_) return;  // its subtree is dirty already
  rect_->dirty_ = true;
  for (auto& child : children_) child->MarkTransformDirty();
}

// Hands ownership to the caller, and dropping the result deletes the object. The object must be in
// its parent's or scene's list, since the search result is used without a test for the end.
// parent_ and scene_ keep their old values, so the caller has to set them when it inserts the
// object elsewhere.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  return self;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
    if (p == ancestor) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent == this) {
    Refuse("SetParent", Describe(this) + " cannot be its own parent",
           "Give it another object as parent, or nullptr to make it a root");
    return;
  }
  // A parent from inside this subtree would cut the branch off from its scene and make it own
  // itself, and the loops that climb parent_ would never end.
  if (newParent != nullptr && newParent->IsChildOf(this)) {
    Refuse("SetParent",
           Describe(this) + " cannot become a child of " + Describe(newParent) +
               ", which lies inside it (a cycle)",
           "Move " + Describe(newParent) + " out of " + Describe(this) +
               " first, or choose a parent outside it");
    return;
  }
  if (newParent != nullptr && newParent->world_ != world_) {
    Refuse("SetParent",
           Describe(this) + " and " + Describe(newParent) + " belong to different worlds",
           "Create the object in the parent's world (World::CreateObject or Instantiate there)");
    return;
  }
  // Position and scene are both read while parent_ still names the old parent; scene() climbs
  // through it to the root that holds the scene pointer.
  const Vector2 worldPosition = rect_->position();
  Scene* targetScene = scene();
  std::unique_ptr<GameObject> self = DetachFromOwner();
  if (newParent != nullptr) {
    parent_ = newParent;
    scene_ = nullptr;
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    scene_ = targetScene;
    targetScene->roots_.push_back(std::move(self));
  }
  // Cached transforms in the subtree were worked out under the old parent, so they are marked
  // before the saved world position is applied under the new one.
  MarkTransformDirty();
  if (worldPositionStays) rect_->SetPosition(worldPosition);
  world_->NotifyHierarchyChanged();
  // Activation comes last, so hooks find the object already in its new list with its transform
  // settled. Moving an active object under an inactive parent runs the disabling walk here.
  const bool parentActive = parent_ != nullptr ? parent_->activeInHierarchy_ : scene_->live_;
  const bool shouldBe = activeSelf_ && parentActive;
  if (shouldBe != activeInHierarchy_) PropagateActivation(shouldBe);
}

std::size_t GameObject::GetSiblingIndex() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  const std::size_t from = GetSiblingIndex();
  // The list contains this object, so its size is at least 1 and the subtraction cannot wrap
  // around.
  const std::size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  auto first = siblings.begin();
  // Rotating shifts the objects in between by one place and keeps their order. In A B C D, moving
  // A from 0 to 2 gives B C A D; moving D from 3 to 1 gives A D B C.
  if (from < to) {
    std::rotate(first + static_cast<std::ptrdiff_t>(from),
                first + static_cast<std::ptrdiff_t>(from) + 1,
                first + static_cast<std::ptrdiff_t>(to) + 1);
  } else {
    std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                first + static_cast<std::ptrdiff_t>(from) + 1);
  }
  world_->NotifyHierarchyChanged();
}

// The cast yields the largest size_t, which SetSiblingIndex clamps to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const GameObject* current = this;
  std::size_t start = 0;
  while (current != nullptr) {
    // For "a/b" the first round takes "a" and moves start to 2; the second finds no slash, takes
    // the rest, "b", and leaves the loop. A name that is not found makes current null, which ends
    // the search with null.
    const std::size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty()) return nullptr;  // "a//b", leading or trailing slash
    current = current->FindChild(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(current);
}

}  // namespace Engine
