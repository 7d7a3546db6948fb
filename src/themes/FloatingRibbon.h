// A ribbon drawn as a line that waves: its points run from xRange down to 0 and rise and
// fall on a sine that grows from nothing at x = 0 to yRange at x = xRange, moving with game
// time. Drives the LineRenderer on its object (added when missing). Main thread only.
#pragma once

#include <memory>

#include "GameBehaviour.h"
#include "engine/LineRenderer.h"

namespace Engine {
class LayoutLoader;
}

namespace Dev::Klondike {

class FloatingRibbon : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<FloatingRibbon>(); }

  // Lets layouts place it ("type": "FloatingRibbon", its fields by name).
  static void RegisterLayoutReader(Engine::LayoutLoader& loader);
  // The wave at t = elapsed game time × speed.
  void Wave(float t);

  int positionCount = 20;
  float xRange = 100;
  float yRange = 10;
  float startOffset = 0;
  float speed = 1;
  float multi = 1;
  float elapsed = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::LineRenderer* line = nullptr;
};

}  // namespace Dev::Klondike
