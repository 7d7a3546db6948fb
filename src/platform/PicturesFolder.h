// Where the desktop keeps the player's pictures: the XDG pictures directory (from
// user-dirs.dirs, else ~/Pictures) with the game's own subfolder, and the file name a
// sight's picture takes there, made safe to use as a name. Standard library only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Zara::Dev {

class PicturesFolder {
 public:
  static constexpr const char* subfolder = "klondike";
  // Longer names are cut, so the name with its extension fits every file system.
  static constexpr std::size_t max_name_bytes = 120;

  // From the environment: $XDG_CONFIG_HOME (or ~/.config)/user-dirs.dirs, then $HOME.
  // None when neither names a place.
  static std::optional<std::filesystem::path> Locate();
  // The same from given values, so the rules can be checked without touching the
  // environment: the text of user-dirs.dirs (empty when missing) and $HOME.
  static std::optional<std::filesystem::path> Locate(std::string_view userDirs,
                                                     std::string_view home);

  // A file name from a picture's name: no path separators, no control characters, no
  // leading dots, not empty, cut to max_name_bytes on a whole UTF-8 character.
  static std::string SafeFileName(std::string_view name);
};

}  // namespace Zara::Dev
