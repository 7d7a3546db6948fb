/*
 * Turns a skin sprite into a child object with its own rectangle and image, and returns the image
 * so that the caller can go on adjusting it.
 */
#include "MapSkin.h"

#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike {

Engine::Image* AddSkinPicture(Engine::GameObject& parent, const char* name, Engine::Vector2 size,
                              Engine::Vector2 pos, MapSkin::SpritePtr sprite) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  object->rectTransform().SetSizeDelta(size);
  object->rectTransform().SetAnchoredPosition(pos);
  auto* image = object->AddComponent<Engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace Dev::Klondike
