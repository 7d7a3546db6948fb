#include "OffscreenBackend.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "Log.h"
#include "SdlSupport.h"

namespace Engine {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("offscreen output size " + std::to_string(width) + "x" + std::to_string(height) +
               " is not usable");
    return nullptr;
  }
  SdlSupport::InitPictureAndText();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    Log::Error(std::string("offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    Log::Error(std::string("offscreen renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenBackend>(new OffscreenBackend(surface, renderer));
}

OffscreenBackend::~OffscreenBackend() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

Vector2 OffscreenBackend::pixelSize() const {
  return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

PixelImage OffscreenBackend::ReadFrame() const {
  PixelImage image(surface_->w, surface_->h);
  SDL_LockSurface(surface_);
  const int rc = SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format,
                                   surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32,
                                   image.pixels.data(), image.width * 4);
  SDL_UnlockSurface(surface_);
  if (rc != 0) return {};
  return image;
}

}  // namespace Engine
