// Where the window was and how big, kept in the stored preferences between runs so that
// the game opens where the player left it. Plain data; reading refuses sizes and places
// that make no sense (the window then opens at its default). Main thread only.
#pragma once

#include <optional>

namespace Engine {

class Preferences;

struct WindowPlacement {
  static constexpr int maxSide = 16384;

  int x = 0;  // screen points, top-left corner
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;

  // None when nothing usable is stored.
  static std::optional<WindowPlacement> Load(const Preferences& preferences);
  // Stored at the next flush of the preferences.
  void Save(Preferences& preferences) const;
};

}  // namespace Engine
