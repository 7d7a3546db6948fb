// A run of sights with its own background. Owns its sights; belongs to the catalogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Sight.h"

namespace Dev::Klondike {

class Config;

class Theme {
 public:
  int id = 0;  // position in the catalogue's theme list
  int startLevel = 0;
  int endLevel = 0;
  int bgImageType = 0;
  Config* parent = nullptr;
  std::vector<std::unique_ptr<Sight>> sights;

  bool IsLocked() const { return sights.empty() || sights.front()->IsLocked(); }
  bool IsCompleted() const {
    for (const auto& sight : sights) {
      if (!sight->IsCompleted()) return false;
    }
    return true;
  }
  int TotalLevelCount() const { return endLevel - startLevel + 1; }
  Theme* NextTheme() const;
  std::string LocalizeName() const { return "theme_name_" + std::to_string(id); }
};

// The whole tour: themes and levels in file order. Levels never move once built, so
// pointers to them stay valid for the life of the catalogue.
class Config {
 public:
  std::vector<std::unique_ptr<Theme>> themes;
  std::vector<std::unique_ptr<Level>> levels;
};

}  // namespace Dev::Klondike
