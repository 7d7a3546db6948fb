/*
 * Translates between key names and KeyPress values, with one table serving both directions. Parse
 * strips modifier prefixes and then matches a named key or a single lower-case letter; Name puts
 * the parts together again.
 */
#include "KeyPress.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 7> kNames{{{"left", Key::Left},
                                                                  {"right", Key::Right},
                                                                  {"up", Key::Up},
                                                                  {"down", Key::Down},
                                                                  {"enter", Key::Enter},
                                                                  {"space", Key::Space},
                                                                  {"tab", Key::Tab}}};

// Shortens name only on a match, so a failed attempt leaves it whole for the next one.
bool TakePrefix(std::string_view& name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<KeyPress> KeyPress::Parse(std::string_view name) {
  KeyPress press;
  // Repeats until a pass removes nothing, so prefixes may come in either order or twice.
  // "shift+ctrl+z" parses, and Name gives it back as "ctrl+shift+z".
  for (bool more = true; more;) {
    const bool ctrl = TakePrefix(name, "ctrl+");
    const bool shift = TakePrefix(name, "shift+");
    press.ctrl = press.ctrl || ctrl;
    press.shift = press.shift || shift;
    more = ctrl || shift;
  }
  for (const auto& [text, key] : kNames) {
    if (name != text) continue;
    press.key = key;
    return press;
  }
  // Upper case, an empty rest as in "ctrl+", and longer unknown names yield no key.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    press.key = Key::Letter;
    press.letter = name[0];
    return press;
  }
  return std::nullopt;
}

std::string KeyPress::Name() const {
  std::string name = ctrl ? "ctrl+" : "";
  if (shift) name += "shift+";
  if (key == Key::Letter) return name + letter;
  for (const auto& [text, named] : kNames) {
    if (named == key) return name + std::string(text);
  }
  return name;
}

}  // namespace Engine
