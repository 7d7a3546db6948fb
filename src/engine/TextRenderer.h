// Draws texts into textures, white on transparent, so one texture serves every colour
// and fade: shaped by TextShaper, each run rendered by SDL2_ttf and placed on its line,
// lines aligned left, centre or right (mirrored in a right-to-left paragraph). Rendered blocks are
// cached by text and style and dropped when unused for a while. Owns the cached textures. Main
// thread only.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "PixelImage.h"
#include "TextShaper.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine {

enum class HorizontalAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };

// A right-to-left paragraph starts at the right: left and right swap, centre stays.
HorizontalAlign AlignFor(HorizontalAlign align, bool rightToLeft);

struct TextStyle {
  std::string family;
  int pixelSize = 40;
  int wrapWidth = 0;  // pixels; 0 = one line per paragraph
  float lineSpacing = 1.0f;
  HorizontalAlign align = HorizontalAlign::Center;
  // A box to fit (pixels; 0 = none): the size steps down, to half at most, until the
  // block is no wider and no taller.
  int fitWidth = 0;
  int fitHeight = 0;
};

struct RenderedText {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  // The style's alignment as the block's direction turns it: where the block sits in its box.
  HorizontalAlign align = HorizontalAlign::Center;
};

class TextRenderer {
 public:
  // Blocks unused for this many frames leave the cache.
  static constexpr std::uint64_t kKeepFrames = 120;

  TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The cached block, rendered on first use; null for empty texts, failures and without a
  // renderer.
  const RenderedText* Get(std::string_view text, const TextStyle& style);
  // The same block as pixels (white, alpha = coverage); for measuring and tests.
  PixelImage RenderImage(std::string_view text, const TextStyle& style);
  // Counts frames for the cache; call once per drawn frame.
  void EndFrame();
  std::size_t cachedCount() const { return cache_.size(); }
  TextShaper& shaper() { return shaper_; }

 private:
  struct Entry {
    RenderedText rendered;
    std::uint64_t lastUsed = 0;
  };
  SDL_Surface* RenderSurface(std::string_view text, const TextStyle& requested,
                             bool* rightToLeft = nullptr);
  // Shapes at the style's size, stepping the size down while a box to fit is exceeded.
  ShapedText ShapeToFit(std::string_view text, TextStyle& style);
  static std::string Key(std::string_view text, const TextStyle& style);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextShaper shaper_;
  std::unordered_map<std::string, Entry> cache_;
  std::uint64_t frame_ = 0;
  std::uint64_t fontGeneration_ = 0;  // the fonts' choice the cached blocks were drawn with
};

}  // namespace Engine
