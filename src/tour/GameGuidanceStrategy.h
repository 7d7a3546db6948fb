// Which one-time guidance the player has been shown: the spotlight on the first level of
// the tour map and the hint about the wallpaper button. Kept in its own small file in the
// player's data folder, written at once (atomically) when a guidance is marked shown.
// Main thread only.
#pragma once

#include <string>

#include "PropertiesData.h"

namespace Dev::Klondike {

class GameGuidanceStrategy {
 public:
  static constexpr const char* file_name = "GameGuidanceStrategy.data";
  static constexpr const char* KEY_FIRST_ENTER = "first_enter_guidance_showed";
  static constexpr const char* KEY_SET_WALLPAPER = "set_wallpaper_guidance_showed";

  static GameGuidanceStrategy& Instance();

  // Binds the store to the data folder and reads it.
  void SetFolder(const std::string& folder);
  void Restore() { propData.Restore(); }
  bool Save() { return propData.Save(); }

  bool ShouldShowFirstEnterGuidance() const;
  void SetFirstEnterGuidanceShowed();
  bool ShouldShowWallpaperGuidance() const { return !IsWallpaperGuidanceShowed(); }
  void SetWallpaperGuidanceShowed();
  bool IsFirstEnterGuidanceShowed() const { return propData.GetBool(KEY_FIRST_ENTER, false); }
  bool IsWallpaperGuidanceShowed() const { return propData.GetBool(KEY_SET_WALLPAPER, false); }

  Zara::Dev::Data::PersistentPropData propData{""};

 private:
  void Mark(const char* key);
};

}  // namespace Dev::Klondike
