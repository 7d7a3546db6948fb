// One level of a level text (the catalogue's JSON list of {"id","draw","board"}), read so
// that the program can deal it on its own, without the tour around it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Level.h"

namespace Dev::Klondike {

// The level with that id, or none with the reason in error.
std::optional<Level> ReadLevel(const std::filesystem::path& levelText, int id, std::string& error);

}  // namespace Dev::Klondike
