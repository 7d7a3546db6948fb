/*
 * Text goes in with a style and comes out as one block, either a cached texture (Get) or plain
 * pixels (RenderImage), both through RenderSurface. That step shapes the text, shrinking the size
 * if a box must be fitted, then renders each run and blits it onto a transparent surface. Get
 * stamps its cache entries with the current frame and EndFrame drops the stale ones, so the cache
 * only ages if EndFrame is called. A change of the font library's generation empties the whole
 * cache.
 */
#include "TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "Log.h"

namespace Engine {

HorizontalAlign AlignFor(HorizontalAlign align, bool rightToLeft) {
  if (!rightToLeft || align == HorizontalAlign::Center) return align;
  return align == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), shaper_(fonts) {}

TextRenderer::~TextRenderer() {
  for (auto& [key, entry] : cache_) {
    if (entry.rendered.texture != nullptr) SDL_DestroyTexture(entry.rendered.texture);
  }
}

// Every style field that changes the pixels must be part of the key, or two styles would share one
// block. The text comes last, so whatever it contains cannot shift the fields before it. Line
// spacing counts in thousandths: 1.25 becomes 1250.
std::string TextRenderer::Key(std::string_view text, const TextStyle& style) {
  std::string key = style.family;
  key += '\x1f' + std::to_string(style.pixelSize) + '\x1f' + std::to_string(style.wrapWidth) +
         '\x1f' + std::to_string(style.fitWidth) + 'x' + std::to_string(style.fitHeight) + '\x1f' +
         std::to_string(static_cast<int>(style.lineSpacing * 1000.0f)) + '\x1f' +
         std::to_string(static_cast<int>(style.align)) + '\x1f';
  key += text;
  return key;
}

// Changes the caller's style: pixelSize ends at the size that was shaped, and RenderSurface must
// open its fonts at that same size for the run positions to match.
ShapedText TextRenderer::ShapeToFit(std::string_view text, TextStyle& style) {
  ShapedText shaped =
      shaper_.Shape({text, style.family, style.pixelSize, style.wrapWidth, style.lineSpacing});
  if (style.fitWidth <= 0 && style.fitHeight <= 0) return shaped;
  // From 40 the floor is 20 and the steps are 36, 32, 28, 25, 22, 20. A block still too big at the
  // floor is returned as it is.
  const int smallest = std::max(1, style.pixelSize / 2);
  auto tooBig = [&style](const ShapedText& s) {
    return (style.fitWidth > 0 && s.width > style.fitWidth) ||
           (style.fitHeight > 0 && s.height > style.fitHeight);
  };
  while (tooBig(shaped) && style.pixelSize > smallest) {
    style.pixelSize = std::max(smallest, style.pixelSize * 9 / 10);
    shaped =
        shaper_.Shape({text, style.family, style.pixelSize, style.wrapWidth, style.lineSpacing});
  }
  return shaped;
}

SDL_Surface* TextRenderer::RenderSurface(std::string_view text, const TextStyle& requested,
                                         bool* rightToLeft) {
  if (text.empty()) return nullptr;
  TextStyle style = requested;
  const ShapedText shaped = ShapeToFit(text, style);
  if (rightToLeft != nullptr) *rightToLeft = shaped.rightToLeft;
  if (shaped.width <= 0 || shaped.height <= 0) return nullptr;
  // Caps the surface at 16384 pixels a side; the blits clip whatever lies beyond.
  const int width = std::min(shaped.width, 16384);
  const int height = std::min(shaped.height, 16384);
  SDL_Surface* block =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (block == nullptr) return nullptr;
  // Transparent, but white: blending white glyphs over it leaves the colour white at soft edges
  // too, so only alpha carries the coverage.
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
  int top = 0;
  for (const ShapedLine& line : shaped.lines) {
    // Room left beside this line: a 60 pixel line in a 100 pixel block has 40, so it starts at 0,
    // 20 or 40 for left, centre or right.
    const int slack = shaped.width - line.width;
    const HorizontalAlign align = AlignFor(style.align, line.rightToLeft);
    const int left = align == HorizontalAlign::Left     ? 0
                     : align == HorizontalAlign::Center ? slack / 2
                                                        : slack;
    for (const ShapedRun& run : line.runs) {
      TTF_Font* font = fonts_.Open(run.face, style.pixelSize);
      if (font == nullptr || run.text.empty()) continue;
      // Direction and script stay set on the font, so they are set again for each run, with the
      // same values MeasureRun used. Otherwise the drawn width would not match the run's x.
      TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(font, run.script);
      SDL_Surface* piece = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
      if (piece == nullptr) continue;
      // Puts all runs on one baseline: with a line ascent of 30, a run whose font rises 24 starts
      // 6 pixels lower.
      SDL_Rect at{left + run.x, top + line.ascent - TTF_FontAscent(font), piece->w, piece->h};
      SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(piece, nullptr, block, &at);
      SDL_FreeSurface(piece);
    }
    top += line.height;
  }
  return block;
}

const RenderedText* TextRenderer::Get(std::string_view text, const TextStyle& style) {
  if (renderer_ == nullptr || text.empty()) return nullptr;
  // Blocks drawn with the former fonts are all dropped here, which also ends the life of the
  // pointers that earlier Get calls returned.
  if (fonts_.generation() != fontGeneration_) {
    fontGeneration_ = fonts_.generation();
    for (auto& [cached, entry] : cache_) {
      if (entry.rendered.texture != nullptr) SDL_DestroyTexture(entry.rendered.texture);
    }
    cache_.clear();
  }
  const std::string key = Key(text, style);
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    bool rightToLeft = false;
    if (SDL_Surface* surface = RenderSurface(text, style, &rightToLeft)) {
      entry.rendered.align = AlignFor(style.align, rightToLeft);
      entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.rendered.width = surface->w;
      entry.rendered.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.rendered.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.rendered.texture, SDL_ScaleModeLinear);
      }
    }
    it = cache_.emplace(key, entry).first;  // failures are cached too: no retry every frame
  }
  // The stamp keeps the entry alive. The returned pointer survives later insertions, since
  // unordered_map does not move its elements, but not the entry's removal here or in EndFrame.
  it->second.lastUsed = frame_;
  return it->second.rendered.texture != nullptr ? &it->second.rendered : nullptr;
}

PixelImage TextRenderer::RenderImage(std::string_view text, const TextStyle& style) {
  SDL_Surface* surface = RenderSurface(text, style);
  if (surface == nullptr) return {};
  PixelImage image(surface->w, surface->h);
  // The block is ARGB8888 while PixelImage holds RGBA bytes in rows without padding, hence the
  // conversion and the pitch of width * 4.
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
  SDL_FreeSurface(surface);
  return image;
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A block last used in frame 10 is kept at 130 (120 is not more than kKeepFrames) and dropped
    // at 131.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.rendered.texture != nullptr) SDL_DestroyTexture(it->second.rendered.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
