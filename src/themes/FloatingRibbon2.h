// A ribbon picture that waves: a grid mesh over the sprite, sampleRate units a cell, whose
// columns ride a sine with game time, still at the left edge and widest at the right.
// Owns its mesh; drives the MeshRenderer on its object (added when missing). Main thread
// only.
#pragma once

#include <memory>

#include "GameBehaviour.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"

namespace Engine {
class LayoutLoader;
}

namespace Dev::Klondike {

class FloatingRibbon2 : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<FloatingRibbon2>(*this);
  }
  FloatingRibbon2() = default;
  // A copy builds its own mesh when it wakes.
  FloatingRibbon2(const FloatingRibbon2& other);

  // Lets layouts place it ("type": "FloatingRibbon2", its fields by name).
  static void RegisterLayoutReader(Engine::LayoutLoader& loader);
  // The wave at t = elapsed game time × speed.
  void Wave(float t);
  const Engine::Mesh* mesh() const { return mesh_.get(); }

  float textureWidth = 100;
  float textureHeight = 100;
  float sampleRate = 10;
  float yRatio = 1;
  float xRatio = 1;
  float speed = 1;
  float xOffsetRatio = 0;
  int xVerticeCount = 10;
  int yVerticeCount = 10;
  float elapsed = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BuildMesh();

  std::shared_ptr<Engine::Mesh> mesh_;
  Engine::MeshRenderer* renderer = nullptr;
};

}  // namespace Dev::Klondike
