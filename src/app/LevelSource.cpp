/*
 * Picks one level out of a parsed JSON array and builds a Level from it. Entries that are not
 * objects, or whose id is absent or different, are passed over. The first entry with the right id
 * settles the result, good or damaged, so a later duplicate is not looked at.
 */
#include "LevelSource.h"

#include <nlohmann/json.hpp>

#include "BoardDataProvider.h"
#include "BoundedJson.h"
#include "JsonRange.h"

namespace Dev::Klondike {

std::optional<Level> ReadLevel(const std::filesystem::path& levelText, int id, std::string& error) {
  const std::optional<nlohmann::json> list = Zara::Dev::IO::ReadJsonFile(levelText.string(), error);
  if (!list) return std::nullopt;
  if (!list->is_array()) {
    error = levelText.string() + " is not a list of levels";
    return std::nullopt;
  }
  for (const nlohmann::json& element : *list) {
    // The range from id to id lets just that one number through.
    if (!element.is_object() || !element.contains("id") ||
        Zara::Dev::IO::IntegerIn(element["id"], id, id) != id)
      continue;
    const auto draw = Zara::Dev::IO::IntegerIn(element.value("draw", nlohmann::json()), 1, 3);
    const nlohmann::json boardText = element.value("board", nlohmann::json());
    const auto board = boardText.is_string()
                           ? BoardDataProvider::ConvertBoard(boardText.get<std::string>())
                           : std::nullopt;
    // A draw of 2 lies inside the range read above, so it has to be turned away separately; 1 and
    // 3 pass.
    if (!draw || *draw == 2 || !board || board->size() != 52) {
      error = "level " + std::to_string(id) + " of " + levelText.string() + " is damaged";
      return std::nullopt;
    }
    return Level(id, *board, static_cast<int>(*draw));
  }
  error = "no level " + std::to_string(id) + " in " + levelText.string();
  return std::nullopt;
}

}  // namespace Dev::Klondike
