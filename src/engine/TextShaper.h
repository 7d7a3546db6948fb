// Turns a string into lines of runs ready to draw: paragraphs split at line feeds, each
// character given a face from the font fallback chain and a script, right-to-left order
// resolved with fribidi, lines broken where libunibreak allows and between Thai words where
// libthai's dictionary finds them (within a word only when a word is wider than the line),
// and each line's runs put in visual order. A run is drawn by
// SDL2_ttf, which shapes it with HarfBuzz in its script and direction.
// Uses the FontLibrary's fonts; no caching here. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FontLibrary.h"

namespace Engine {

struct ShapedRun {
  FaceId face = -1;
  std::string text;             // UTF-8, logical order
  const char* script = "Latn";  // ISO 15924 tag for shaping
  bool rightToLeft = false;
  int x = 0;  // pixels from the line's left edge
  int width = 0;
};

struct ShapedLine {
  std::vector<ShapedRun> runs;  // visual order, left to right
  int width = 0;
  int ascent = 0;            // pixels above the baseline
  int height = 0;            // line advance
  bool rightToLeft = false;  // its paragraph reads right to left
};

struct ShapedText {
  std::vector<ShapedLine> lines;
  int width = 0;  // widest line
  int height = 0;
  // The first paragraph with letters of a direction reads right to left.
  bool rightToLeft = false;
};

struct ShapeRequest {
  std::string_view text;
  std::string_view family;
  int pixelSize = 40;
  int wrapWidth = 0;  // pixels; 0 = no wrapping
  float lineSpacing = 1.0f;
};

class TextShaper {
 public:
  // Longer texts are cut (with a warning): no label needs more.
  static constexpr std::size_t kMaxCharacters = 20000;

  explicit TextShaper(FontLibrary& fonts) : fonts_(fonts) {}
  ShapedText Shape(const ShapeRequest& request);

  // Run width in pixels as SDL2_ttf shapes it.
  int MeasureRun(const ShapedRun& run, int pixelSize);

 private:
  struct Paragraph;
  void ShapeParagraph(Paragraph& paragraph, const ShapeRequest& request, ShapedText& out);
  int Measure(const Paragraph& paragraph, std::size_t begin, std::size_t end, int pixelSize);
  ShapedLine BuildLine(const Paragraph& paragraph, std::size_t begin, std::size_t end,
                       int pixelSize, float lineSpacing);

  FontLibrary& fonts_;
};

}  // namespace Engine
