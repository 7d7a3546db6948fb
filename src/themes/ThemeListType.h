// What a theme list item stands for: a theme of the tour, or the levels beyond the last
// theme ("more to come").
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class ThemeListType : int32_t { Normal = 0, More = 1 };

}  // namespace Dev::Klondike
