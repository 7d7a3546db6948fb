// The phone's album and wallpaper as the game sees them: a place to write a picture's
// file, adding that file to the album, and setting the wallpaper from it, with the
// storage permission the phone may ask for first. Desktop: DesktopWallpaperBridge.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Zara::Dev {

// How a wallpaper request ended.
enum class WallpaperOutcome : int {
  Set = 0,         // the desktop shows the picture
  NotOffered = 1,  // the desktop has no setting we can reach; the file is kept
  Refused = 2,     // the desktop's setting failed; the file is kept
};

class IWallpaperBridge {
 public:
  virtual ~IWallpaperBridge() = default;
  virtual bool CheckStoragePermission() const = 0;
  virtual void RequestStoragePermission() = 0;
  // Where the picture of that name is written; none (logged) when there is no such place.
  virtual std::optional<std::filesystem::path> ImagePathFor(const std::string& name) = 0;
  // The written file joins the album under the name; false when it could not.
  virtual bool SaveInAlbum(const std::filesystem::path& imagePath, const std::string& name) = 0;
  // done runs on the main loop, once.
  virtual void SetWallpaper(const std::filesystem::path& imagePath,
                            std::function<void(WallpaperOutcome)> done) = 0;
};

}  // namespace Zara::Dev
