// The engine instance: owns the scenes (and through them every object), the clock, the
// routine scheduler, the tween manager, the event system, the scene manager, the main-loop
// task queue and the random generator, and runs one frame per Tick. Headless: drawing is a
// walk over the tree (VisitDrawOrder) that a render back end consumes. Main thread only,
// except mainLoopTasks().Append, which any thread may call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "FrameCpuMeter.h"
#include "Random.h"
#include "TaskQueue.h"
#include "Vector2.h"
#include "WeakRef.h"

namespace Engine {

class Behaviour;
class Canvas;
class Component;
class EventSystem;
class GameObject;
class RoutineScheduler;
class Scene;
class SceneManager;
class TweenManager;

struct WorldOptions {
  bool fixedStep = false;
  float fixedStepSeconds = Clock::defaultFixedStep;
  Vector2 screenSize{1080.0f, 1920.0f};
  std::uint64_t randomSeed = 0x853c49e6748fea9bULL;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  EventSystem& eventSystem() { return *eventSystem_; }
  const EventSystem& eventSystem() const { return *eventSystem_; }
  SceneManager& sceneManager() { return *sceneManager_; }
  TaskQueue& mainLoopTasks() { return tasks_; }
  Random& random() { return random_; }
  // What each frame of the frame loop cost the processor, once a run started measuring.
  FrameCpuMeter& frameCpu() { return frameCpu_; }
  const FrameCpuMeter& frameCpu() const { return frameCpu_; }

  // Endless motion (tweens that repeat for ever, looping particle effects, and whatever
  // else asks) holds still once the player has been away this long, so a game left alone
  // draws nothing; the next touch or key wakes it. 0 never rests.
  float ambientRestAfter = 0.0f;
  bool AmbientResting() const {
    return ambientRestAfter > 0.0f &&
           clock_.unscaledTimeAsDouble() - lastPlayerInput_ >= ambientRestAfter;
  }

  // Pixels; canvases rescale to it at the start of the next frame.
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 size) {
    if (size == screenSize_) return;
    screenSize_ = size;
    MarkVisualChange();
  }

  // Something drawn changed: an object moved, was shown, hidden, added, removed or
  // reordered, or a graphic took a new colour, picture or text. The frame loop draws a
  // frame only when this count moved since the last drawing. Cheap; main thread only.
  void MarkVisualChange() { ++visualVersion_; }
  std::uint64_t visualVersion() const { return visualVersion_; }

  Scene& activeScene() const { return *activeScene_; }
  Scene& persistentScene() const { return *persistentScene_; }

  // New object under parent, or a new root of the active scene (or of the given scene).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* CreateRoot(std::string name, Scene& scene);
  // Deep copy of the subtree and its components; field values are copied, pointers
  // between components are not remapped (bind them by name in Awake).
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Deferred to the end of the frame; null, twice or after deletion does nothing.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Moves the object's root into the persistent scene that survives scene changes.
  void DontDestroyOnLoad(GameObject* object);
  // "Root/child/grandchild" over the live scenes; null when not found.
  GameObject* Find(std::string_view path) const;

  // One frame. realSeconds is the measured frame time (ignored in fixed-step mode), cut
  // to maxStep; a loop that slept with nothing animating passes the time it slept, so
  // routines waiting on game time wake when they are due.
  void Tick(float realSeconds, float maxStep = Clock::maxDeltaTime);
  // Test helper: n frames of the fixed step (whatever the mode).
  void StepFrames(int frames);
  // Test helper: frames of the fixed step until at least this much game time has passed.
  void StepSeconds(float seconds);

  // Drawing order: root canvases by sorting order, each tree parent first, then children
  // in sibling order; inactive subtrees skipped. alpha is the CanvasGroup product.
  using DrawVisitor = std::function<void(const GameObject& object, float alpha)>;
  void VisitDrawOrder(const DrawVisitor& visitor) const;
  // Root canvases (no canvas above them), topmost last.
  const std::vector<Canvas*>& rootCanvases() const;

  // Bookkeeping used by objects and components; not for game code.
  void RegisterEnabled(Behaviour& behaviour);
  void UnregisterEnabled(Behaviour& behaviour);
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  Scene& CreateScene(std::string name);
  void SetSceneLive(Scene& scene, bool live);
  void UnloadScene(Scene& scene);
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  void NotifyHierarchyChanged() {
    canvasesDirty_ = true;
    MarkVisualChange();
  }
  void ForgetPendingStart(Behaviour& behaviour);

 private:
  void RunStarts();
  void RunUpdates(bool late);
  void CompactUpdateList();
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void CallOnDestroy(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RefreshCanvases();

  Clock clock_;
  double lastPlayerInput_ = 0.0;  // unscaled time
  Random random_;
  FrameCpuMeter frameCpu_;
  TaskQueue tasks_;
  Vector2 screenSize_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<EventSystem> eventSystem_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the persistent scene
  Scene* persistentScene_ = nullptr;
  Scene* activeScene_ = nullptr;
  std::unique_ptr<SceneManager> sceneManager_;

  std::vector<Behaviour*> enabled_;  // update order; null entries are removed ones
  bool enabledHasHoles_ = false;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Canvas*> canvases_;
  mutable std::vector<Canvas*> rootCanvases_;
  mutable bool canvasesDirty_ = true;
  std::uint64_t visualVersion_ = 1;
  std::vector<WeakRef<GameObject>> pendingDestroy_;
  std::vector<WeakRef<Component>> pendingComponentDestroy_;
};

}  // namespace Engine
