// Named scene factories and scene loading. A load builds the new scene over several frames
// (the factory runs on the first, then one queued step per frame) while the current scene
// keeps running, reports progress (up to 0.9 while building), holds activation until
// allowed, then destroys the old scene's objects (persistent ones survive) and activates the
// new one (1.0, done). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Action.h"

namespace Engine {

class GameObject;
class Scene;
class World;

// Handed to a factory: where to put the new scene's roots, and how to spread the work.
class SceneBuild {
 public:
  SceneBuild(World& world, Scene& scene) : world_(world), scene_(scene) {}
  World& world() const { return world_; }
  Scene& scene() const { return scene_; }
  GameObject* CreateRoot(std::string name) const;
  // Queues more work for a later frame of the load (immediately in a synchronous load).
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

 private:
  friend class SceneManager;
  World& world_;
  Scene& scene_;
  std::vector<std::function<void()>> steps_;
};

using SceneFactory = std::function<void(SceneBuild&)>;

// State of one asynchronous load, shared with whoever started it.
class SceneLoadOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }
  // While false the load stops at 0.9 and the old scene stays.
  bool allowSceneActivation = true;
  Action<> completed;

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  static constexpr float buildProgressEnd = 0.9f;

  explicit SceneManager(World& world) : world_(world) {}
  ~SceneManager();

  void Register(std::string name, SceneFactory factory);
  bool HasScene(const std::string& name) const { return factories_.contains(name); }
  // Builds and activates at once. Unknown name: false, nothing changes.
  bool LoadScene(const std::string& name);
  // Null for an unknown name. A second load while one runs replaces the pending one.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  bool isLoading() const { return pending_ != nullptr; }

  // Called by the world once per frame.
  void Tick();

 private:
  struct PendingLoad {
    std::shared_ptr<SceneLoadOperation> operation;
    Scene* scene = nullptr;
    std::unique_ptr<SceneBuild> build;
    std::size_t nextStep = 0;
    bool factoryRan = false;
  };
  void Activate(Scene& scene);
  void AbandonPending();

  World& world_;
  std::unordered_map<std::string, SceneFactory> factories_;
  std::unique_ptr<PendingLoad> pending_;
};

}  // namespace Engine
