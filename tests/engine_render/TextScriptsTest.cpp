// Texts in the scripts the game ships: each draws with a face that has its characters,
// right-to-left runs come out in visual order, and lines break where the language allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/FontLibrary.h"
#include "engine/TextRenderer.h"
#include "engine/TextShaper.h"

namespace {

// Counts pixels that are more than half opaque, so the faint edges of antialiased letters do not
// add to the result.
int CoveredPixels(const Engine::PixelImage& image) {
  return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(),
                                        [](Engine::Rgba8 p) { return p.a > 128; }));
}

class TextScriptsTest : public ::testing::Test {
 protected:
  Engine::FontLibrary fonts;
  // The order of these members matters: the renderer is built on the font library, and the shaper
  // is a reference into the renderer. The null first argument is enough here because the tests
  // draw with RenderImage, which returns the pixels in memory.
  Engine::TextRenderer texts{nullptr, fonts};
  Engine::TextShaper& shaper = texts.shaper();
};

TEST_F(TextScriptsTest, EveryScriptDrawsWithAFaceThatHasItsLetters) {
  struct Case {
    const char* script;
    const char* text;
    // One letter of the text, used to ask the font library directly which face should draw it.
    char32_t letter;
  };
  const Case cases[] = {
      {"Latin", "Klondike", U'K'}, {"Cyrillic", "Пасьянс", U'П'}, {"Greek", "Πασιέντσα", U'Π'},
      {"Arabic", "سوليتير", U'س'}, {"Thai", "ไพ่โซลิแทร์", U'พ'},    {"Chinese", "纸牌接龙", U'纸'},
  };
  const Engine::FaceId primary = fonts.Resolve("Noto Sans");
  // A face id of zero or more is a found face; without one the fallback lookups below would have
  // nothing to start from.
  ASSERT_GE(primary, 0);
  for (const Case& c : cases) {
    const Engine::PixelImage image = texts.RenderImage(c.text, {"Noto Sans", 32});
    EXPECT_GT(CoveredPixels(image), 60) << c.script << " text renders non-empty";
    // Two routes to the face are compared: the library's answer for a single letter, starting at
    // the primary face, and the face the shaper gave the first run of the whole text. They have to
    // agree, or measuring and fallback would follow different rules.
    const Engine::FaceId face = fonts.FaceFor(primary, c.letter);
    // The chosen face must really have the letter (no missing-glyph boxes).
    const Engine::ShapedText shaped = shaper.Shape({c.text, "Noto Sans", 32});
    // This guards the access to lines[0] below, and no wrap width is given, so the text has no
    // reason to break.
    ASSERT_EQ(shaped.lines.size(), 1u) << c.script;
    EXPECT_EQ(shaped.lines[0].runs.front().face, face)
        << c.script << " drawn with " << fonts.FaceName(face);
    EXPECT_NE(fonts.FaceName(face), "") << c.script;
  }
  EXPECT_NE(fonts.FaceFor(primary, U'س'), primary)
      << "Arabic falls back to another face than Latin's";
  EXPECT_NE(fonts.FaceFor(primary, U'纸'), primary) << "so does Chinese";
}

TEST_F(TextScriptsTest, ArabicRunsAreRightToLeftAndMixedLinesKeepVisualOrder) {
  const Engine::ShapedText shaped = shaper.Shape({"Level مرحبا 12", "Noto Sans", 30});
  ASSERT_EQ(shaped.lines.size(), 1u);
  const auto& runs = shaped.lines[0].runs;
  // At least two, not an exact number: the text has a Latin word, an Arabic word and digits, and
  // how the digits are grouped is left open.
  ASSERT_GE(runs.size(), 2u);
  EXPECT_FALSE(runs.front().rightToLeft);
  // rfind with position 0 can match only at the start, so this is a "starts with" test.
  EXPECT_EQ(runs.front().text.rfind("Level", 0), 0u)
      << "a left-to-right paragraph starts with its Latin word";
  const auto arabic = std::find_if(runs.begin(), runs.end(),
                                   [](const Engine::ShapedRun& r) { return r.rightToLeft; });
  ASSERT_NE(arabic, runs.end());
  EXPECT_STREQ(arabic->script, "Arab");
  // Runs are stored in the order they are drawn, from left to right, whatever their own direction.
  // Each one starts exactly where the one before it ends, so a gap or an overlap at a change of
  // direction shows up here.
  for (std::size_t i = 1; i < runs.size(); ++i)
    EXPECT_EQ(runs[i].x, runs[i - 1].x + runs[i - 1].width) << "runs sit side by side";

  // A right-to-left paragraph puts its first word at the right end.
  const Engine::ShapedText rtl = shaper.Shape({"مرحبا Klondike", "Noto Sans", 30});
  ASSERT_EQ(rtl.lines.size(), 1u);
  // Since the list goes from left to right, the word read first in a right-to-left paragraph is
  // the last run.
  EXPECT_TRUE(rtl.lines[0].runs.back().rightToLeft) << "the first (Arabic) word is drawn rightmost";
  EXPECT_NE(rtl.lines[0].runs.front().text.find("Klondike"), std::string::npos);
}

// Columns [first, last] with ink in the image's bottom rows (the last line); {-1, -1} if none.
std::pair<int, int> LastLineInk(const Engine::PixelImage& image, int rows) {
  // A first column of -1 means that no ink has been met yet; it also serves as the result for an
  // image without ink.
  int first = -1;
  int last = -1;
  // The clamp keeps the scan inside the image when more rows are asked for than it has.
  for (int y = std::max(0, image.height - rows); y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).a <= 128) continue;
      if (first < 0 || x < first) first = x;
      // Rows are scanned one after another, so a later row may widen the span on either side; both
      // ends have to be compared for every inked pixel.
      last = std::max(last, x);
    }
  }
  return {first, last};
}

// A wrapped paragraph's short last line shows where its lines start: a right-to-left
// paragraph starts at the right, so its start and end alignments are mirrored.
TEST_F(TextScriptsTest, ARightToLeftParagraphMirrorsItsAlignment) {
  const char* arabic = "ابنِ الأكوام الأربعة حسب النوع من الآس إلى الملك، ثم العب";
  const char* english = "Build the four piles up by suit from the ace to the king, then play";
  struct Case {
    const char* what;
    const char* text;
    Engine::HorizontalAlign align;
    bool atRight;  // the last line ends at the block's right edge, else starts at its left
  };
  const Case cases[] = {
      {"Arabic aligned to its start", arabic, Engine::HorizontalAlign::Left, true},
      {"Arabic aligned to its end", arabic, Engine::HorizontalAlign::Right, false},
      {"English aligned left", english, Engine::HorizontalAlign::Left, false},
      {"English aligned right", english, Engine::HorizontalAlign::Right, true},
  };
  for (const Case& c : cases) {
    // The font, size and wrap width of 300 are repeated in the call to the shaper below. Both must
    // stay equal, as the widths measured there are used to judge the image drawn with this style.
    Engine::TextStyle style{"Noto Sans", 28, 300};
    style.align = c.align;
    const Engine::ShapedText shaped = shaper.Shape({c.text, "Noto Sans", 28, 300});
    ASSERT_GE(shaped.lines.size(), 2u) << c.what;
    const int lastWidth = shaped.lines.back().width;
    // With a nearly full last line both alignments would put the ink in almost the same columns,
    // and the checks below could not tell them apart.
    ASSERT_LT(lastWidth + 40, shaped.width) << c.what << ": the last line must be short";
    const Engine::PixelImage image = texts.RenderImage(c.text, style);
    // Only the lower half of the last line is scanned, so that tails hanging down from the line
    // above are not taken for its ink.
    const auto [first, last] = LastLineInk(image, shaped.lines.back().height / 2);
    ASSERT_GE(first, 0) << c.what;
    if (c.atRight) {
      // For an image 300 wide and a last line of 200, the ink must start right of column 300 - 200
      // - 8 = 92. Aligned to the left it would start near 0 and fail.
      EXPECT_GT(first, image.width - lastWidth - 8) << c.what;
    } else {
      // With the same numbers the ink must end before column 208, while a line aligned to the
      // right would reach nearly to 300. The 8 columns are slack for letters that do not fill
      // their measured width exactly.
      EXPECT_LT(last, lastWidth + 8) << c.what;
    }
  }
  EXPECT_TRUE(shaper.Shape({arabic, "Noto Sans", 28}).rightToLeft);
  EXPECT_TRUE(shaper.Shape({"12 مرحبا", "Noto Sans", 28}).rightToLeft)
      << "digits first: the first letter decides";
  EXPECT_FALSE(shaper.Shape({"\nLevel مرحبا", "Noto Sans", 28}).rightToLeft)
      << "an empty first paragraph has no direction; the next one's first letter is Latin";
}

TEST_F(TextScriptsTest, LinesBreakWhereTheLanguageAllowsAndFitTheWidth) {
  struct Case {
    const char* what;
    const char* text;
    // Zero turns wrapping off, so that only the line feeds in the text break it.
    int wrapWidth;
    // A lower bound, because the exact number of lines depends on the letter widths of the face in
    // use.
    std::size_t minLines;
  };
  const Case cases[] = {
      {"words at spaces", "Tap a card to move it to a foundation", 220, 3},
      {"the spaces between words count", "ابنِ الأكوام الأربعة حسب النوع من الآس إلى الملك، ثم العب",
       300, 2},
      {"Chinese between ideographs", "点击一张牌把它移到基础牌堆上面去", 200, 3},
      {"a word wider than the line is cut", "Supercalifragilisticexpialidocious", 150, 2},
      {"explicit line feeds", "one\ntwo\nthree", 0, 3},
  };
  for (const Case& c : cases) {
    const Engine::ShapedText shaped = shaper.Shape({c.text, "Noto Sans", 30, c.wrapWidth});
    EXPECT_GE(shaped.lines.size(), c.minLines) << c.what;
    for (const Engine::ShapedLine& line : shaped.lines) {
      // The row without wrapping has a width of 0, which no drawn line could keep to.
      if (c.wrapWidth > 0) {
        EXPECT_LE(line.width, c.wrapWidth) << c.what;
      }
      // This matters most for the word that has to be cut: it must start on the first line instead
      // of leaving that line empty and moving on to the next.
      EXPECT_FALSE(line.runs.empty()) << c.what << ": no empty line";
    }
  }
  const Engine::ShapedText oneLine = shaper.Shape({"Tap a card", "Noto Sans", 30, 1000});
  EXPECT_EQ(oneLine.lines.size(), 1u) << "a short text stays on one line";
}

// Thai has no spaces between words; a line may end only where a word does.
TEST_F(TextScriptsTest, ThaiLinesBreakBetweenWords) {
  const std::vector<std::string> words = {"ให้",  "วาง", "ไพ่",  "เรียง", "ลง",  "จาก", "มาก", "ไป",
                                          "น้อย", "โดย", "สลับ", "สี",    "แดง", "กับ",  "สี",   "ดำ"};
  std::string sentence;
  std::vector<std::size_t> ends;  // byte offsets where a word ends
  // The += returns the sentence itself, so size() is its length in bytes after this word. The
  // first two words have three Thai characters of three bytes each, which gives the ends 9 and 18.
  for (const std::string& word : words) ends.push_back((sentence += word).size());
  const Engine::ShapedText shaped = shaper.Shape({sentence, "Noto Sans", 30, 160});
  ASSERT_GE(shaped.lines.size(), 3u);
  // Bytes of the sentence used up by the lines so far. There are no spaces that a break could
  // swallow, so the sum of the run texts is also the offset at which the line ends.
  std::size_t consumed = 0;
  // The last line is left out, since it ends with the sentence and says nothing about breaking.
  // Writing i + 1 < size() avoids subtracting from an unsigned number.
  for (std::size_t i = 0; i + 1 < shaped.lines.size(); ++i) {
    for (const Engine::ShapedRun& run : shaped.lines[i].runs) consumed += run.text.size();
    // An offset that is not in the list of word ends means the line was broken within a word.
    EXPECT_NE(std::find(ends.begin(), ends.end(), consumed), ends.end())
        << "line " << i << " ends inside a word";
    EXPECT_LE(shaped.lines[i].width, 160);
  }
}

TEST_F(TextScriptsTest, BrokenOrEmptyTextsDrawSafely) {
  EXPECT_TRUE(texts.RenderImage("", {"Noto Sans", 30}).Empty());
  // The bytes FF and FE cannot occur in valid UTF-8; the readable letters around them must still
  // leave ink.
  EXPECT_GT(CoveredPixels(texts.RenderImage(std::string("ok \xff\xfe bad"), {"Noto Sans", 30})), 0)
      << "broken UTF-8 still draws";
  EXPECT_GT(CoveredPixels(texts.RenderImage("fallback", {"No Such Family 42", 30})), 0)
      << "an unknown family falls back";
  const Engine::ShapedText blank = shaper.Shape({"\n\n", "Noto Sans", 30});
  // Two line feeds separate three lines. All are empty, yet they take up height, so blank lines
  // keep their room in a block of text.
  EXPECT_EQ(blank.lines.size(), 3u);
  EXPECT_GT(blank.height, 0);
}

TEST_F(TextScriptsTest, FontsFromBytesAreFoundByName) {
  // Both refusals are checked before the test may skip, so they run on machines without the font
  // too.
  EXPECT_FALSE(fonts.RegisterFont("Broken", Engine::Bytes{1, 2, 3, 4}));
  EXPECT_FALSE(fonts.RegisterFont("Empty", {}));
  std::ifstream in("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "Noto Sans is not installed";
  // The extra parentheses around the first argument keep this from being read as the declaration
  // of a function.
  Engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(fonts.RegisterFont("Bundled Sans", std::move(bytes)));
  const Engine::FaceId face = fonts.Resolve("Bundled Sans");
  // The face goes by the name it was registered under, not by the family name stored inside the
  // font file.
  EXPECT_EQ(fonts.FaceName(face), "Bundled Sans");
  EXPECT_GT(CoveredPixels(texts.RenderImage("Bundled", {"Bundled Sans", 30})), 0);
}

}  // namespace

namespace {

// Han letters are drawn in the shapes of the language: Japanese, Korean and traditional
// Chinese have faces of their own, and a change of language draws anew.
TEST_F(TextScriptsTest, HanLettersTakeTheFaceOfTheLanguage) {
  const Engine::FaceId primary = fonts.Resolve("Noto Sans");
  ASSERT_GE(primary, 0);
  // This letter doubles as the probe: if the face chosen for it is not a CJK one, the language
  // checks below have nothing to tell apart.
  if (fonts.FaceName(fonts.FaceFor(primary, U'直')).find("CJK") == std::string::npos)
    GTEST_SKIP() << "the CJK fonts are not installed";
  struct Case {
    const char* language;
    const char* face;
  };
  // The order of the rows matters, as each starts from the preference the row before it left. "de"
  // has no Han shapes of its own and gets SC; "zh_CN" comes right after it and wants SC too, so it
  // is the one row that changes nothing.
  for (const Case c : {Case{"ja", "JP"}, Case{"zh_TW", "TC"}, Case{"ko", "KR"}, Case{"de", "SC"},
                       Case{"zh_CN", "SC"}}) {
    const std::uint64_t before = fonts.generation();
    fonts.SetHanPreference(c.language);
    EXPECT_NE(fonts.FaceName(fonts.FaceFor(primary, U'直')).find(c.face), std::string::npos)
        << c.language << " draws with " << fonts.FaceName(fonts.FaceFor(primary, U'直'));
    // The generation must move when the preferred face changes and stay put when it does not. From
    // "ko" to "de" goes from KR to SC and counts; from "de" to "zh_CN" stays at SC and does not.
    EXPECT_EQ(fonts.generation() != before, std::string(c.language) != "zh_CN") << c.language;
  }
}

}  // namespace
