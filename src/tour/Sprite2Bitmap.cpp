/*
 * Turns a sprite into a JPEG file and passes that file to the platform bridge. Save and
 * SetWallpaper share WriteJpeg, which reads the pixels, encodes them, asks the bridge for a path
 * and writes the bytes there. Each stage signals failure with an empty result, so the later stages
 * are skipped and the caller hears false.
 */
#include "Sprite2Bitmap.h"

#include <string>

#include "AtomicWrite.h"
#include "GameBehaviour.h"
#include "Toast.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/TextureStore.h"

namespace Dev::Klondike {

namespace {

void Toast(const std::string& text, float seconds = Zara::Dev::Toast::kShortSeconds) {
  Zara::Dev::Toast::Show(text, seconds);
}

// A sprite may be a region of a larger sheet: only its own pixels are exported.
Engine::PixelImage Crop(const Engine::PixelImage& sheet, const Engine::Rect& region) {
  const int x0 = static_cast<int>(region.x), y0 = static_cast<int>(region.y);
  const int w = static_cast<int>(region.width), h = static_cast<int>(region.height);
  // A region that spans the whole sheet needs no pixel-by-pixel copy.
  if (x0 == 0 && y0 == 0 && w == sheet.width && h == sheet.height) return sheet;
  // A region that leaves the sheet yields an empty image instead of a partial one: on a sheet 100
  // wide, x0 = 60 with w = 50 ends at 110 and is refused. WriteJpeg treats the empty image as a
  // failure.
  if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > sheet.width || y0 + h > sheet.height)
    return {};
  Engine::PixelImage out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.Set(x, y, sheet.At(x0 + x, y0 + y));
  }
  return out;
}

}  // namespace

Engine::PixelImage Sprite2Bitmap::DeCompress(const Engine::Sprite& sprite) {
  // Texture id 0 counts as no texture, so there is nothing to read back.
  if (!textures || sprite.textureId == 0) return {};
  return Crop(textures->ReadPixels(sprite.textureId), sprite.textureRect);
}

bool Sprite2Bitmap::SaveBytes(const Engine::Bytes& bytes, const std::filesystem::path& path) {
  const auto written =
      Zara::Dev::IO::WriteFileAtomically(path.string(), std::string(bytes.begin(), bytes.end()));
  if (!written) Engine::Log::Warn("picture: cannot write " + path.string() + ": " + written.error);
  return written.ok;
}

// Uses the bridge without checking it: both callers must have ruled out a null bridge first.
std::optional<std::filesystem::path> Sprite2Bitmap::WriteJpeg(const Engine::Sprite& sprite,
                                                              const std::string& name) {
  const Engine::PixelImage pixels = DeCompress(sprite);
  if (pixels.Empty()) {
    Engine::Log::Warn("picture: cannot read back the pixels of " + sprite.name);
    return std::nullopt;
  }
  auto jpeg = Engine::ImageCodec::EncodeJpeg(pixels, jpeg_quality);
  if (!jpeg) {
    Engine::Log::Warn("picture: " + jpeg.Error());
    return std::nullopt;
  }
  std::optional<std::filesystem::path> path = bridge->ImagePathFor(name);
  // SaveBytes logs its own write error, so none is added here.
  if (!path || !SaveBytes(jpeg.Value(), *path)) return std::nullopt;
  return path;
}

void Sprite2Bitmap::Report(const std::function<void(bool)>& onComplete, bool ok) {
  if (onComplete) onComplete(ok);
}

void Sprite2Bitmap::Save(const Engine::Sprite& sprite, const std::string& name,
                         std::function<void(bool)> onComplete) {
  if (!bridge) {
    Engine::Log::Warn("picture: no album to save into");
    return Report(onComplete, false);
  }
  if (!bridge->CheckStoragePermission()) {
    bridge->RequestStoragePermission();
    // onComplete is not called on this path, so a caller must not wait for it.
    return;
  }
  const std::optional<std::filesystem::path> path = WriteJpeg(sprite, name);
  // Without a file the album is not asked at all, and saved is false.
  const bool saved = path && bridge->SaveInAlbum(*path, name);
  Toast(GameBehaviour::Language(saved ? "photo_saved" : "photo_save_failed"));
  Report(onComplete, saved);
}

void Sprite2Bitmap::SetWallpaper(const Engine::Sprite& sprite, const std::string& name,
                                 std::function<void(bool)> onComplete) {
  if (!bridge) {
    Engine::Log::Warn("picture: no wallpaper to set");
    return Report(onComplete, false);
  }
  const std::optional<std::filesystem::path> path = WriteJpeg(sprite, name);
  if (!path) {
    Toast(GameBehaviour::Language("photo_save_failed"));
    return Report(onComplete, false);
  }
  // The callback owns copies of the path and onComplete, so it does not depend on this function's
  // locals.
  bridge->SetWallpaper(*path, [path = *path, onComplete](Zara::Dev::WallpaperOutcome outcome) {
    const bool set = outcome == Zara::Dev::WallpaperOutcome::Set;
    // Any outcome other than Set still leaves the written file in place, so the toast names its
    // path and stays up longer.
    if (set)
      Toast(GameBehaviour::Language("wallpaper_set"));
    else
      Toast(GameBehaviour::LanFormat("wallpaper_saved_in", {path.string()}),
            Zara::Dev::Toast::kLongSeconds);
    Report(onComplete, set);
  });
}

}  // namespace Dev::Klondike
