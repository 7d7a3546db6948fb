#include "LevelSource.h"

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "BoardDataProvider.h"

namespace Dev::Klondike {

std::optional<Level> ReadLevel(const std::filesystem::path& levelText, int id, std::string& error) {
  const std::optional<std::string> text = ReadWholeFile(levelText.string());
  if (!text) {
    error = "cannot read " + levelText.string();
    return std::nullopt;
  }
  const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) {
    error = levelText.string() + " is not a list of levels";
    return std::nullopt;
  }
  for (const nlohmann::json& element : list) {
    if (!element.is_object() || element.value("id", -1) != id) continue;
    const int draw = element.value("draw", 0);
    const auto board = BoardDataProvider::ConvertBoard(element.value("board", std::string()));
    if ((draw != 1 && draw != 3) || !board || board->size() != 52) {
      error = "level " + std::to_string(id) + " of " + levelText.string() + " is damaged";
      return std::nullopt;
    }
    return Level(id, *board, draw);
  }
  error = "no level " + std::to_string(id) + " in " + levelText.string();
  return std::nullopt;
}

}  // namespace Dev::Klondike
