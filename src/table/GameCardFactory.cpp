#include "GameCardFactory.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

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
  CreateCardLayer(world, *object, "Face", 0, true);
  CreateCardLayer(world, *object, "RimLight", 4, false);
  return *object->AddComponent<GameCard>();
}

}  // namespace Dev::Klondike
