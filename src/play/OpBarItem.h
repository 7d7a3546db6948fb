// One tool of the tool bar: its button and icon, a badge with the uses left and, apart
// from it, a badge with the coin price shown once no use is left. Holds pointers to its
// own children only. Main thread only.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace Dev::Klondike::UI {

class OpBarItem : public Engine::Behaviour {
 public:
  static constexpr Engine::Color enabled_colour{1, 1, 1, 1};
  static constexpr Engine::Color disabled_colour{0.78f, 0.78f, 0.78f, 0.5f};

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<OpBarItem>(); }

  Engine::Button* button = nullptr;
  Engine::Image* iconImg = nullptr;
  Engine::GameObject* countBadge = nullptr;
  Engine::Text* countTxt = nullptr;
  Engine::GameObject* priceBadge = nullptr;
  Engine::Text* priceTxt = nullptr;

  // The count badge while uses are left, the price badge once none is.
  void SetCount(int count);
  void SetPrice(int price);
  // A tool that cannot be used now is greyed and half transparent.
  void SetEnabled(bool enabled);
};

}  // namespace Dev::Klondike::UI
