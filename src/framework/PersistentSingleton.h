// Scene-behaviour singletons. PersistentSingleton: the first object becomes the instance
// and survives scene loads; later ones destroy themselves. HoldLastComponent: the newest
// object is the instance, counted, within its scene. A destroyed instance is never left
// behind as a dangling pointer: it reads as none.
#pragma once

#include <memory>

#include "EasyBehaviour.h"
#include "engine/World.h"

namespace Zara::Dev::Framework {

template <class T>
class PersistentSingleton : public EasyBehaviour {
 public:
  static T* Instance() { return instance; }
  static bool IsActive() { return instance != nullptr; }

 protected:
  void Awake() override {
    if (instance) {
      world().Destroy(gameObject());
      return;
    }
    instance = static_cast<T*>(this);
    world().DontDestroyOnLoad(gameObject());
    OnSingletonAwake();
  }
  void OnDestroy() override {
    if (instance != this) return;
    OnSingletonDestroy();
    instance = nullptr;
  }
  // Once, when this object has become the instance.
  virtual void OnSingletonAwake() {}
  // Once, when the instance's object is destroyed.
  virtual void OnSingletonDestroy() {}

 private:
  static inline T* instance = nullptr;
};

}  // namespace Zara::Dev::Framework

namespace Zara::Dev {

template <class T>
class HoldLastComponent : public EasyBehaviour {
 public:
  static T* Instance() { return instance; }
  static int LiveCount() { return liveCount; }

 protected:
  void Awake() override {
    ++liveCount;
    instance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    --liveCount;
    if (liveCount <= 0 || instance == this) instance = nullptr;
  }

 private:
  static inline T* instance = nullptr;
  static inline int liveCount = 0;
};

// The first object is kept across scene loads; any later one destroys itself.
class KeepFirstObject : public EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<KeepFirstObject>(); }
  static Engine::GameObject* Instance() { return instance; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::GameObject* instance = nullptr;
};

// Each new object replaces (destroys) the previous one and is kept across scene loads.
class KeepLastLiveObject : public EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override {
    return ClonedAs<KeepLastLiveObject>();
  }
  static Engine::GameObject* Instance() { return instance; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::GameObject* instance = nullptr;
  static inline int liveCount = 0;
};

// Keeps its object alive across scene loads once it has started.
class DontDestroy : public EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<DontDestroy>(); }

 protected:
  void Start() override { world().DontDestroyOnLoad(gameObject()); }
};

}  // namespace Zara::Dev
