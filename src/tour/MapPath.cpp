/*
 * Builds a trail from straight image strips, one for each pair of neighbouring points, and reveals
 * it from its first point onwards. Create appends to strips and lengths together, in the order of
 * the points, and SetFillAmount relies on that shared index. Fewer than two points give a path
 * with no strips.
 */
#include "MapPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {
constexpr Engine::Color trail_colour{1.0f, 0.97f, 0.88f, 0.85f};
}

MapPath& MapPath::Create(Engine::GameObject& parent, const char* name,
                         const std::vector<Engine::Vector2>& points,
                         std::shared_ptr<const Engine::Sprite> sprite) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  auto* path = object->AddComponent<MapPath>();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Engine::Vector2 from = points[i - 1];
    const Engine::Vector2 to = points[i];
    const Engine::Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    Engine::GameObject* strip = parent.world().CreateObject("Strip", object);
    Engine::RectTransform& rect = strip->rectTransform();
    rect.SetSizeDelta({length, width});
    // Placed at the midpoint and turned by the segment's angle, the strip reaches from one point
    // to the other: (0, 0) to (0, 10) gives length 10 at (0, 5), turned 90 degrees.
    rect.SetAnchoredPosition((from + to) * 0.5f);
    rect.SetLocalRotationZ(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
    auto* image = strip->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(trail_colour);
    image->SetType(Engine::ImageType::Filled);
    image->SetFillMethod(Engine::FillMethod::Horizontal);
    image->SetRaycastTarget(false);
    path->strips.push_back(image);
    path->lengths.push_back(length);
  }
  return *path;
}

// The share is of the whole length, so a stop at a third of the trail ends a fill of 0.33.
void MapPath::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
  float total = 0.0f;
  for (const float length : lengths) total += length;
  // The visible length is spent strip by strip. With lengths 100 and 300, a fill of 0.5 leaves
  // 200: the first strip is full, the second shows 100 / 300.
  float left = fillAmount_ * total;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    const float shown = std::clamp(left, 0.0f, lengths[i]);
    strips[i]->SetFillAmount(lengths[i] > 0.0f ? shown / lengths[i] : 0.0f);
    strips[i]->gameObject()->SetActive(shown > 0.0f);
    left -= lengths[i];
  }
}

}  // namespace Dev::Klondike::UI
