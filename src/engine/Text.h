// A text label: string, font reference (by name, resolved by the text back end), size,
// colour, alignment in its rectangle, wrapping. Data only here. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Graphic.h"

namespace Engine {

enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }  // labels rarely take touches
  std::unique_ptr<Component> Clone() const override { return ClonedAs<Text>(); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { Change(text_, std::move(text)); }
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { Change(font_, std::move(font)); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { Change(fontSize_, size > 0 ? size : 1); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { Change(alignment_, alignment); }
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { Change(wrap_, wrap); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { Change(lineSpacing_, spacing); }
  // The text shrinks (down to half its size) until it fits its rectangle.
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool fit) { Change(bestFit_, fit); }

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
};

}  // namespace Engine
