/*
 * Runs the object tree frame by frame. Tick fixes the order: input, scene changes, Start, Update,
 * routines, tweens, LateUpdate, then the destructions requested along the way. Callbacks may
 * enable, disable or destroy things in the middle of a pass, so the lists are walked by index,
 * removed behaviours become null entries, and pending destructions are held as weak handles.
 * Scenes own root objects and objects own their children, so moving or deleting a tree means
 * handing over one unique_ptr. The sorted list of root canvases is cached and rebuilt when marked
 * dirty.
 */
#include "World.h"

#include <algorithm>

#include "Canvas.h"
#include "CanvasGroup.h"
#include "EventSystem.h"
#include "GameObject.h"
#include "RectTransform.h"
#include "Refusal.h"
#include "RoutineScheduler.h"
#include "Scene.h"
#include "SceneManager.h"
#include "TweenManager.h"

namespace Engine {

namespace {

// Expire handles across a subtree before deletion, so nothing reads it half-destroyed.
void ExpireTree(GameObject& object, std::vector<GameObject*>& out) {
  // Only gathers the subtree, parent first; DestroyNow expires the handles from this list while
  // the whole tree is still allocated.
  out.push_back(&object);
  for (std::size_t i = 0; i < object.childCount(); ++i) ExpireTree(*object.GetChild(i), out);
}

}  // namespace

World::World(WorldOptions options)
    : random_(options.randomSeed),
      screenSize_(options.screenSize),
      tweens_(std::make_unique<TweenManager>()),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      eventSystem_(std::make_unique<EventSystem>(*this)) {
  clock_.SetFixedStep(options.fixedStep, options.fixedStepSeconds);
  eventSystem_->onPlayerInput.Add([this] { lastPlayerInput_ = clock_.unscaledTimeAsDouble(); });
  // Created first so that it sits at index 0. Both scenes are still empty, so live_ is set
  // directly, with no roots to activate.
  persistentScene_ = &CreateScene("DontDestroyOnLoad");
  persistentScene_->live_ = true;
  activeScene_ = &CreateScene("Untitled");
  activeScene_->live_ = true;
  sceneManager_ = std::make_unique<SceneManager>(*this);
}

// Scenes are unloaded from the back, so the persistent scene goes last and remains available as
// the active scene while the others are taken down.
World::~World() {
  sceneManager_.reset();
  // Objects first (their OnDestroy may still kill tweens or stop routines), then the rest.
  while (!scenes_.empty()) UnloadScene(*scenes_.back());
  routines_->StopAll();
  tweens_->Clear();
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  return *scenes_.back();
}

void World::SetSceneLive(Scene& scene, bool live) {
  if (scene.live_ == live) return;
  scene.live_ = live;
  // A snapshot of weak handles: roots added or removed while activation spreads cannot upset the
  // loop, and a root that died meanwhile is skipped.
  std::vector<WeakRef<GameObject>> roots;
  for (auto& root : scene.roots_) roots.emplace_back(root.get());
  for (auto& handle : roots) {
    GameObject* root = handle.Get();
    if (root == nullptr) continue;
    const bool shouldBe = root->activeSelf_ && live;
    if (shouldBe != root->activeInHierarchy_) root->PropagateActivation(shouldBe);
  }
  canvasesDirty_ = true;
}

// Destroys the roots at once, without waiting for the end of the frame. The active scene falls
// back to the persistent one before the scene is freed, so activeScene_ does not point at a
// deleted scene.
void World::UnloadScene(Scene& scene) {
  while (!scene.roots_.empty()) DestroyNow(*scene.roots_.back());
  if (activeScene_ == &scene) activeScene_ = persistentScene_;
  std::erase_if(scenes_, [&scene](const auto& s) { return s.get() == &scene; });
}

GameObject* World::CreateRoot(std::string name, Scene& scene) {
  MarkVisualChange();
  scene.roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = scene.roots_.back().get();
  object->scene_ = &scene;
  object->activeInHierarchy_ = scene.live_;
  return object;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  if (parent == nullptr) return CreateRoot(std::move(name), *activeScene_);
  MarkVisualChange();
  parent->children_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = parent->children_.back().get();
  object->parent_ = parent;
  // A child starts out as active as its parent, so one created under a hidden parent is hidden
  // too.
  object->activeInHierarchy_ = parent->activeInHierarchy_;
  return object;
}

// The copy is built detached and attached at the end, so a parent inside the original
// (copying an object into its own subtree) is not copied into itself.
GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, original.name_);
  struct Pair {
    const GameObject* source;
    GameObject* copy;
  };
  // A work list replaces recursion. Pairs are taken from the back, but children are appended to
  // each copy in source order, so sibling order is kept.
  std::vector<Pair> work{{&original, owned.get()}};
  while (!work.empty()) {
    const Pair pair = work.back();
    work.pop_back();
    pair.copy->activeSelf_ = pair.source->activeSelf_;
    pair.copy->rect_->CopyValuesFrom(*pair.source->rect_);
    // Starts at 1 because a new GameObject already comes with its rect, whose values were copied
    // just above.
    for (std::size_t i = 1; i < pair.source->components_.size(); ++i) {
      const Component& component = *pair.source->components_[i];
      // A component already waiting for destruction is not carried into the copy.
      if (component.IsDestroyRequested()) continue;
      auto clone = component.Clone();
      clone->owner_ = pair.copy;
      pair.copy->components_.push_back(std::move(clone));
    }
    for (const auto& child : pair.source->children_) {
      pair.copy->children_.push_back(std::make_unique<GameObject>(*this, child->name_));
      GameObject* childCopy = pair.copy->children_.back().get();
      childCopy->parent_ = pair.copy;
      work.push_back({child.get(), childCopy});
    }
  }
  GameObject* root = owned.get();
  if (parent != nullptr) {
    root->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    root->scene_ = activeScene_;
    activeScene_->roots_.push_back(std::move(owned));
  }
  // Activation comes last, when the copy is complete and attached, so whatever it triggers finds
  // the full tree in place.
  const bool parentActive = parent != nullptr ? parent->activeInHierarchy_ : activeScene_->live_;
  if (root->activeSelf_ && parentActive) root->PropagateActivation(true);
  return root;
}

void World::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  // A weak handle, because the object may be gone before its turn: if a parent and its child are
  // both requested, destroying the parent expires the child's entry.
  pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (component == nullptr || component->destroyRequested_ || component->gameObject() == nullptr)
    return;
  if (dynamic_cast<RectTransform*>(component) != nullptr) {
    Refuse("Destroy",
           "the RectTransform of " + Describe(component->gameObject()) +
               " lives and dies with its object",
           "Destroy the object itself");
    return;
  }
  component->destroyRequested_ = true;
  pendingComponentDestroy_.emplace_back(component);
}

// Climbs to the root and moves the whole tree, since only roots belong to a scene directly. A tree
// already in the persistent scene is left alone.
void World::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  GameObject* root = object;
  while (root->parent_ != nullptr) root = root->parent_;
  Scene* from = root->scene_;
  if (from == nullptr || from == persistentScene_) return;
  std::unique_ptr<GameObject> owned = root->DetachFromOwner();
  root->scene_ = persistentScene_;
  persistentScene_->roots_.push_back(std::move(owned));
  // The two scenes may differ in being live, so the tree's activity is worked out again after the
  // move.
  const bool shouldBe = root->activeSelf_ && persistentScene_->live_;
  if (shouldBe != root->activeInHierarchy_) root->PropagateActivation(shouldBe);
}

// "Menu/Panel/Button" is split at the first slash into root "Menu" and the rest, "Panel/Button". A
// path that is empty or starts with a slash has no root name and gives null.
GameObject* World::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  if (rootName.empty()) return nullptr;
  for (const auto& scene : scenes_) {
    if (!scene->live_) continue;
    GameObject* root = scene->FindRoot(rootName);
    if (root == nullptr) continue;
    if (slash == std::string_view::npos) return root;
    // When the rest of the path is missing under this root, the search goes on in the next live
    // scene.
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void World::RegisterEnabled(Behaviour& behaviour) {
  MarkVisualChange();
  // The behaviour remembers its index in enabled_, so UnregisterEnabled can clear the entry
  // without searching.
  behaviour.updateSlot_ = static_cast<std::int32_t>(enabled_.size());
  enabled_.push_back(&behaviour);
  // Queued at most once, and not again after Start has run, however often the behaviour is
  // enabled.
  if (!behaviour.started_ && !behaviour.startQueued_) {
    behaviour.startQueued_ = true;
    pendingStart_.push_back(&behaviour);
  }
}

void World::UnregisterEnabled(Behaviour& behaviour) {
  if (behaviour.updateSlot_ < 0) return;
  MarkVisualChange();
  // The entry is nulled, not erased, because RunUpdates may be walking the list; CompactUpdateList
  // closes the gap later.
  enabled_[static_cast<std::size_t>(behaviour.updateSlot_)] = nullptr;
  behaviour.updateSlot_ = -1;
  enabledHasHoles_ = true;
}

void World::ForgetPendingStart(Behaviour& behaviour) {
  if (!behaviour.startQueued_) return;
  // Nulled for the same reason: RunStarts may be partway through this list.
  std::replace(pendingStart_.begin(), pendingStart_.end(), &behaviour,
               static_cast<Behaviour*>(nullptr));
  behaviour.startQueued_ = false;
}

void World::RegisterCanvas(Canvas& canvas) {
  canvases_.push_back(&canvas);
  canvasesDirty_ = true;
}

void World::UnregisterCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  canvasesDirty_ = true;
}

const std::vector<Canvas*>& World::rootCanvases() const {
  if (!canvasesDirty_) return rootCanvases_;
  rootCanvases_.clear();
  for (Canvas* canvas : canvases_) {
    if (canvas->isRootCanvas()) rootCanvases_.push_back(canvas);
  }
  // The sort is stable, so canvases with equal order keep their registration order: orders 5, 0, 5
  // become 0, the first 5, the second 5.
  std::stable_sort(
      rootCanvases_.begin(), rootCanvases_.end(),
      [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  canvasesDirty_ = false;
  return rootCanvases_;
}

void World::RefreshCanvases() {
  for (Canvas* canvas : rootCanvases()) canvas->Refresh(screenSize_);
}

void World::RunStarts() {
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {  // Starts may enable more
    Behaviour* behaviour = pendingStart_[i];
    if (behaviour == nullptr) continue;
    // Cleared even if the behaviour was disabled in the meantime, so that enabling it again puts
    // it back in the queue.
    behaviour->startQueued_ = false;
    if (behaviour->enableCalled_ && !behaviour->started_) {
      behaviour->started_ = true;
      behaviour->Start();
    }
  }
  pendingStart_.clear();
}

void World::RunUpdates(bool late) {
  // The count is taken up front, so behaviours enabled during this pass wait for a later one.
  // Those not yet started are skipped until RunStarts has reached them.
  const std::size_t count = enabled_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = enabled_[i];
    if (behaviour == nullptr || !behaviour->started_) continue;
    if (late) {
      behaviour->LateUpdate();
    } else {
      behaviour->Update();
    }
  }
  CompactUpdateList();
}

void World::CompactUpdateList() {
  if (!enabledHasHoles_) return;
  // [A, null, C] becomes [A, C], and C's slot must change from 2 to 1 or a later UnregisterEnabled
  // would clear the wrong entry.
  std::erase(enabled_, nullptr);
  for (std::size_t i = 0; i < enabled_.size(); ++i)
    enabled_[i]->updateSlot_ = static_cast<std::int32_t>(i);
  enabledHasHoles_ = false;
}

void World::Tick(float realSeconds, float maxStep) {
  clock_.Advance(realSeconds, maxStep);
  tasks_.Drain();
  // Canvases take the current screen size before input is processed, so pointers meet the new
  // layout.
  RefreshCanvases();
  eventSystem_->Process();
  // Decided after input, so a touch reported by Process ends the rest in the same frame.
  tweens_->restEndless = AmbientResting();
  sceneManager_->Tick();
  RunStarts();
  RunUpdates(false);
  routines_->Tick();
  tweens_->Update(clock_.deltaTime(), clock_.unscaledDeltaTime());
  // LateUpdate follows routines and tweens, so it sees the values they set this frame.
  RunUpdates(true);
  ProcessDestroys();
}

void World::StepFrames(int frames) {
  // The clock's mode is saved and put back afterwards; the step length itself is unchanged.
  const bool wasFixed = clock_.isFixedStep();
  const float step = clock_.fixedStep();
  clock_.SetFixedStep(true, step);
  for (int i = 0; i < frames; ++i) Tick(step);
  clock_.SetFixedStep(wasFixed, step);
}

void World::StepSeconds(float seconds) {
  // The small margin absorbs rounding: with a step of 0.02, 0.1 seconds takes five frames even if
  // the sum falls a hair short. The guard ends the loop when game time does not advance.
  const double end = clock_.timeAsDouble() + seconds - 1e-6;
  int guard = 0;
  while (clock_.timeAsDouble() < end && ++guard < 1'000'000) StepFrames(1);
}

void World::ProcessDestroys() {
  // Components go before objects. A component whose destruction is requested during the object
  // loop stays queued for the next frame.
  for (std::size_t i = 0; i < pendingComponentDestroy_.size(); ++i) {
    if (Component* component = WeakRef<Component>(pendingComponentDestroy_[i]).Get())
      DestroyComponentNow(*component);
  }
  pendingComponentDestroy_.clear();
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {  // OnDestroy may destroy more
    if (GameObject* object = WeakRef<GameObject>(pendingDestroy_[i]).Get()) DestroyNow(*object);
  }
  pendingDestroy_.clear();
}

// Children are told before their parent. Clearing awoken_ before the call keeps OnDestroy from
// running twice, and a behaviour that never woke gets no call.
void World::CallOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object.childCount(); ++i) CallOnDestroy(*object.GetChild(i));
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (behaviour == nullptr) continue;
    if (behaviour->routineCount_ > 0) routines_->StopAllOf(*behaviour);
    ForgetPendingStart(*behaviour);
    if (behaviour->awoken_) {
      behaviour->awoken_ = false;
      behaviour->OnDestroy();
    }
  }
}

void World::DestroyNow(GameObject& object) {
  // Deactivation and OnDestroy run code that may delete this very object; an expired guard means
  // the work is done and object must not be touched.
  WeakRef<GameObject> guard(&object);
  if (object.activeInHierarchy_) object.PropagateActivation(false);
  if (guard.Get() == nullptr) return;
  CallOnDestroy(object);
  if (guard.Get() == nullptr) return;
  // Taking ownership keeps the tree allocated until the function returns, so every handle expires
  // before any memory is freed.
  std::unique_ptr<GameObject> owned = object.DetachFromOwner();
  std::vector<GameObject*> all;
  ExpireTree(*owned, all);
  for (GameObject* o : all) o->ExpireAllHandles();
  canvasesDirty_ = true;
}

void World::DestroyComponentNow(Component& component) {
  GameObject* owner = component.owner_;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    if (behaviour->routineCount_ > 0) routines_->StopAllOf(*behaviour);
    // A behaviour that is still enabled gets OnDisable before OnDestroy, and leaves the update
    // list first.
    if (behaviour->enableCalled_) {
      behaviour->enableCalled_ = false;
      UnregisterEnabled(*behaviour);
      behaviour->OnDisable();
    }
    ForgetPendingStart(*behaviour);
    if (behaviour->awoken_) {
      behaviour->awoken_ = false;
      behaviour->OnDestroy();
    }
  }
  // Looked up after the callbacks, since they may have changed the list.
  auto& components = owner->components_;
  const auto it = std::find_if(components.begin(), components.end(),
                               [&component](const auto& c) { return c.get() == &component; });
  if (it == components.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  components.erase(it);
  owned->ExpireHandles();
}

void World::VisitDrawOrder(const DrawVisitor& visitor) const {
  struct Walker {
    const DrawVisitor& visit;
    // alpha is passed by value, so a group affects its own object and subtree but not its
    // siblings.
    void operator()(const GameObject& object, float alpha) const {
      if (!object.activeInHierarchy()) return;
      for (const auto& component : object.components()) {
        if (!component->HasTrait(ComponentTrait::CanvasGroup)) continue;
        const auto* group = static_cast<const CanvasGroup*>(component.get());
        // An inherited 0.5 and a group alpha of 0.4 give 0.2; with ignoreParentGroups the result
        // is 0.4.
        if (group->enabled()) alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
      }
      visit(object, alpha);
      for (std::size_t i = 0; i < object.childCount(); ++i) (*this)(*object.GetChild(i), alpha);
    }
  };
  const Walker walker{visitor};
  for (const Canvas* canvas : rootCanvases()) walker(*canvas->gameObject(), 1.0f);
}

}  // namespace Engine
