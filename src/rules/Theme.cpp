/*
 * Finds the following theme by position; null for the last, an orphan or a negative id.
 */
#include "Theme.h"

namespace Dev::Klondike {

Theme* Theme::NextTheme() const {
  if (!parent || id < 0) return nullptr;
  const std::size_t next = static_cast<std::size_t>(id) + 1;
  return next < parent->themes.size() ? parent->themes[next].get() : nullptr;
}

}  // namespace Dev::Klondike
