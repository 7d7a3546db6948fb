// The tour catalogue (levels, sights, themes) and the player's progress through it. Built
// once at start-up from the level text, the theme configuration text and one sight file
// per theme; progress lives in the stored preferences and is flushed as soon as it
// changes. Publishes the progress events on the bus. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "Theme.h"

namespace Dev::Klondike {

class LevelManager {
 public:
  static constexpr const char* KEY_LEVEL_LOCK_STATUS_PREFIX = "lock_status_level_";
  static constexpr const char* KEY_LEVEL_COMPLETE_STATUS_PREFIX = "complete_status_level_";

  static LevelManager& Instance();

  // Reads a file of the streaming content folder by relative path; empty when missing.
  using StreamingReader = std::function<std::string(const std::string& relativePath)>;

  // Malformed texts are logged with the file and element; the catalogue keeps what is
  // valid up to the first broken level or theme, since ids double as positions.
  void Setup(const std::string& themeConfigTxt, const std::string& levelInfoTxt,
             const StreamingReader& readStreaming);

  const std::vector<std::unique_ptr<Theme>>& GetThemes() const { return config.themes; }
  const std::vector<std::unique_ptr<Level>>& GetLevels() const { return config.levels; }
  Theme* GetTheme(int index) const;
  Level* GetLevel(int levelId) const;
  Level* NextLevel(const Level& level) const { return GetLevel(level.id + 1); }
  Level* PreLevel(const Level& level) const { return GetLevel(level.id - 1); }

  bool IsLevelLocked(int id) const;
  bool IsLevelCompleted(int id) const;
  void UnlockLevel(Level& level);
  void CompleteLevel(Level& level);
  void DevUpdate();

  Theme* LatestTheme() const { return _latestTheme; }
  Sight* LatestSight() const { return _latestSight; }
  Level* LatestLevel() const { return _latestLevel; }

  // Told of each level passed for the first time (analytics) and asked afterwards to
  // fetch the next theme's content when needed; both optional.
  std::function<void(const Level&)> onLevelPassed;
  std::function<void()> checkNextThemeBundle;

  Config config;
  int sightIdInAll = -1;

 private:
  void ParseLevels(const std::string& levelInfoTxt);
  void ParseThemes(const std::string& themeConfigTxt, const StreamingReader& readStreaming);
  void ParseSights(Theme& theme, const std::string& text, const std::string& file);
  void ComputeLatest();

  Theme* _latestTheme = nullptr;
  Sight* _latestSight = nullptr;
  Level* _latestLevel = nullptr;
};

}  // namespace Dev::Klondike
