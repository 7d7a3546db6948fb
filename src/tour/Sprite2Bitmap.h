// Exporting a sight's picture: a readable copy of its texture at full size, encoded as
// JPEG and written whole (temporary file, then rename) where the album bridge says, then
// added to the album or set as the wallpaper, each ending in a toast and the caller's
// answer. The application plugs in the textures and the bridge. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "IWallpaperBridge.h"
#include "engine/IoResult.h"
#include "engine/PixelImage.h"
#include "engine/Sprite.h"

namespace Engine {
class TextureStore;
}

namespace Dev::Klondike {

class Sprite2Bitmap {
 public:
  static constexpr int jpeg_quality = 92;

  static inline Engine::TextureStore* textures = nullptr;
  static inline Zara::Dev::IWallpaperBridge* bridge = nullptr;

  // Into the album under the name. Without the storage permission it asks for it and
  // answers nothing: the player saves again once it is given.
  static void Save(const Engine::Sprite& sprite, const std::string& name,
                   std::function<void(bool)> onComplete);
  // The same file, then the wallpaper; false when the desktop could not take it, and the
  // toast says where the picture is.
  static void SetWallpaper(const Engine::Sprite& sprite, const std::string& name,
                           std::function<void(bool)> onComplete);

  // The sprite's pixels read back through a render target; empty when that fails.
  static Engine::PixelImage DeCompress(const Engine::Sprite& sprite);
  // All bytes or nothing at the path; false (logged) on any failure.
  static bool SaveBytes(const Engine::Bytes& bytes, const std::filesystem::path& path);

 private:
  // The picture written as JPEG where the bridge wants it; none (logged) on failure.
  static std::optional<std::filesystem::path> WriteJpeg(const Engine::Sprite& sprite,
                                                        const std::string& name);
  static void Report(const std::function<void(bool)>& onComplete, bool ok);
};

}  // namespace Dev::Klondike
