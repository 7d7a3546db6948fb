// Decoding PNG and JPEG pictures from bytes (so they can come out of a bundle) and encoding
// pictures as PNG or JPEG bytes or files (screenshots, exported pictures). Depends on
// SDL2_image; the interface keeps SDL out of callers. Any thread (no shared state).
#pragma once

#include <filesystem>
#include <string_view>

#include "IoResult.h"
#include "PixelImage.h"

namespace Engine::ImageCodec {

// Pictures larger than this on a side are refused before their pixels are unpacked.
inline constexpr int kMaxSide = 8192;

// PNG or JPEG (others SDL2_image knows also work). Errors name the picture.
IoResult<PixelImage> Decode(const Bytes& bytes, std::string_view name);
IoResult<Bytes> EncodePng(const PixelImage& image);
// quality 1..100 (clamped).
IoResult<Bytes> EncodeJpeg(const PixelImage& image, int quality = 90);
// Writes the bytes to the file; false with a log line when that fails.
bool WriteFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace Engine::ImageCodec
