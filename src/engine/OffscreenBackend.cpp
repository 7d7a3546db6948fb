/*
 * Renders through SDL's software renderer into an ARGB8888 surface and reads the picture back as
 * RGBA. The surface keeps its capacity while width_ and height_ mark the part in use, which
 * pixelSize reports and ReadFrame copies. PumpEvents hands that size to the world, so a Resize
 * reaches it at the next pump.
 */
#include "OffscreenBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Log.h"
#include "SdlSupport.h"
#include "World.h"

namespace Engine {

namespace {

constexpr int kLargestSide = 16384;

bool Usable(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

}  // namespace

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height, int capacityWidth,
                                                           int capacityHeight) {
  // Raising the capacity to at least 1 lets the default of 0 pass; the surface then takes the
  // requested size.
  if (!Usable(width, height) || !Usable(std::max(capacityWidth, 1), std::max(capacityHeight, 1))) {
    Log::Error("offscreen output size " + std::to_string(width) + "x" + std::to_string(height) +
               " is not usable");
    return nullptr;
  }
  SdlSupport::InitPictureAndText();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, capacityWidth),
                                                        std::max(height, capacityHeight), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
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
  return std::unique_ptr<OffscreenBackend>(new OffscreenBackend(surface, renderer, width, height));
}

OffscreenBackend::~OffscreenBackend() {
  // The renderer draws into surface_, so it has to go first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

Vector2 OffscreenBackend::pixelSize() const {
  return {static_cast<float>(width_), static_cast<float>(height_)};
}

bool OffscreenBackend::PumpEvents(World& world) {
  world.SetScreenSize(pixelSize());
  return true;
}

bool OffscreenBackend::Resize(int width, int height) {
  // The surface is never reallocated, so its own dimensions are the limit; a refused size leaves
  // the current one in force.
  if (width <= 0 || height <= 0 || width > surface_->w || height > surface_->h) {
    Log::Warn("offscreen output cannot take " + std::to_string(width) + "x" +
              std::to_string(height) + ": its capacity is " + std::to_string(surface_->w) + "x" +
              std::to_string(surface_->h));
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

// The drawn part is the top-left of the surface.
PixelImage OffscreenBackend::ReadFrame() const {
  PixelImage image(width_, height_);
  SDL_LockSurface(surface_);
  // The source pitch spans the full capacity: 200 pixels used of 800 means stepping 3200 bytes per
  // source row but 800 per output row. RGBA32 names byte order, matching Rgba8 on any endianness.
  const int rc = SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels,
                                   surface_->pitch, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                   image.width * 4);
  SDL_UnlockSurface(surface_);
  if (rc != 0) return {};
  return image;
}

}  // namespace Engine
