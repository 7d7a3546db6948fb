#include "GameGuidanceStrategy.h"

#include <filesystem>

#include "LevelManager.h"
#include "engine/Log.h"

namespace Dev::Klondike {

GameGuidanceStrategy& GameGuidanceStrategy::Instance() {
  static GameGuidanceStrategy instance;
  return instance;
}

void GameGuidanceStrategy::SetFolder(const std::string& folder) {
  propData =
      Zara::Dev::Data::PersistentPropData((std::filesystem::path(folder) / file_name).string());
  Restore();
}

// A player who has won the first level already knows where to start.
bool GameGuidanceStrategy::ShouldShowFirstEnterGuidance() const {
  return !IsFirstEnterGuidanceShowed() && !LevelManager::Instance().IsLevelCompleted(0);
}

void GameGuidanceStrategy::SetFirstEnterGuidanceShowed() { Mark(KEY_FIRST_ENTER); }

void GameGuidanceStrategy::SetWallpaperGuidanceShowed() { Mark(KEY_SET_WALLPAPER); }

void GameGuidanceStrategy::Mark(const char* key) {
  propData.Put(key, true);
  if (propData.Path().empty()) return;  // not bound to a folder: kept for this run only
  if (!Save()) Engine::Log::Warn(std::string("guidance: could not write ") + file_name);
}

}  // namespace Dev::Klondike
