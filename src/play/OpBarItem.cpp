/*
 * Writes a tool's count, price and usability into whichever of its widgets are bound, skipping the
 * missing ones.
 */
#include "OpBarItem.h"

#include <string>

#include "engine/GameObject.h"

namespace Dev::Klondike::UI {

void OpBarItem::SetCount(int value) {
  if (countTxt) countTxt->SetText(std::to_string(value));
  // The two tests are opposites, so 3 shows the count and 0 the price.
  if (countBadge) countBadge->SetActive(value != 0);
  if (priceBadge) priceBadge->SetActive(value == 0);
}

void OpBarItem::SetPrice(int price) {
  if (priceTxt) priceTxt->SetText(std::to_string(price));
}

void OpBarItem::SetEnabled(bool enabled) {
  if (button) button->SetInteractable(enabled);
  if (iconImg) iconImg->SetColor(enabled ? enabled_colour : disabled_colour);
}

}  // namespace Dev::Klondike::UI
