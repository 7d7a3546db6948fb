// The touch filter of the guidance's dimming layer: with targets set, a touch inside one
// of them passes through the layer to what lies beneath; every other touch is caught.
// Main thread only.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/PointerHandlers.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike::UI {

class GuidanceEventPenetrate : public Engine::Behaviour, public Engine::ITouchFilter {
 public:
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<GuidanceEventPenetrate>();
  }

  // Whether the layer catches a touch at the screen point.
  bool IsRaycastLocationValid(Engine::Vector2 screenPoint) const override;

  const Engine::RectTransform* target = nullptr;
  const Engine::RectTransform* target2 = nullptr;
};

}  // namespace Dev::Klondike::UI
