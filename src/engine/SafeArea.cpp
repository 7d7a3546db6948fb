/*
 * Parses inset text and fits the portrait insets to a given screen size; Compute then subtracts
 * what InsetsFor returns to get the free rectangle.
 */
#include "SafeArea.h"

#include <algorithm>
#include <charconv>

namespace Engine {

std::optional<SafeAreaInsets> SafeAreaInsets::Parse(std::string_view text) {
  int values[4] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    // from_chars skips no leading spaces and reports overflow, so "1, 2,3,4" fails just like a
    // number too large for int.
    const auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc{} || values[i] < 0) return std::nullopt;
    at = next;
  }
  if (at != end) return std::nullopt;
  return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

SafeAreaInsets SafeArea::InsetsFor(int width, int height) const {
  width = std::max(width, 0);
  height = std::max(height, 0);
  SafeAreaInsets insets = portrait_;
  // Portrait insets of top 80 and bottom 40 become left 80 and right 40.
  if (width > height) insets = {portrait_.top, portrait_.right, portrait_.bottom, portrait_.left};
  insets.left = std::min(insets.left, width);
  // The left edge is served first: at width 100, left 70 and right 50 become 70 and 30, so the
  // remaining width cannot go negative.
  insets.right = std::min(insets.right, width - insets.left);
  insets.bottom = std::min(insets.bottom, height);
  insets.top = std::min(insets.top, height - insets.bottom);
  return insets;
}

Rect SafeArea::Compute(int width, int height) const {
  const SafeAreaInsets insets = InsetsFor(width, height);
  return {static_cast<float>(insets.left), static_cast<float>(insets.bottom),
          static_cast<float>(std::max(width, 0) - insets.left - insets.right),
          static_cast<float>(std::max(height, 0) - insets.top - insets.bottom)};
}

}  // namespace Engine
