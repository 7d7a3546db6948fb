// The draw mode of a deal as files and command lines name it: one card or three from
// the stock, or None for a board that holds no game yet. Stored (saved game, level text)
// as the integer 1, 3 or -1, byte for byte; anything else names no mode.
#pragma once

#include <cstdint>
#include <optional>

namespace Dev::Klondike {

enum class DrawMode : int32_t { None = -1, One = 1, Three = 3 };

constexpr std::optional<DrawMode> ToDrawMode(int stored) {
  if (stored == 1) return DrawMode::One;
  if (stored == 3) return DrawMode::Three;
  if (stored == -1) return DrawMode::None;
  return std::nullopt;
}

constexpr int StoredDraw(DrawMode mode) { return static_cast<int>(mode); }

}  // namespace Dev::Klondike
