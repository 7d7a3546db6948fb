// A key the player pressed, by name, as the window (or a script) reports it: the arrows,
// Enter, Space, Tab and the letters the game has shortcuts on. Plain data; no SDL here,
// so scripts and tests press keys through the same path as the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class Key : std::int32_t {
  Left = 0,
  Right = 1,
  Up = 2,
  Down = 3,
  Enter = 4,
  Space = 5,
  Tab = 6,
  Letter = 7,  // a to z, in KeyPress::letter
};

struct KeyPress {
  Key key = Key::Enter;
  char letter = 0;  // lower case, for Key::Letter
  bool ctrl = false;
  bool shift = false;

  bool IsLetter(char c) const { return key == Key::Letter && letter == c; }
  // "left", "enter", "tab", "shift+tab", "ctrl+z", "h", ...; none for anything else.
  static std::optional<KeyPress> Parse(std::string_view name);
  std::string Name() const;
};

}  // namespace Engine
