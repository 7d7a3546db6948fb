/*
 * Keeps the destructor where GameObject is a complete type, and finds the first root with a given
 * name, or null.
 */
#include "Scene.h"

#include "GameObject.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->name() == name) return root.get();
  }
  return nullptr;
}

}  // namespace Engine
