// The desktop's stand-in for the phone's album and wallpaper: pictures are files in the
// player's pictures folder (its game subfolder, made when first needed), and the wallpaper
// is the desktop's background setting where it offers one (GNOME). Remembers the files it
// saved this run. No permission is needed. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "GnomeBackground.h"
#include "IWallpaperBridge.h"

namespace Zara::Dev {

class DesktopWallpaperBridge final : public IWallpaperBridge {
 public:
  // folder: where pictures go (none: nowhere, every save fails).
  DesktopWallpaperBridge(std::optional<std::filesystem::path> folder, GnomeBackground background)
      : folder(std::move(folder)), background(std::move(background)) {}

  bool CheckStoragePermission() const override { return true; }
  void RequestStoragePermission() override {}
  std::optional<std::filesystem::path> ImagePathFor(const std::string& name) override;
  bool SaveInAlbum(const std::filesystem::path& imagePath, const std::string& name) override;
  void SetWallpaper(const std::filesystem::path& imagePath,
                    std::function<void(WallpaperOutcome)> done) override;

  // The album's files saved this run, oldest first, each once.
  const std::vector<std::filesystem::path>& SavedFiles() const { return saved; }
  const std::optional<std::filesystem::path>& Folder() const { return folder; }

 private:
  std::optional<std::filesystem::path> folder;
  GnomeBackground background;
  std::vector<std::filesystem::path> saved;
};

}  // namespace Zara::Dev
