/*
 * Dims a layer around one lit spot with five pieces: a square spotlight picture and four panels
 * that fill the rest. SetTarget measures the target, shares it with the touch filter and calls
 * Place, which lays out the pieces; LateUpdate repeats Place while Target is set. The radius is
 * taken in SetTarget alone, so a target that changes size needs a new SetTarget call, while one
 * that merely moves is followed.
 */
#include "GuidanceCircle.h"

#include <cmath>

#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

Engine::Image* Piece(Engine::GameObject& parent, const char* name) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  auto* image = object->AddComponent<Engine::Image>();
  image->SetColor(GuidanceCircle::dim_colour);
  return image;
}

void PlaceRect(Engine::Image& image, float left, float bottom, float right, float top) {
  Engine::RectTransform& rect = image.rectTransform();
  // A spot that reaches past the layer's edge would give a negative size: with the edge at -540
  // and the spot's left side at -600 the width comes to -60 and is clamped to 0.
  rect.SetSizeDelta({std::max(0.0f, right - left), std::max(0.0f, top - bottom)});
  rect.SetAnchoredPosition({(left + right) / 2, (bottom + top) / 2});
}

}  // namespace

GuidanceCircle& GuidanceCircle::Create(Engine::GameObject& parent, const MapSkin& skin) {
  Engine::GameObject* object = parent.world().CreateObject("GuidanceCircle", &parent);
  object->rectTransform().SetAnchors({0, 0}, {1, 1});
  object->rectTransform().SetSizeDelta({0, 0});
  auto* circle = object->AddComponent<GuidanceCircle>();
  circle->guidanceEventPenetrate = object->AddComponent<GuidanceEventPenetrate>();
  circle->spotlight = Piece(*object, "spotlight");
  circle->spotlight->SetSprite(skin.spotlight);
  circle->spotlight->SetColor(Engine::Color::White());
  static constexpr const char* names[] = {"dimLeft", "dimRight", "dimBelow", "dimAbove"};
  for (std::size_t i = 0; i < circle->dimPanels.size(); ++i)
    circle->dimPanels[i] = Piece(*object, names[i]);
  object->SetActive(false);
  return *circle;
}

// Stores the spaces only; the next SetTarget call uses them, and null stands for this layer's own
// space.
void GuidanceCircle::SetTargetRect(Engine::RectTransform* first, Engine::RectTransform* second) {
  targetRtf = first;
  targetRtf2 = second;
}

void GuidanceCircle::SetTarget(Engine::RectTransform* target, Engine::RectTransform* target2) {
  Target = target;
  Target2 = target2;
  gameObject()->SetActive(true);
  guidanceEventPenetrate->target = target;
  guidanceEventPenetrate->target2 = target2;
  if (target) {
    radius = RadiusOf(*target);
    center = CenterOf(*target, targetRtf);
  }
  if (target2) {
    radius = RadiusOf(*target2);
    center = CenterOf(*target2, targetRtf2);
  }
  Place();
}

void GuidanceCircle::Hide() {
  gameObject()->SetActive(false);
  guidanceEventPenetrate->target = nullptr;
  guidanceEventPenetrate->target2 = nullptr;
}

// Half the diagonal, in this layer's units.
float GuidanceCircle::RadiusOf(const Engine::RectTransform& target) {
  // Corners 0 and 2 are taken as opposite ones. A 128 by 128 target at the layer's own scale gives
  // a diagonal of about 181 and so a radius of about 90.5.
  corners = target.GetWorldCorners();
  const Engine::Vector2 low = rectTransform().InverseTransformPoint(corners[0]);
  const Engine::Vector2 high = rectTransform().InverseTransformPoint(corners[2]);
  const Engine::Vector2 d = high - low;
  return std::sqrt(d.x * d.x + d.y * d.y) / 2;
}

Engine::Vector2 GuidanceCircle::CenterOf(const Engine::RectTransform& target,
                                         const Engine::RectTransform* space) const {
  const Engine::RectTransform& in = space ? *space : rectTransform();
  return in.InverseTransformPoint(target.worldCenter());
}

void GuidanceCircle::Place() {
  Engine::Vector2 at =
      Target ? rectTransform().InverseTransformPoint(Target->worldCenter()) : center;
  // Edges on whole pixels, so the pieces meet without a seam.
  const Engine::Rect r = rectTransform().rect();
  // World units per layer unit; a layer without width falls back to 1 instead of dividing by zero.
  // At scale 1.5 the snap turns 10.3 into 15.45, rounds it to 15 and returns 10.
  const float scale = r.width > 0 ? rectTransform().worldRect().width / r.width : 1.0f;
  auto snap = [scale](float v) { return std::round(v * scale) / scale; };
  // Widened so that the clear part of the picture covers the radius: 90.5 / 0.55 is about 164.6,
  // which at scale 1 snaps to 165 and makes the picture 330 wide.
  const float half = snap(radius / clear_share);
  at = {snap(at.x), snap(at.y)};
  spotlight->rectTransform().SetSizeDelta({2 * half, 2 * half});
  spotlight->rectTransform().SetAnchoredPosition(at);
  const float left = at.x - half, right = at.x + half, bottom = at.y - half, top = at.y + half;
  // The side panels take the full height and the other two only the width between them;
  // overlapping translucent panels would show as darker strips.
  PlaceRect(*dimPanels[0], r.x, r.y, left, r.y + r.height);
  PlaceRect(*dimPanels[1], right, r.y, r.x + r.width, r.y + r.height);
  PlaceRect(*dimPanels[2], left, r.y, right, bottom);
  PlaceRect(*dimPanels[3], left, top, right, r.y + r.height);
}

// The map may scroll under the spotlight; it stays on its target.
void GuidanceCircle::LateUpdate() {
  if (Target) Place();
}

}  // namespace Dev::Klondike::UI
