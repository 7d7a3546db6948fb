/*
 * Builds scenes through registered factories and swaps them in. LoadScene runs the factory and its
 * queued steps in one call, while LoadSceneAsync only records a pending load that Tick advances by
 * one piece per call. Both drop an earlier pending load first and end in Activate.
 */
#include "SceneManager.h"

#include "Refusal.h"
#include "Scene.h"
#include "StartTrace.h"
#include "World.h"

namespace Engine {

GameObject* SceneBuild::CreateRoot(std::string name) const {
  return world_.CreateRoot(std::move(name), scene_);
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneFactory factory) {
  if (factory) factories_[std::move(name)] = std::move(factory);
}

void SceneManager::Activate(Scene& scene) {
  Scene& old = world_.activeScene();
  world_.SetActiveScene(scene);
  // Reactivating the same scene must not unload it, and the persistent scene outlives every
  // switch.
  if (&old != &scene && &old != &world_.persistentScene()) world_.UnloadScene(old);
  world_.SetSceneLive(scene, true);
  if (StartTrace::Enabled()) StartTrace::Mark("scene active: " + scene.name());
}

void SceneManager::AbandonPending() {
  if (!pending_) return;
  // The pointer is saved first because reset frees the record that holds it.
  Scene* scene = pending_->scene;
  pending_.reset();
  if (scene != nullptr) world_.UnloadScene(*scene);
}

bool SceneManager::LoadScene(const std::string& name) {
  const auto it = factories_.find(name);
  if (it == factories_.end()) {
    Refuse("LoadScene", "no scene named '" + name + "' is registered",
           "Register its factory with SceneManager::Register before loading it");
    return false;
  }
  AbandonPending();
  Scene& scene = world_.CreateScene(name);
  SceneBuild build(world_, scene);
  it->second(build);
  for (std::size_t i = 0; i < build.steps_.size(); ++i) build.steps_[i]();  // steps may queue steps
  Activate(scene);
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!factories_.contains(name)) {
    Refuse("LoadSceneAsync", "no scene named '" + name + "' is registered",
           "Register its factory with SceneManager::Register before loading it");
    return nullptr;
  }
  AbandonPending();
  pending_ = std::make_unique<PendingLoad>();
  pending_->operation = std::make_shared<SceneLoadOperation>();
  pending_->operation->name_ = name;
  pending_->scene = &world_.CreateScene(name);
  pending_->build = std::make_unique<SceneBuild>(world_, *pending_->scene);
  return pending_->operation;
}

void SceneManager::Tick() {
  if (!pending_) return;
  PendingLoad& load = *pending_;
  SceneLoadOperation& operation = *load.operation;
  if (!load.factoryRan) {
    load.factoryRan = true;
    factories_[operation.name_](*load.build);
  } else if (load.nextStep < load.build->steps_.size()) {
    // Runs a copy, because the step may queue more steps and reallocate the vector, or start
    // another load that frees it.
    auto step = load.build->steps_[load.nextStep++];
    step();
  }
  if (!pending_ || pending_.get() != &load) return;  // a step started another load
  // The factory counts as one piece: if it queues 3 steps, progress after it is 0.9 * 1 / 4 =
  // 0.225. Steps queued later raise the total, so progress can drop.
  const std::size_t total = load.build->steps_.size() + 1;
  const std::size_t done = load.nextStep + 1;
  operation.progress_ = buildProgressEnd * static_cast<float>(done) / static_cast<float>(total);
  if (done < total || !operation.allowSceneActivation) return;
  // Keeps the operation alive past the reset. Clearing pending_ before activation lets hooks and
  // completed handlers start a new load that is not cleared here.
  auto keep = load.operation;
  Scene& scene = *load.scene;
  pending_.reset();
  Activate(scene);
  keep->progress_ = 1.0f;
  keep->done_ = true;
  keep->completed.Invoke();
}

}  // namespace Engine
