/*
 * Shape decodes the text, splits it into paragraphs and gives each character a face and a script.
 * ShapeParagraph then settles scripts, bidi levels and break points, and collects lines. BuildLine
 * turns a range of characters into runs in visual order with their positions and metrics. Wrapping
 * measures its candidate lines with BuildLine as well, so a line is broken at the same width it is
 * later drawn with. The fonts come from the FontLibrary, and their direction and script are set
 * before each measurement.
 */
#include "TextShaper.h"

#include <SDL_ttf.h>
#include <fribidi.h>
#include <linebreak.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <mutex>

#include "Log.h"

namespace Engine {
namespace {

// The values index kScriptTags, so both lists must keep the same order and length.
enum class Script : int {
  Common = 0,
  Latin,
  Greek,
  Cyrillic,
  Arabic,
  Hebrew,
  Thai,
  Devanagari,
  Han,
  Hiragana,
  Katakana,
  Hangul
};

constexpr const char* kScriptTags[] = {"Zyyy", "Latn", "Grek", "Cyrl", "Arab", "Hebr",
                                       "Thai", "Deva", "Hani", "Hira", "Kana", "Hang"};

// Enough of the Unicode script table for the languages the game ships; anything else is
// "common" and joins its neighbours' run.
Script ScriptOf(char32_t c) {
  // The multiplication and division signs (0xD7, 0xF7) sit among the accented letters but stay
  // common, so they do not force a Latin run.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
      (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF)) {
    return Script::Latin;
  }
  if (c >= 0x370 && c <= 0x3FF) return Script::Greek;
  if (c >= 0x1F00 && c <= 0x1FFF) return Script::Greek;
  if (c >= 0x400 && c <= 0x52F) return Script::Cyrillic;
  if (c >= 0x590 && c <= 0x5FF) return Script::Hebrew;
  // The Arabic-Indic digits 0x660 to 0x669 are left out and count as common, so they take the
  // script of their neighbours.
  if ((c >= 0x600 && c <= 0x6FF && !(c >= 0x660 && c <= 0x669)) || (c >= 0x750 && c <= 0x77F) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
    return Script::Arabic;
  }
  if (c >= 0x900 && c <= 0x97F) return Script::Devanagari;
  if (c >= 0xE00 && c <= 0xE7F) return Script::Thai;
  if (c >= 0x3040 && c <= 0x309F) return Script::Hiragana;
  if (c >= 0x30A0 && c <= 0x30FF) return Script::Katakana;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F))
    return Script::Hangul;
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
      (c >= 0x20000 && c <= 0x2FFFF) || (c >= 0xF900 && c <= 0xFAFF)) {
    return Script::Han;
  }
  return Script::Common;
}

// Spaces that may hang off the end of a line without counting towards its width, the ideographic
// (0x3000) and no-break (0xA0) ones included.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// The lead byte's top bits give the length, and each following byte adds six bits: C3 A9 gives 3,
// then 3 * 64 + 0x29 = 0xE9. Malformed input never fails the call; it turns into replacement
// marks.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1   ? b
                 : length == 2 ? (b & 0x1Fu)
                 : length == 3 ? (b & 0x0Fu)
                               : (b & 0x07u);
    // A sequence cut off by the end of the text is rejected before its missing bytes could be
    // read.
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (next >> 6) == 2;
      c = (c << 6) | (next & 0x3Fu);
    }
    // Values past the end of Unicode and lone surrogates are no characters, even when their bytes
    // are well formed.
    ok = ok && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    out.push_back(ok ? c : 0xFFFD);  // a broken byte shows as the replacement mark
    // After an error only one byte is skipped, so a valid character right behind it is still
    // found. A lone E2 82 at the end gives two marks.
    i += ok ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

// The reverse of DecodeUtf8: 0xE9 becomes C3 A9. Four bytes are enough because the decoder lets
// nothing above 0x10FFFF through.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsThai(char32_t c) { return c >= 0xE01 && c <= 0xE5B; }

// Thai writes no spaces between words: libthai's dictionary says where a line may break
// inside a run of Thai letters. Without the dictionary the runs break only where they must.
void MarkThaiWordBreaks(const std::vector<char32_t>& chars, std::vector<char>& breaks) {
  // Loaded on the first call and kept for the life of the program; a failed load is not tried
  // again.
  static ThBrk* const dictionary = th_brk_new(nullptr);
  if (dictionary == nullptr) return;
  std::vector<thwchar_t> word;
  std::vector<int> positions;
  for (std::size_t start = 0; start < chars.size();) {
    if (!IsThai(chars[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < chars.size() && IsThai(chars[end])) ++end;
    word.assign(chars.begin() + static_cast<std::ptrdiff_t>(start),
                chars.begin() + static_cast<std::ptrdiff_t>(end));
    // libthai expects a zero-terminated string, so the run is copied out and closed with a 0.
    word.push_back(0);
    positions.assign(end - start, 0);
    const int found =
        th_brk_wc_find_breaks(dictionary, word.data(), positions.data(), positions.size());
    for (int k = 0; k < found; ++k) {
      const std::size_t at =
          start + static_cast<std::size_t>(positions[static_cast<std::size_t>(k)]);
      // libthai names the first character of the next word, while breaks holds the verdict after a
      // character, hence the -1. In a run starting at 5, position 3 means character 8 opens a
      // word, so breaks[7] is set. The run's own edges keep libunibreak's verdict.
      if (at > start && at < end) breaks[at - 1] = LINEBREAK_ALLOWBREAK;
    }
    start = end;
  }
}

void PrepareFont(TTF_Font* font, const ShapedRun& run) {
  TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, run.script);
}

}  // namespace

// One paragraph's characters with what each needs for shaping and breaking.
struct TextShaper::Paragraph {
  // The vectors run in parallel: index i means the same character in each of them, in logical
  // order.
  std::vector<char32_t> chars;
  std::vector<FaceId> faces;
  std::vector<Script> scripts;
  // An odd level reads right to left, an even one left to right.
  std::vector<FriBidiLevel> levels;
  std::vector<char> breaks;  // libunibreak's verdict after each character
  FaceId primary = -1;
  FriBidiParType direction = FRIBIDI_PAR_ON;  // stays ON without letters of a direction
};

// A run that cannot be opened or measured counts as 0 pixels wide, so the line goes on without it.
int TextShaper::MeasureRun(const ShapedRun& run, int pixelSize) {
  TTF_Font* font = fonts_.Open(run.face, pixelSize);
  if (font == nullptr || run.text.empty()) return 0;
  PrepareFont(font, run);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
  return w;
}

ShapedText TextShaper::Shape(const ShapeRequest& request) {
  ShapedText out;
  std::vector<char32_t> all = DecodeUtf8(request.text);
  // The limit counts decoded characters, not bytes, so the cut cannot split a UTF-8 sequence.
  if (all.size() > kMaxCharacters) {
    Log::Warn("a text of " + std::to_string(all.size()) + " characters is cut to " +
              std::to_string(kMaxCharacters));
    all.resize(kMaxCharacters);
  }
  FaceId primary = fonts_.Resolve(request.family);
  if (primary < 0) primary = fonts_.Resolve("sans-serif");
  // With no face at all the result has no lines and zero size, which RenderSurface takes as
  // nothing to draw.
  if (primary < 0) return out;
  // libunibreak needs its tables prepared before the first set_linebreaks call; once is enough for
  // all shapers.
  static std::once_flag once;
  std::call_once(once, [] { init_linebreak(); });

  bool directed = false;
  std::size_t start = 0;
  // The <= lets an empty paragraph after a final line feed count: "a\n" gives two lines, and an
  // empty text gives one.
  while (start <= all.size()) {
    std::size_t end = start;
    while (end < all.size() && all[end] != '\n') ++end;
    Paragraph paragraph;
    paragraph.primary = primary;
    paragraph.chars.assign(all.begin() + static_cast<std::ptrdiff_t>(start),
                           all.begin() + static_cast<std::ptrdiff_t>(end));
    // Drops carriage returns, so CR LF line ends behave like plain line feeds.
    paragraph.chars.erase(std::remove(paragraph.chars.begin(), paragraph.chars.end(), U'\r'),
                          paragraph.chars.end());
    const std::size_t n = paragraph.chars.size();
    paragraph.faces.resize(n);
    paragraph.scripts.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const char32_t c = paragraph.chars[i];
      paragraph.scripts[i] = ScriptOf(c);
      // Marks, spaces and punctuation stay in the face of the letters around them.
      const bool joins = paragraph.scripts[i] == Script::Common && i > 0;
      // A common character is looked up starting from the previous character's face, which is why
      // faces are filled from front to back. One at the start of a paragraph begins with the
      // primary face.
      paragraph.faces[i] = fonts_.FaceFor(joins ? paragraph.faces[i - 1] : primary, c);
    }
    ShapeParagraph(paragraph, request, out);
    // The first paragraph with a direction decides for the whole text; later ones only set the
    // direction of their own lines.
    if (!directed && paragraph.direction != FRIBIDI_PAR_ON) {
      directed = true;
      out.rightToLeft = FRIBIDI_IS_RTL(paragraph.direction);
    }
    start = end + 1;
  }
  for (const ShapedLine& line : out.lines) {
    out.width = std::max(out.width, line.width);
    out.height += line.height;
  }
  return out;
}

void TextShaper::ShapeParagraph(Paragraph& p, const ShapeRequest& request, ShapedText& out) {
  const std::size_t n = p.chars.size();
  // Common characters take the script of the run they sit in (first the one before).
  Script last = Script::Common;
  for (std::size_t i = 0; i < n; ++i)
    p.scripts[i] = p.scripts[i] == Script::Common ? last : (last = p.scripts[i]);
  // After the forward pass only leading characters can still be common, and this pass gives them
  // the script that follows. In "12 абв" the digits and the space become Cyrillic. A paragraph
  // without any letters ends up Latin.
  last = Script::Latin;
  for (std::size_t i = n; i-- > 0;)
    p.scripts[i] = p.scripts[i] == Script::Common ? last : (last = p.scripts[i]);

  p.levels.assign(n, 0);
  if (n > 0) {
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiChar> chars(p.chars.begin(), p.chars.end());
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data(),
                              brackets.data());
    // Zero means fribidi failed. The paragraph is then laid out left to right at level 0 and
    // reported as having no direction.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                            static_cast<FriBidiStrIndex>(n), &p.direction,
                                            p.levels.data()) == 0) {
      std::fill(p.levels.begin(), p.levels.end(), 0);
      p.direction = FRIBIDI_PAR_ON;
    }
  }
  p.breaks.assign(n, LINEBREAK_NOBREAK);
  if (n > 0) {
    std::vector<utf32_t> chars(p.chars.begin(), p.chars.end());
    set_linebreaks_utf32(chars.data(), n, nullptr, p.breaks.data());
    // Must come after set_linebreaks_utf32, which writes the whole array and would wipe the Thai
    // breaks.
    MarkThaiWordBreaks(p.chars, p.breaks);
  }

  const int size = request.pixelSize;
  // An empty paragraph gets a line too, so blank lines keep their height.
  if (request.wrapWidth <= 0 || n == 0) {
    out.lines.push_back(BuildLine(p, 0, n, size, request.lineSpacing));
    return;
  }
  // lineStart opens the line being filled, and segStart opens the piece since the last possible
  // break, usually a word with its trailing spaces. When the two are equal, that piece is the
  // first on its line.
  std::size_t lineStart = 0;
  std::size_t segStart = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const bool lastChar = i + 1 == n;
    if (!lastChar && p.breaks[i] != LINEBREAK_ALLOWBREAK && p.breaks[i] != LINEBREAK_MUSTBREAK)
      continue;
    std::size_t segEnd = i + 1;
    // Trailing spaces do not count: a word that fits without them stays on the line.
    std::size_t visibleEnd = segEnd;
    while (visibleEnd > segStart && IsSpace(p.chars[visibleEnd - 1])) --visibleEnd;
    // The line is measured whole: the spaces between its words and the shaping across
    // them count, which a sum of the words would miss.
    if (lineStart < segStart && Measure(p, lineStart, visibleEnd, size) > request.wrapWidth) {
      // Closes the line before the piece that overflowed, which then opens the next one. At a wrap
      // width of 100, if "one two" takes 90 and "one two three" 130, the line ends after "two".
      out.lines.push_back(BuildLine(p, lineStart, segStart, size, request.lineSpacing));
      lineStart = segStart;
    }
    // A word wider than the line is cut where it must be.
    while (lineStart == segStart && Measure(p, segStart, visibleEnd, size) > request.wrapWidth &&
           visibleEnd - segStart > 1) {
      // The cut starts after one character and grows while the part still fits. At least one
      // character goes out each time, so the loop ends even if a single one is wider than the
      // line.
      std::size_t cut = segStart + 1;
      while (cut + 1 < visibleEnd && Measure(p, segStart, cut + 1, size) <= request.wrapWidth)
        ++cut;
      out.lines.push_back(BuildLine(p, segStart, cut, size, request.lineSpacing));
      // What remains of the word becomes a new piece on a new line, and the loop measures it
      // again.
      lineStart = segStart = cut;
    }
    segStart = segEnd;
    // Line feeds were already split off in Shape, so this handles the other forced breaks, such as
    // a form feed. On the last character the closing step after the loop emits the line instead.
    if (p.breaks[i] == LINEBREAK_MUSTBREAK && !lastChar) {
      out.lines.push_back(BuildLine(p, lineStart, segEnd, size, request.lineSpacing));
      lineStart = segEnd;
    }
  }
  if (lineStart < n || out.lines.empty())
    out.lines.push_back(BuildLine(p, lineStart, n, size, request.lineSpacing));
}

// Builds the line and keeps only its width, which line spacing does not affect. Each call shapes
// the range afresh, so wrapping long lines costs many measurements.
int TextShaper::Measure(const Paragraph& p, std::size_t begin, std::size_t end, int pixelSize) {
  return BuildLine(p, begin, end, pixelSize, 1.0f).width;
}

ShapedLine TextShaper::BuildLine(const Paragraph& p, std::size_t begin, std::size_t end,
                                 int pixelSize, float lineSpacing) {
  ShapedLine line;
  line.rightToLeft = FRIBIDI_IS_RTL(p.direction);
  std::size_t visibleEnd = end;
  // Trailing spaces and control characters, such as the one that forced a break, are not drawn and
  // add no width.
  while (visibleEnd > begin && (IsSpace(p.chars[visibleEnd - 1]) || p.chars[visibleEnd - 1] < 0x20))
    --visibleEnd;
  std::vector<FriBidiLevel> runLevels;
  for (std::size_t i = begin; i < visibleEnd;) {
    std::size_t j = i + 1;
    // A run ends where face, script or level changes, because SDL2_ttf draws a string with one
    // font, script and direction.
    while (j < visibleEnd && p.faces[j] == p.faces[i] && p.scripts[j] == p.scripts[i] &&
           p.levels[j] == p.levels[i])
      ++j;
    ShapedRun run;
    run.face = p.faces[i];
    run.script = kScriptTags[static_cast<int>(p.scripts[i])];
    run.rightToLeft = (p.levels[i] & 1) != 0;
    for (std::size_t k = i; k < j; ++k)
      AppendUtf8(run.text, p.chars[k] == '\t' ? U' ' : p.chars[k]);
    line.runs.push_back(std::move(run));
    runLevels.push_back(p.levels[i]);
    i = j;
  }
  // Visual order: from the highest level down to the lowest odd one, reverse every
  // stretch of runs at that level or above.
  if (!runLevels.empty()) {
    const int highest = *std::max_element(runLevels.begin(), runLevels.end());
    // Without an odd level this stays above highest, so the loop below does not run and the order
    // is kept.
    int lowestOdd = highest + 1;
    for (FriBidiLevel level : runLevels) {
      if ((level & 1) != 0) lowestOdd = std::min<int>(lowestOdd, level);
    }
    // Runs A B C D E at levels 0 1 2 1 0: level 2 reverses C alone, level 1 reverses B C D, giving
    // A D C B E. The text inside each run stays in logical order.
    for (int level = highest; level >= lowestOdd; --level) {
      for (std::size_t i = 0; i < runLevels.size();) {
        if (runLevels[i] < level) {
          ++i;
          continue;
        }
        std::size_t j = i;
        while (j < runLevels.size() && runLevels[j] >= level) ++j;
        std::reverse(line.runs.begin() + static_cast<std::ptrdiff_t>(i),
                     line.runs.begin() + static_cast<std::ptrdiff_t>(j));
        // The levels move with their runs, or the next lower level would look for its stretches in
        // the wrong places.
        std::reverse(runLevels.begin() + static_cast<std::ptrdiff_t>(i),
                     runLevels.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      }
    }
  }
  // Used only for a line without runs: the face of its first, trimmed character, or the
  // paragraph's primary face if it has none.
  const FaceId primaryFace = begin < p.faces.size() ? p.faces[begin] : p.primary;
  int skip = 0;
  for (ShapedRun& run : line.runs) {
    // Runs are already in visual order, so each starts where the widths before it end.
    run.x = line.width;
    run.width = MeasureRun(run, pixelSize);
    line.width += run.width;
    if (TTF_Font* font = fonts_.Open(run.face, pixelSize)) {
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      skip = std::max(skip, TTF_FontLineSkip(font));
    }
  }
  // A blank line takes its height from the font it would have used, or from the pixel size if that
  // font cannot be opened.
  if (line.runs.empty()) {
    if (TTF_Font* font = fonts_.Open(primaryFace, pixelSize)) {
      line.ascent = TTF_FontAscent(font);
      skip = TTF_FontLineSkip(font);
    } else {
      skip = pixelSize;
    }
  }
  // Rounded to the nearest pixel: a skip of 45 at spacing 1.5 is 67.5 and becomes 68. Negative
  // spacing counts as 0, and a line is at least 1 pixel high.
  line.height =
      std::max(1, static_cast<int>(static_cast<float>(skip) * std::max(lineSpacing, 0.0f) + 0.5f));
  return line;
}

}  // namespace Engine
