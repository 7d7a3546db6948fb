// One landmark picture of the tour and the run of levels that earns it. Owned by the
// level catalogue with its theme; levels are borrowed from the catalogue's level list.
#pragma once

#include <string>
#include <vector>

#include "Level.h"

namespace Dev::Klondike {

class Theme;

class Sight {
 public:
  int id = 0;       // position within its theme
  int idInAll = 0;  // running number across the catalogue, from -1
  std::string imageName;
  int startLevel = 0;
  int endLevel = 0;
  Theme* parent = nullptr;
  std::vector<Level*> levels;

  bool IsLocked() const { return levels.empty() || levels.front()->isLocked; }
  bool IsCompleted() const {
    for (const Level* level : levels) {
      if (!level->isCompleted) return false;
    }
    return true;
  }
  int IndexInParent() const;
  int TotalLevelCount() const { return static_cast<int>(levels.size()); }

  std::string LocalizeName() const;
  std::string LocalizeTitle() const;
  std::string LocalizeContent() const;
};

// The level's position in its sight's level list; -1 when it has no sight.
int IndexInParent(const Level& level);

}  // namespace Dev::Klondike
