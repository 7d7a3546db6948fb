/*
 * Turns encoded pictures into RGBA pixels and back through SDL_image, and writes finished bytes to
 * disk. Decoding looks at the size claimed in the header first, then loads, converts to one pixel
 * format and copies row by row. Encoding wraps the caller's pixels in a surface without a copy and
 * lets SDL_image write into a stream that grows a byte vector. No state is kept between calls;
 * failures come back as an IoResult, or as false from WriteFile.
 */
#include "ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "Log.h"

namespace Engine::ImageCodec {
namespace {

struct Size {
  int width;
  int height;
};

// Reads count bytes, most significant first, as PNG and JPEG store numbers: 0x01 0x2C gives 300.
// The caller must have checked that at + count lies within b, and count must not exceed 4.
std::uint32_t BigEndian(const Bytes& b, std::size_t at, int count) {
  std::uint32_t v = 0;
  for (int i = 0; i < count; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// The size a picture claims in its header, read without unpacking it.
std::optional<Size> HeaderSize(const Bytes& b) {
  static constexpr std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The signature takes 8 bytes, the first chunk's length and type another 8, so width sits at 16
  // and height at 20, and 24 bytes are enough to read both.
  if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0) {
    // Capped before the cast: a claimed 0xFFFFFFFF would otherwise turn into a negative int and
    // pass the comparison with kMaxSide in Decode.
    return Size{static_cast<int>(std::min<std::uint32_t>(BigEndian(b, 16, 4), 1u << 30)),
                static_cast<int>(std::min<std::uint32_t>(BigEndian(b, 20, 4), 1u << 30))};
  }
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    std::size_t at = 2;
    // Walks the JPEG segments from just after the two-byte start marker. The bound covers the
    // furthest byte read below, at + 8.
    while (at + 9 < b.size()) {
      if (b[at] != 0xFF) return std::nullopt;
      const std::uint8_t marker = b[at + 1];
      // Markers C0 to CF announce a frame and its size, except C4, C8 and CC, which lie in the
      // same range but carry something else.
      const bool startOfFrame =
          marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (startOfFrame)
        return Size{static_cast<int>(BigEndian(b, at + 7, 2)),
                    static_cast<int>(BigEndian(b, at + 5, 2))};
      // The stored length counts its own two bytes but not the marker's. A first segment of length
      // 16 at offset 2 therefore leads to offset 20.
      at += 2 + BigEndian(b, at + 2, 2);
    }
  }
  return std::nullopt;
}

Sint64 SDLCALL GrowSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<Bytes*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL GrowSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t SDLCALL GrowRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// SDL expects the number of objects written, not bytes, so this returns count although size *
// count bytes were appended.
size_t SDLCALL GrowWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<Bytes*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size * count);
  return count;
}
// Frees only the stream record; the vector belongs to the encoder that called GrowingStream and is
// still needed after closing.
int SDLCALL GrowClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// A write-only stream that appends to the vector; the encoders need nothing more.
SDL_RWops* GrowingStream(Bytes& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->size = GrowSize;
  rw->seek = GrowSeek;
  rw->read = GrowRead;
  rw->write = GrowWrite;
  rw->close = GrowClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream holds a bare pointer, so the vector must stay in place until the stream is closed.
  rw->hidden.unknown.data1 = &out;
  return rw;
}

// The surface borrows the image's pixels, so the image must outlive it, and freeing the surface
// leaves them alone. The const_cast is there because SDL takes a non-const pointer.
SDL_Surface* WrapImage(const PixelImage& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()), image.width,
                                            image.height, 32, image.width * 4,
                                            SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

IoResult<PixelImage> Decode(const Bytes& bytes, std::string_view name) {
  const std::string label(name);
  if (bytes.empty()) return IoResult<PixelImage>::Failure("picture " + label + " is empty");
  if (auto size = HeaderSize(bytes); size && (size->width > kMaxSide || size->height > kMaxSide)) {
    return IoResult<PixelImage>::Failure("picture " + label + " is too large (" +
                                         std::to_string(size->width) + "x" +
                                         std::to_string(size->height) + ")");
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream to SDL_image, which closes it whether or not loading succeeds.
  SDL_Surface* loaded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
  if (loaded == nullptr)
    return IoResult<PixelImage>::Failure("picture " + label +
                                         " cannot be decoded: " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr)
    return IoResult<PixelImage>::Failure("picture " + label +
                                         " cannot be converted: " + SDL_GetError());
  PixelImage image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Row by row, because SDL may pad rows: pitch can be larger than width * 4, while the image's
  // rows are packed tightly.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width],
                static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return IoResult<PixelImage>::Success(std::move(image));
}

IoResult<Bytes> EncodePng(const PixelImage& image) {
  if (image.Empty()) return IoResult<Bytes>::Failure("an empty picture cannot be encoded");
  SDL_Surface* surface = WrapImage(image);
  Bytes out;
  SDL_RWops* rw = GrowingStream(out);
  // The 1 makes SDL_image close the stream, so rw must not be touched afterwards; the bytes stay
  // in out.
  const int rc = surface != nullptr && rw != nullptr ? IMG_SavePNG_RW(surface, rw, 1) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0)
    return IoResult<Bytes>::Failure(std::string("PNG encoding failed: ") + IMG_GetError());
  return IoResult<Bytes>::Success(std::move(out));
}

IoResult<Bytes> EncodeJpeg(const PixelImage& image, int quality) {
  if (image.Empty()) return IoResult<Bytes>::Failure("an empty picture cannot be encoded");
  SDL_Surface* surface = WrapImage(image);
  Bytes out;
  SDL_RWops* rw = GrowingStream(out);
  const int rc = surface != nullptr && rw != nullptr
                     ? IMG_SaveJPG_RW(surface, rw, 1, std::clamp(quality, 1, 100))
                     : -1;
  SDL_FreeSurface(surface);
  // An encoder that reports success without having written a byte still counts as a failure here.
  if (rc != 0 || out.empty())
    return IoResult<Bytes>::Failure(std::string("JPEG encoding failed: ") + IMG_GetError());
  return IoResult<Bytes>::Success(std::move(out));
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file)
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  // One test serves both a file that did not open, for which the write was skipped, and an error
  // during the write.
  if (!file) {
    Log::Error("cannot write picture " + path.string());
    return false;
  }
  return true;
}

}  // namespace Engine::ImageCodec
