/*
 * Pictures become entries under rising ids, and callers use the id to look up the SDL texture or
 * its size until they release it. LoadBytes decodes and hands over to Add; AddTarget makes an
 * empty texture for drawing into. ReadPixels goes the other way, drawing a texture into a
 * temporary target and copying the pixels out. Id 0 means failure throughout.
 */
#include "TextureStore.h"

#include <SDL.h>

#include "ImageCodec.h"
#include "Log.h"

namespace Engine {

TextureStore::~TextureStore() {
  // SDL textures belong to their renderer, so the renderer has to outlive this store.
  for (auto& [id, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
}

IoResult<std::uint32_t> TextureStore::LoadBytes(const Bytes& bytes, std::string_view name) {
  auto decoded = ImageCodec::Decode(bytes, name);
  if (!decoded) return IoResult<std::uint32_t>::Failure(decoded.Error());
  // Add gives only 0 on failure, so it is turned into an error that names the picture.
  const std::uint32_t id = Add(decoded.Value(), name);
  if (id == 0)
    return IoResult<std::uint32_t>::Failure("picture " + std::string(name) +
                                            " cannot become a texture");
  return IoResult<std::uint32_t>::Success(id);
}

std::uint32_t TextureStore::Add(const PixelImage& image, std::string_view name) {
  if (image.Empty()) return 0;
  Entry entry{nullptr,
              {static_cast<float>(image.width), static_cast<float>(image.height)},
              std::string(name)};
  // Without a renderer the entry is still stored, with a null texture: Size answers for its id
  // while Get returns null.
  if (renderer_ != nullptr) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      image.width, image.height);
    if (entry.texture == nullptr) {
      Log::Error("texture for " + entry.name + ": " + SDL_GetError());
      return 0;
    }
    // The pitch is width * 4 because the image's rows are packed RGBA without padding.
    SDL_UpdateTexture(entry.texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  // An id is taken only once the texture exists. Ids count up and a released one is not handed out
  // again, so a stale id finds nothing instead of another picture.
  const std::uint32_t id = nextId_++;
  entries_.emplace(id, std::move(entry));
  return id;
}

std::uint32_t TextureStore::AddTarget(int width, int height, std::string_view name) {
  if (renderer_ == nullptr || width <= 0 || height <= 0) return 0;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (texture == nullptr) {
    Log::Error("render target " + std::string(name) + ": " + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const std::uint32_t id = nextId_++;
  entries_.emplace(
      id,
      Entry{texture, {static_cast<float>(width), static_cast<float>(height)}, std::string(name)});
  return id;
}

// Unknown ids, 0 among them, are ignored. Pointers that Get returned for this id are dead
// afterwards.
void TextureStore::Release(std::uint32_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
  entries_.erase(it);
}

SDL_Texture* TextureStore::Get(std::uint32_t id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.texture;
}

Vector2 TextureStore::Size(std::uint32_t id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? Vector2{} : it->second.size;
}

PixelImage TextureStore::ReadPixels(std::uint32_t id) const {
  SDL_Texture* source = Get(id);
  // Covers unknown ids and a store without a renderer, so renderer_ can be used from here on.
  if (source == nullptr) return {};
  const Vector2 size = Size(id);
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (target == nullptr) {
    Log::Error("no render target for reading a texture back: " + std::string(SDL_GetError()));
    return {};
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  PixelImage image(w, h);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);  // copy alpha as it is
  // A tint or fade left from an earlier draw would otherwise end up in the copied pixels.
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_RenderCopy(renderer_, source, nullptr, nullptr);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  // SDL reads from the current render target, so this must happen before the previous one is
  // restored.
  const int rc =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  // Checked only after the cleanup, so a failed read also restores the target and frees the
  // temporary texture.
  if (rc != 0) return {};
  return image;
}

}  // namespace Engine
