/*
 * Assembles a simple screen in code, without a layout file: a panel colour, a heading and a column
 * of buttons. Build creates the objects and remembers the buttons, and GetButton searches that
 * list, so it finds nothing before Build has run.
 */
#include "PlaceholderScreen.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr Engine::Color kPanel{0.10f, 0.23f, 0.34f, 1};
constexpr Engine::Color kButton{0.16f, 0.55f, 0.33f, 1};
constexpr Engine::Color kInk{1, 1, 1, 1};

Engine::Text* MakeText(Engine::GameObject& parent, const std::string& text, int size) {
  Engine::GameObject* object = parent.world().CreateObject("Label", &parent);
  Engine::RectTransform& rect = object->rectTransform();
  // Anchors on the parent's corners with zero offsets stretch the label over its parent, so the
  // centred text sits in the middle of the button or heading.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  auto* label = object->AddComponent<Engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(kInk);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  return label;
}

}  // namespace

Engine::Button* MakeLabelledButton(Engine::GameObject& parent, const std::string& name,
                                   const std::string& label, Engine::Vector2 pos,
                                   Engine::Vector2 size) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  object->rectTransform().SetSizeDelta(size);
  object->rectTransform().SetAnchoredPosition(pos);
  object->AddComponent<Engine::Image>()->SetColor(kButton);
  auto* button = object->AddComponent<Engine::Button>();
  MakeText(*object, label, 48);
  return button;
}

// Meant to run once per screen: a second call would create another heading and append more buttons
// to the same list.
void PlaceholderScreen::Build(const std::string& title,
                              const std::vector<std::pair<std::string, std::string>>& named) {
  Engine::GameObject& self = *gameObject();
  self.AddComponent<Engine::Image>()->SetColor(kPanel);
  Engine::GameObject* heading = world().CreateObject("Title", &self);
  heading->rectTransform().SetSizeDelta({900, 160});
  heading->rectTransform().SetAnchoredPosition({0, 500});
  MakeText(*heading, title, 96);
  // Rows are 150 high and 200 apart, which leaves gaps of 50: the first three centres lie at 150,
  // -50 and -250.
  float y = 150;
  for (const auto& [name, label] : named) {
    buttons.push_back(MakeLabelledButton(self, name, label, {0, y}, {600, 150}));
    y -= 200;
  }
}

// With duplicate names the first one built wins.
Engine::Button* PlaceholderScreen::GetButton(const std::string& name) const {
  for (Engine::Button* button : buttons) {
    if (button->gameObject()->name() == name) return button;
  }
  return nullptr;
}

}  // namespace Dev::Klondike
