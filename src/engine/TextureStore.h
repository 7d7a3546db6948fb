// The textures of one renderer, by id (the id a Sprite carries): made from decoded pictures
// or from bytes, released by id. Without a renderer (the logic-only back end) it keeps
// only each picture's size, so sprites still know their regions. Also reads a texture's
// pixels back through a temporary render target (for exporting a picture).
// Owns the SDL textures. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "IoResult.h"
#include "PixelImage.h"
#include "Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class TextureStore {
 public:
  explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Decodes PNG or JPEG bytes into a new texture; the error names the picture.
  IoResult<std::uint32_t> LoadBytes(const Bytes& bytes, std::string_view name);
  // A texture made from pixels; 0 (with a log line) when the renderer refuses it.
  std::uint32_t Add(const PixelImage& image, std::string_view name);
  // A texture that can be drawn into (Renderer::RenderInto); 0 without a renderer.
  std::uint32_t AddTarget(int width, int height, std::string_view name);
  void Release(std::uint32_t id);

  // Null for unknown ids and without a renderer.
  SDL_Texture* Get(std::uint32_t id) const;
  // Pixels; zero for unknown ids.
  Vector2 Size(std::uint32_t id) const;
  std::size_t count() const { return entries_.size(); }
  SDL_Renderer* renderer() const { return renderer_; }

  // Draws the texture into a temporary render target of its size and reads the pixels
  // back: a readable copy of any texture. Restores the previous target. Empty on failure.
  PixelImage ReadPixels(std::uint32_t id) const;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    Vector2 size;
    std::string name;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint32_t, Entry> entries_;
  std::uint32_t nextId_ = 1;
};

}  // namespace Engine
