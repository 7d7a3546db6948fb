#include "GameCardFactory.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

// The highlight glows out from behind the face, so that even without its picture it is a
// plain frame around the card and never a slab over it.
constexpr float kRimLightMargin = 14;
constexpr Engine::Color kRimLightColour{1.0f, 0.84f, 0.29f, 1};

}  // namespace

Engine::Image& CreateCardLayer(Engine::World& world, Engine::GameObject& parent, const char* name,
                               float margin, bool touchable) {
  Engine::GameObject* object = world.CreateObject(name, &parent);
  Engine::RectTransform& rect = object->rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({-margin, -margin});
  rect.SetOffsetMax({margin, margin});
  auto* image = object->AddComponent<Engine::Image>();
  image->SetRaycastTarget(touchable);
  return *image;
}

GameCard& CreateGameCard(Engine::World& world, Engine::GameObject& cardPanel,
                         Engine::Vector2 size) {
  Engine::GameObject* object = world.CreateObject("GameCard", &cardPanel);
  object->rectTransform().SetSizeDelta(size);
  CreateCardLayer(world, *object, "Shadow", 10, false).SetType(Engine::ImageType::Sliced);
  CreateCardLayer(world, *object, "RimLight", kRimLightMargin, false).SetColor(kRimLightColour);
  CreateCardLayer(world, *object, "Face", 0, true);
  return *object->AddComponent<GameCard>();
}

}  // namespace Dev::Klondike
