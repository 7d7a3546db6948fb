/*
 * Finds positions by searching the parent's list for the object's own address, and builds text
 * keys from ids.
 */
#include "Sight.h"

#include <algorithm>

#include "Theme.h"

namespace Dev::Klondike {

namespace {
std::string SightKey(const char* prefix, const Sight& sight) {
  // Without a theme the first number is 0, so sight 2 gives sight_name_0_2 for its name.
  const int themeId = sight.parent ? sight.parent->id : 0;
  return std::string(prefix) + std::to_string(themeId) + "_" + std::to_string(sight.id);
}
}  // namespace

int Sight::IndexInParent() const {
  if (!parent) return -1;
  const auto& list = parent->sights;
  const auto it =
      std::find_if(list.begin(), list.end(), [this](const auto& s) { return s.get() == this; });
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string Sight::LocalizeName() const { return SightKey("sight_name_", *this); }
std::string Sight::LocalizeTitle() const { return SightKey("sight_title_", *this); }
std::string Sight::LocalizeContent() const { return SightKey("sight_content_", *this); }

int IndexInParent(const Level& level) {
  if (!level.parent) return -1;
  const auto& list = level.parent->levels;
  // Compares addresses, not ids, so a copy of a listed level gives -1 even though its parent is
  // set.
  const auto it = std::find(list.begin(), list.end(), &level);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace Dev::Klondike
