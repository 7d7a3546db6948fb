/*
 * Loads the tour from JSON into config, which owns levels, themes and their sights, and tracks the
 * player's progress through it. Setup parses the levels, then the themes with their sights, which
 * link to those levels, and last works out the latest theme, sight and level. Lock and completion
 * flags live both in the Level objects and in PersistenceData. CompleteLevel moves both forward,
 * unlocks the next level and announces the changes on the event bus.
 */
#include "LevelManager.h"

#include <nlohmann/json.hpp>

#include "BoardDataProvider.h"
#include "BoundedJson.h"
#include "GameEvents.h"
#include "JsonRange.h"
#include "PersistenceData.h"
#include "RulesLog.h"

namespace Dev::Klondike {

using Json = nlohmann::json;
using Zara::Dev::PersistenceData;
using Zara::Dev::Framework::EventBusEx;

namespace {

void Problem(const std::string& file, const std::string& what) {
  Log("LevelManager " + file + ": " + what);
}

// Empty when the text does not parse; the problem is logged here, so callers just return.
std::optional<Json> ParseText(const std::string& text, const std::string& file) {
  std::string error;
  std::optional<Json> json = Zara::Dev::IO::ParseJson(text, error);
  if (!json) Problem(file, "the text " + error);
  return json;
}

// Level ids and ranges stay far below the integer limit, so that a range's end + 1 and
// every loop over a range are safe.
constexpr int64_t kMaxLevelNumber = 1000000;

// Settles presence, type and range in one go, so that the later lookups find their key and
// get<int>() cannot overflow. The key must be checked first, since operator[] on a const Json
// requires it to exist.
bool IsInt(const Json& element, const char* key) {
  return element.is_object() && element.contains(key) &&
         Zara::Dev::IO::IntegerIn(element[key], -kMaxLevelNumber, kMaxLevelNumber).has_value();
}

}  // namespace

LevelManager& LevelManager::Instance() {
  static LevelManager instance;
  return instance;
}

// The order matters: ParseSights looks levels up through GetLevel, and ComputeLatest needs both
// lists. Replacing config destroys the earlier objects, so Level, Sight and Theme pointers taken
// before this call are no longer valid.
void LevelManager::Setup(const std::string& themeConfigTxt, const std::string& levelInfoTxt,
                         const StreamingReader& readStreaming) {
  config = Config{};
  sightIdInAll = -1;
  ParseLevels(levelInfoTxt);
  ParseThemes(themeConfigTxt, readStreaming);
  ComputeLatest();
}

void LevelManager::ParseLevels(const std::string& levelInfoTxt) {
  const std::string file = "level text";
  const std::optional<Json> json = ParseText(levelInfoTxt, file);
  if (!json) return;
  if (!json->is_array()) return Problem(file, "is not a list of levels");
  for (std::size_t i = 0; i < json->size(); ++i) {
    const Json& element = (*json)[i];
    const std::string where = "element " + std::to_string(i);
    if (!IsInt(element, "id") || !IsInt(element, "draw") || !element.contains("board") ||
        !element["board"].is_string()) {
      return Problem(
          file,
          where + " lacks an integer id, an integer draw or a board text (whole numbers within +-" +
              std::to_string(kMaxLevelNumber) + ")");
    }
    const int id = element["id"].get<int>();
    const int draw = element["draw"].get<int>();
    const auto board = BoardDataProvider::ConvertBoard(element["board"].get<std::string>());
    // GetLevel uses the id as an index into config.levels, so the two must agree.
    if (id != static_cast<int>(i)) return Problem(file, where + " has id " + std::to_string(id));
    if (draw != 1 && draw != 3) return Problem(file, where + " has draw " + std::to_string(draw));
    if (!board || board->size() != 52) return Problem(file, where + " has no board of 52 numbers");
    auto level = std::make_unique<Level>(id, *board, draw);
    // Saved progress is read back here, so a fresh Setup keeps what the player has reached.
    level->isLocked = IsLevelLocked(id);
    level->isCompleted = IsLevelCompleted(id);
    config.levels.push_back(std::move(level));
  }
}

void LevelManager::ParseThemes(const std::string& themeConfigTxt,
                               const StreamingReader& readStreaming) {
  const std::string file = "theme configuration";
  const std::optional<Json> json = ParseText(themeConfigTxt, file);
  if (!json) return;
  if (!json->is_object() || !json->contains("theme") || !(*json)["theme"].is_array()) {
    return Problem(file, "has no list of themes under \"theme\"");
  }
  const Json& list = (*json)["theme"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& element = list[i];
    const std::string where = "theme " + std::to_string(i);
    if (!IsInt(element, "id") || !IsInt(element, "start_level") || !IsInt(element, "end_level") ||
        !IsInt(element, "bg_image_type")) {
      return Problem(
          file, where +
                    " lacks id, start_level, end_level or bg_image_type (whole numbers within +-" +
                    std::to_string(kMaxLevelNumber) + ")");
    }
    auto theme = std::make_unique<Theme>();
    theme->id = element["id"].get<int>();
    // As with levels, id and position must match, and the first mismatch ends the list with the
    // earlier themes kept.
    if (theme->id != static_cast<int>(i))
      return Problem(file, where + " has id " + std::to_string(theme->id));
    theme->startLevel = element["start_level"].get<int>();
    theme->endLevel = element["end_level"].get<int>();
    theme->bgImageType = element["bg_image_type"].get<int>();
    theme->parent = &config;
    const std::string sightFile = "theme_config/theme/theme_" + std::to_string(theme->id) + ".json";
    // The reader may be unset. An empty text is not reported as a problem: the theme is still
    // added, just without sights.
    const std::string text = readStreaming ? readStreaming(sightFile) : std::string();
    if (!text.empty()) ParseSights(*theme, text, sightFile);
    config.themes.push_back(std::move(theme));
  }
}

void LevelManager::ParseSights(Theme& theme, const std::string& text, const std::string& file) {
  const std::optional<Json> json = ParseText(text, file);
  if (!json) return;
  if (!json->is_object() || !json->contains("sight") || !(*json)["sight"].is_array()) {
    return Problem(file, "has no list of sights under \"sight\"");
  }
  const Json& list = (*json)["sight"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& element = list[i];
    if (!IsInt(element, "start_level") || !IsInt(element, "end_level") ||
        !element.contains("image_name") || !element["image_name"].is_string()) {
      Problem(file, "sight " + std::to_string(i) +
                        " lacks image_name, start_level or end_level (whole numbers within +-" +
                        std::to_string(kMaxLevelNumber) + ")");
      // A bad sight can be skipped, unlike a bad theme, because its id is its place among the
      // accepted ones: if the second of three is malformed, the third gets id 1.
      continue;
    }
    auto sight = std::make_unique<Sight>();
    sight->imageName = element["image_name"].get<std::string>();
    sight->startLevel = element["start_level"].get<int>();
    sight->endLevel = element["end_level"].get<int>();
    // Both ends belong to the range. With 10 levels, a range of 8 to 12 links levels 8 and 9,
    // reports 10 and stops, and the sight is kept with those two; a start past the end gives a
    // sight with no levels.
    for (int id = sight->startLevel; id <= sight->endLevel; ++id) {
      Level* level = GetLevel(id);
      if (!level) {
        Problem(file, "sight " + std::to_string(i) + " names level " + std::to_string(id) +
                          ", which does not exist");
        break;
      }
      // The sight lives on the heap, so this address stays good when the unique_ptr moves into
      // theme.sights below. If ranges overlap, the later sight becomes the level's parent.
      level->parent = sight.get();
      sight->levels.push_back(level);
    }
    sight->parent = &theme;
    sight->id = static_cast<int>(theme.sights.size());
    sight->idInAll = sightIdInAll++;
    theme.sights.push_back(std::move(sight));
  }
}

Theme* LevelManager::GetTheme(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= config.themes.size()) return nullptr;
  return config.themes[static_cast<std::size_t>(index)].get();
}

// Null for an id outside the list, which NextLevel-style walks and sight ranges can run into. The
// object belongs to config and lasts until the next Setup.
Level* LevelManager::GetLevel(int levelId) const {
  if (levelId < 0 || static_cast<std::size_t>(levelId) >= config.levels.size()) return nullptr;
  return config.levels[static_cast<std::size_t>(levelId)].get();
}

bool LevelManager::IsLevelLocked(int id) const {
  // With nothing stored, level 0 is open and the others are locked, so a new player has one level
  // to start with.
  return PersistenceData::GetBool(KEY_LEVEL_LOCK_STATUS_PREFIX + std::to_string(id), id != 0);
}

bool LevelManager::IsLevelCompleted(int id) const {
  return PersistenceData::GetBool(KEY_LEVEL_COMPLETE_STATUS_PREFIX + std::to_string(id), false);
}

void LevelManager::UnlockLevel(Level& level) {
  PersistenceData::SetBool(KEY_LEVEL_LOCK_STATUS_PREFIX + std::to_string(level.id), false);
  PersistenceData::Save();
  level.isLocked = false;
}

// Does nothing for a level already completed, so replaying it neither unlocks nor announces
// anything. Otherwise the events go out in the order level unlocked, sight unlocked, theme
// complete, level complete, the middle two only when they apply.
void LevelManager::CompleteLevel(Level& level) {
  if (level.isCompleted) return Log("Level already completed");
  Log("CompleteLevel:" + std::to_string(level.id));
  if (onLevelPassed) onLevelPassed(level);
  // A Level object that is not the one config holds under its id is reported to onLevelPassed but
  // changes no progress.
  if (GetLevel(level.id) != &level) return;
  level.isCompleted = true;
  PersistenceData::SetBool(KEY_LEVEL_COMPLETE_STATUS_PREFIX + std::to_string(level.id), true);
  // Saved before the first event, so listeners already find the completion in the store.
  PersistenceData::Save();
  auto& bus = EventBusEx::Instance();
  if (Level* next = NextLevel(level)) {
    UnlockLevel(*next);
    // Set before the dispatch, because listeners ask for it: HomeScene relabels its play button
    // from LatestLevel while handling this event.
    _latestLevel = next;
    Zara::Dev::Framework::LevelUnlockedEvt unlocked;
    unlocked.level = next;
    bus.Dispatch(unlocked);
    Sight* nextSight = next->parent;
    Sight* sight = level.parent;
    if (nextSight && sight) {
      // Still within the same sight there is nothing new to announce; only a step across the
      // border does this.
      if (nextSight != sight) {
        Zara::Dev::Framework::SightUnlockedEvt reached;
        reached.sight = nextSight;
        bus.Dispatch(reached);
        _latestSight = nextSight;
      }
      // The theme counts as finished by its last level's number: with endLevel 19, completing
      // level 19 sends the event.
      if (sight->parent && level.id == sight->parent->endLevel) {
        Zara::Dev::Framework::ThemeCompleteEvt finished;
        finished.theme = sight->parent;
        bus.Dispatch(finished);
      }
      if (nextSight->parent != sight->parent) _latestTheme = nextSight->parent;
    }
  }
  // Outside the branch above, so the last level, which has no next one, is announced as well.
  Zara::Dev::Framework::LevelCompleteEvt completed;
  completed.level = &level;
  bus.Dispatch(completed);
  if (checkNextThemeBundle) checkNextThemeBundle();
}

// Takes the theme just before the first locked one: with themes 0 and 1 open and 2 locked it picks
// 1. If the first is locked it still picks that one, and if none is, the last. The sight is found
// the same way within that theme; empty lists leave null.
void LevelManager::ComputeLatest() {
  _latestTheme = nullptr;
  _latestSight = nullptr;
  _latestLevel = nullptr;
  const auto& themes = config.themes;
  for (std::size_t i = 0; i < themes.size() && !_latestTheme; ++i) {
    if (themes[i]->IsLocked()) _latestTheme = themes[i == 0 ? 0 : i - 1].get();
  }
  if (!_latestTheme && !themes.empty()) _latestTheme = themes.back().get();
  if (_latestTheme) {
    const auto& sights = _latestTheme->sights;
    for (std::size_t i = 0; i < sights.size() && !_latestSight; ++i) {
      if (sights[i]->IsLocked()) _latestSight = sights[i == 0 ? 0 : i - 1].get();
    }
    if (!_latestSight && !sights.empty()) _latestSight = sights.back().get();
  }
  // Searched from the end, so this is the highest unlocked level even if a lower one is locked.
  for (auto it = config.levels.rbegin(); it != config.levels.rend() && !_latestLevel; ++it) {
    if (!(*it)->isLocked) _latestLevel = it->get();
  }
}

// Brings the lock flags and the latest entries back in line after stored lock values were changed
// directly. Completion flags are not reread, and no events are sent.
void LevelManager::DevUpdate() {
  for (auto& level : config.levels) level->isLocked = IsLevelLocked(level->id);
  ComputeLatest();
}

}  // namespace Dev::Klondike
