// Parses a JSON text that came from outside the program within fixed bounds: at most a
// size and a nesting depth, so that no damaged or hostile file can exhaust the stack or
// the memory of any reader. Never throws; says why a text was refused. Every JSON reader
// of the game, the engine and the tools parses through here. JSON library only.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "BoundedFile.h"

namespace Zara::Dev::IO {

// The deepest file the game writes nests 5 levels (a saved game's history records); the
// deepest layout about 30. The parser and the destructors recurse far past this safely.
inline constexpr int kMaxJsonDepth = 128;
inline constexpr std::size_t kMaxJsonBytes = kMaxFileBytes;

struct JsonLimits {
  std::size_t maxBytes = kMaxJsonBytes;
  int maxDepth = kMaxJsonDepth;
};

// Why the text is over the limits, in plain words; empty when it is within them.
std::string CheckJsonBounds(std::string_view text, const JsonLimits& limits = {});

// The parsed value, or none with error saying why (too large, too deep, not JSON).
template <class Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::string& error,
                              const JsonLimits& limits = {}) {
  error = CheckJsonBounds(text, limits);
  if (!error.empty()) return std::nullopt;
  try {
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
      error = "is not valid JSON";
      return std::nullopt;
    }
    return json;
  } catch (const std::exception& failure) {
    error = std::string("cannot be parsed: ") + failure.what();
    return std::nullopt;
  }
}

// Reads a regular file within the byte limit and parses it; error names the file.
template <class Json = nlohmann::json>
std::optional<Json> ReadJsonFile(const std::string& path, std::string& error,
                                 const JsonLimits& limits = {}) {
  const FileText file = ReadRegularFile(path, limits.maxBytes);
  if (!file.text) {
    error = file.error;
    return std::nullopt;
  }
  std::optional<Json> json = ParseJson<Json>(*file.text, error, limits);
  if (!json) error = path + " " + error;
  return json;
}

}  // namespace Zara::Dev::IO
