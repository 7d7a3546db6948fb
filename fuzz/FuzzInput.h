// Shared by the fuzz targets: the fuzzer's bytes as text, split into the parts a target
// needs (several files, or the words of a command line) at a separator byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// At most count parts; the last takes the rest. Missing parts are empty.
inline std::vector<std::string> Split(std::string_view text, char separator, size_t count) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.emplace_back(text);
  parts.resize(count);
  return parts;
}

// A failed check of a target: abort, so that the fuzzer keeps the input as a crash.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace Fuzz
