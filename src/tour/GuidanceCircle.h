// The guidance's spotlight: the whole screen dimmed except a circle (or two) around the
// spotlighted rectangles, whose radius is half the target's diagonal. The circle is a
// soft-edged picture and four dark panels fill the rest; the touch filter lets touches
// through the targets only. Main thread only.
#pragma once

#include <array>
#include <memory>

#include "GameBehaviour.h"
#include "GuidanceEventPenetrate.h"
#include "MapSkin.h"
#include "engine/Image.h"

namespace Dev::Klondike::UI {

class GuidanceCircle : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<GuidanceCircle>(); }

  static constexpr Engine::Color dim_colour{0, 0, 0, 0.7f};
  // The soft picture is clear up to this share of its half width.
  static constexpr float clear_share = 0.55f;

  // A hidden spotlight layer stretched over parent.
  static GuidanceCircle& Create(Engine::GameObject& parent, const MapSkin& skin);

  void SetTargetRect(Engine::RectTransform* targetRtf, Engine::RectTransform* targetRtf2);
  void SetTarget(Engine::RectTransform* target, Engine::RectTransform* target2);
  void Hide();
  bool IsShowing() const { return gameObject()->activeSelf(); }

  Engine::RectTransform* Target = nullptr;
  Engine::RectTransform* Target2 = nullptr;
  Engine::RectTransform* targetRtf = nullptr;
  Engine::RectTransform* targetRtf2 = nullptr;
  std::array<Engine::Vector2, 4> corners{};
  float radius = 0.0f;
  GuidanceEventPenetrate* guidanceEventPenetrate = nullptr;
  Engine::Image* spotlight = nullptr;
  std::array<Engine::Image*, 4> dimPanels{};

 protected:
  void LateUpdate() override;

 private:
  float RadiusOf(const Engine::RectTransform& target);
  Engine::Vector2 CenterOf(const Engine::RectTransform& target,
                           const Engine::RectTransform* space) const;
  void Place();

  Engine::Vector2 center{};
};

}  // namespace Dev::Klondike::UI
