#include "FocusFrame.h"

#include "GameObject.h"
#include "Image.h"
#include "RectTransform.h"
#include "World.h"

namespace Engine {

namespace {

// One side: anchored along an edge of the frame, thickness across it.
void Strip(World& world, GameObject& frame, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
           Vector2 offsetMax, Color colour) {
  GameObject* strip = world.CreateObject("Strip", &frame);
  RectTransform& rect = strip->rectTransform();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
  auto* image = strip->AddComponent<Image>();
  image->SetColor(colour);
  image->SetRaycastTarget(false);
}

}  // namespace

FocusFrame& FocusFrame::Create(World& world, GameObject& parent, float thickness, float outset,
                               Color colour) {
  GameObject* frame = world.CreateObject("FocusFrame", &parent);
  RectTransform& rect = frame->rectTransform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({-outset, -outset});
  rect.SetOffsetMax({outset, outset});
  const float t = thickness;
  Strip(world, *frame, {0, 0}, {1, 0}, {0, 0}, {0, t}, colour);    // bottom
  Strip(world, *frame, {0, 1}, {1, 1}, {0, -t}, {0, 0}, colour);   // top
  Strip(world, *frame, {0, 0}, {0, 1}, {0, t}, {t, -t}, colour);   // left
  Strip(world, *frame, {1, 0}, {1, 1}, {-t, t}, {0, -t}, colour);  // right
  return *frame->AddComponent<FocusFrame>();
}

void FocusFrame::Surround(GameObject& parent) {
  if (gameObject()->parent() != &parent) gameObject()->SetParent(&parent);
  gameObject()->SetAsLastSibling();
}

}  // namespace Engine
