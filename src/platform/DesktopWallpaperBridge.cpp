/*
 * Keeps pictures as files and passes wallpaper requests to the desktop's background setting. A
 * caller asks ImagePathFor for a path, writes the picture there, then hands the path to
 * SaveInAlbum or SetWallpaper; neither of them copies the file.
 */
#include "DesktopWallpaperBridge.h"

#include <algorithm>
#include <system_error>

#include "PicturesFolder.h"
#include "engine/Log.h"

namespace Zara::Dev {

std::optional<std::filesystem::path> DesktopWallpaperBridge::ImagePathFor(const std::string& name) {
  if (!folder) {
    Engine::Log::Warn("pictures: no pictures folder (neither user-dirs.dirs nor $HOME)");
    return std::nullopt;
  }
  std::error_code error;
  // An existing folder is no error here, so this can run for each picture.
  std::filesystem::create_directories(*folder, error);
  if (error || !std::filesystem::is_directory(*folder)) {
    Engine::Log::Warn("pictures: cannot make " + folder->string() + ": " + error.message());
    return std::nullopt;
  }
  return *folder / (PicturesFolder::SafeFileName(name) + ".jpg");
}

// The file was written straight into the album's folder, so it is in the album already.
bool DesktopWallpaperBridge::SaveInAlbum(const std::filesystem::path& imagePath,
                                         const std::string&) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(imagePath, error)) return false;
  // Saving the same path again succeeds but adds no second entry.
  if (std::find(saved.begin(), saved.end(), imagePath) == saved.end()) saved.push_back(imagePath);
  return true;
}

void DesktopWallpaperBridge::SetWallpaper(const std::filesystem::path& imagePath,
                                          std::function<void(WallpaperOutcome)> done) {
  // A picture used as wallpaper is recorded in the album list as well, even where no background
  // setting is available.
  SaveInAlbum(imagePath, {});
  if (!background.Available()) {
    if (done) done(WallpaperOutcome::NotOffered);
    return;
  }
  // NotOffered means there was nothing to ask, Refused that the attempt failed.
  background.Set(imagePath, [done = std::move(done)](bool set) {
    if (done) done(set ? WallpaperOutcome::Set : WallpaperOutcome::Refused);
  });
}

}  // namespace Zara::Dev
