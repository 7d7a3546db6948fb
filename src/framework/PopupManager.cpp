/*
 * Builds a popup layer in code and shows one of two prebuilt bubbles beside an anchor. Create
 * makes the layer, a transparent full-size button and a point that carries both bubbles, with the
 * button and bubbles inactive. ShowLock moves the point, picks a side and switches on that bubble
 * and the button; HidePopup switches them off and is also the button's click handler. ShowLock
 * needs a manager made by Create, which sets the pointers it follows.
 */
#include "PopupManager.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

constexpr Engine::Vector2 bubble_size{520, 190};
constexpr float bubble_gap = 40.0f;
constexpr Engine::Color ink{0.23f, 0.17f, 0.11f, 1};

Engine::GameObject* Stretched(Engine::World& world, const char* name, Engine::GameObject* parent) {
  Engine::GameObject* object = world.CreateObject(name, parent);
  object->rectTransform().SetAnchors({0, 0}, {1, 1});
  object->rectTransform().SetSizeDelta({0, 0});
  return object;
}

// side is -1 or 1. For -1 the pivot is on the bubble's right edge and the offset is -40, so the
// bubble ends 40 units left of the point; 1 mirrors that.
LockPopup MakeBubble(Engine::GameObject& parent, const char* name, float side,
                     std::shared_ptr<const Engine::Sprite> bubble) {
  Engine::World& world = parent.world();
  Engine::GameObject* root = world.CreateObject(name, &parent);
  root->rectTransform().SetSizeDelta(bubble_size);
  root->rectTransform().SetPivot({side < 0 ? 1.0f : 0.0f, 0.5f});
  root->rectTransform().SetAnchoredPosition({side * bubble_gap, 0});
  auto* image = root->AddComponent<Engine::Image>();
  image->SetSprite(std::move(bubble));
  image->SetType(Engine::ImageType::Sliced);
  Engine::GameObject* label = Stretched(world, "contentTxt", root);
  // Leaves 460 by 150 for the text inside the 520 by 190 bubble.
  label->rectTransform().SetSizeDelta({-60, -40});
  auto* text = label->AddComponent<Engine::Text>();
  text->SetFontSize(40);
  text->SetColor(ink);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetWrap(true);
  root->SetActive(false);
  return {root, text};
}

}  // namespace

PopupManager& PopupManager::Create(Engine::GameObject& parent,
                                   std::shared_ptr<const Engine::Sprite> bubble) {
  Engine::World& world = parent.world();
  Engine::GameObject* layer = Stretched(world, "PopupManager", &parent);
  auto* manager = layer->AddComponent<PopupManager>();
  // Created before the point so that the bubbles are drawn above it.
  Engine::GameObject* catchAll = Stretched(world, "popupCloseBtn", layer);
  catchAll->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0});
  manager->btn = catchAll->AddComponent<Engine::Button>();
  manager->btn->onClick.Add([manager] { manager->HidePopup(); });
  catchAll->SetActive(false);
  // The bubbles hang on a point moved to the anchor.
  Engine::GameObject* point = world.CreateObject("At", layer);
  point->rectTransform().SetSizeDelta({0, 0});
  manager->anchorPoint = &point->rectTransform();
  manager->lockLeft = MakeBubble(*point, "lockLeft", -1, bubble);
  manager->lockRight = MakeBubble(*point, "lockRight", 1, bubble);
  return *manager;
}

void PopupManager::ShowLock(const Engine::RectTransform& anchor, const std::string& text) {
  // Switches off the bubble of the previous call, which may be on the other side.
  HidePopup();
  anchorPoint->SetPosition(anchor.worldCenter());
  // A local x of -200 picks lockRight; 0 or more picks lockLeft.
  current = anchor.localPosition().x < 0 ? &lockRight : &lockLeft;
  current->contentTxt->SetText(text);
  current->root->SetActive(true);
  currentPopupObj = current->root;
  btn->gameObject()->SetActive(true);
}

void PopupManager::HidePopup() {
  if (current) current->root->SetActive(false);
  current = nullptr;
  currentPopupObj = nullptr;
  if (btn) btn->gameObject()->SetActive(false);
}

std::string PopupManager::ShownText() const { return current ? current->contentTxt->text() : ""; }

}  // namespace Dev::Klondike::UI
