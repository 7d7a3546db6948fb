// A scene: a named set of root objects that are loaded and unloaded together. Owns its
// roots. While a scene is still loading it is not live: its objects exist but are not active
// in the hierarchy, so no hook runs until it is activated. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  bool isLive() const { return live_; }
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* GetRoot(std::size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
  }
  GameObject* FindRoot(std::string_view name) const;

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
