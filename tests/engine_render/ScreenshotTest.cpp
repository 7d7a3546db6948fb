// Offscreen frames of a small layout, sampled at known points: an image's colour, a text
// that was drawn, a faded group, a child clipped by its mask, a card narrowed to turn.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace RenderTest {
namespace {

// 400 x 600 pixels, one design unit per pixel (scaler reference = screen size).
constexpr const char* kLayout = R"({
  "format": 1,
  "root": {
    "name": "Screen",
    "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "referenceResolution": [400, 600] } ],
    "children": [
      { "name": "White", "rect": { "stretch": true }, "components": [ { "type": "Image", "color": "#ffffff" } ] },
      { "name": "Red", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [20, 20], "size": [100, 100] },
        "components": [ { "type": "Image", "sprite": "red.png" } ] },
      { "name": "Tinted", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [140, 20], "size": [100, 100] },
        "components": [ { "type": "Image", "sprite": "red.png", "color": "#00ff00" } ] },
      { "name": "Faded", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [260, 20], "size": [100, 100] },
        "components": [ { "type": "CanvasGroup", "alpha": 0.5 } ],
        "children": [ { "name": "Blue", "rect": { "stretch": true }, "components": [ { "type": "Image", "color": "#0000ff" } ] } ] },
      { "name": "Mask", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [20, 200], "size": [100, 100] },
        "components": [ { "type": "RectMask2D" } ],
        "children": [ { "name": "Wide", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 0], "size": [300, 100] },
                        "components": [ { "type": "Image", "color": "#000000" } ] } ] },
      { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [150, 200], "size": [230, 100] },
        "components": [ { "type": "Text", "text": "Klondike", "fontSize": 40, "color": "#000000" } ] },
      { "name": "Hidden", "active": false, "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [20, 400], "size": [100, 100] },
        "components": [ { "type": "Image", "color": "#ff00ff" } ] }
    ]
  }
})";

// Loads kLayout and draws it once before each test, so a test can sample the frame right away.
// GoogleTest makes a new fixture object for each test, so an alpha changed in one does not reach
// the next.
class ScreenshotTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The layout names red.png, so the asset has to be in place before LoadLayout.
    AddAsset("test", "red.png", SolidPng(8, 8, {255, 0, 0, 255}));
    root = LoadLayout(kLayout);
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the tests
    // use root without checking it.
    ASSERT_NE(root, nullptr);
    Draw();
  }
  Engine::GameObject* root = nullptr;
};

TEST_F(ScreenshotTest, SampledPointsShowWhatTheLayoutSays) {
  struct Case {
    const char* what;
    float x, y;
    Rgba8 expected;
  };
  // Half-alpha blue over white keeps blue at 255 and leaves 255 * 0.5, about 128, of red and
  // green. The point at x = 125 is 5 pixels past the red square, which ends at 120, and still
  // short of the tinted one at 140. The masked child would reach x = 320 by its own size, but its
  // mask ends at 120.
  const Case cases[] = {
      {"background image", 390, 590, {255, 255, 255, 255}},
      {"sprite picture in its colour", 70, 70, {255, 0, 0, 255}},
      {"sprite just outside its rectangle", 125, 70, {255, 255, 255, 255}},
      {"sprite tinted by the image colour (red x green = black)", 190, 70, {0, 0, 0, 255}},
      {"blue at half alpha over white", 310, 70, {128, 128, 255, 255}},
      {"masked child inside the mask", 60, 250, {0, 0, 0, 255}},
      {"masked child beyond the mask is clipped", 200, 250, {255, 255, 255, 255}},
      {"inactive object draws nothing", 70, 450, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    // Near compares red, green and blue within 6 and leaves alpha out, so the alpha in the table
    // is not checked.
    EXPECT_TRUE(Near(At(c.x, c.y), c.expected))
        << c.what << ": got " << Show(At(c.x, c.y)) << " want " << Show(c.expected);
  }
  // LoadLayout stored this count, so a layout entry the loader warned about fails here even when
  // the sampled colours are right.
  EXPECT_EQ(lastWarnings, 0);
}

TEST_F(ScreenshotTest, TextIsDrawnInsideItsRectangleOnly) {
  // The bounds are the label's rectangle, 150 + 230 by 200 + 100, with the upper ones left out of
  // the count. A pixel counts only when a channel is more than 30 away from white.
  const int inside = CountDiffering(150, 200, 380, 300, {255, 255, 255, 255});
  EXPECT_GT(inside, 300) << "the label's glyphs cover part of its rectangle";
  // Half of the 23000 pixels, which a solid block in place of glyphs would exceed.
  EXPECT_LT(inside, 230 * 100 / 2) << "but not most of it";
  // The strip starts 5 pixels above the rectangle's top edge at 300.
  EXPECT_EQ(CountDiffering(150, 305, 380, 330, {255, 255, 255, 255}), 0)
      << "nothing above the label";
}

// A start-aligned label sits at its box's start: the left for English, the right for Arabic.
TEST_F(RenderFixture, AStartAlignedRightToLeftLabelSitsAtTheRightOfItsBox) {
  // Both labels ask for UpperLeft in boxes as wide as the screen, so only the direction of the
  // text can send them to different sides. The test uses the plain fixture and loads its own
  // layout, without the one ScreenshotTest draws.
  Engine::GameObject* root = LoadLayout(R"({
    "format": 1,
    "root": {
      "name": "Screen",
      "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "referenceResolution": [400, 600] } ],
      "children": [
        { "name": "White", "rect": { "stretch": true }, "components": [ { "type": "Image", "color": "#ffffff" } ] },
        { "name": "Arabic", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 400], "size": [400, 60] },
          "components": [ { "type": "Text", "text": "مرحبا بك", "fontSize": 36, "color": "#000000", "alignment": "UpperLeft" } ] },
        { "name": "English", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 480], "size": [400, 60] },
          "components": [ { "type": "Text", "text": "Welcome", "fontSize": 36, "color": "#000000", "alignment": "UpperLeft" } ] }
      ]
    }
  })");
  ASSERT_NE(root, nullptr);
  Draw();
  const Rgba8 white{255, 255, 255, 255};
  // Each band is the height of one label's box, split at the middle, x = 200. The checks for zero
  // hold only while each text is narrower than half of the 400 pixel box, so a longer text or
  // larger font would break them.
  EXPECT_EQ(CountDiffering(0, 400, 200, 460, white), 0) << "nothing of the Arabic at the left";
  EXPECT_GT(CountDiffering(200, 400, 400, 460, white), 100) << "the Arabic at the right";
  EXPECT_GT(CountDiffering(0, 480, 200, 540, white), 100) << "the English at the left";
  EXPECT_EQ(CountDiffering(200, 480, 400, 540, white), 0) << "nothing of the English at the right";
}

TEST_F(ScreenshotTest, FadeFollowsTheGroupAlphaEachFrame) {
  // The alpha is written straight to the component after a frame was already drawn at 0.5, so the
  // next Draw must pick it up without being told of a change.
  auto* group = root->Find("Faded")->GetComponent<Engine::CanvasGroup>();
  group->alpha = 0.0f;
  Draw();
  // The point is the centre of the faded square: at alpha 0 the white background is left, at 1 the
  // pure blue.
  EXPECT_TRUE(Near(At(310, 70), {255, 255, 255, 255})) << Show(At(310, 70));
  group->alpha = 1.0f;
  Draw();
  EXPECT_TRUE(Near(At(310, 70), {0, 0, 255, 255})) << Show(At(310, 70));
}

TEST_F(ScreenshotTest, SavedScreenshotIsThePngOfTheFrame) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "engine_render_screenshot.png";
  // Saves the frame that SetUp drew; the test draws nothing itself.
  ASSERT_TRUE(system->backend().SaveScreenshot(path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration. The stream is opened as binary so that no byte of the PNG is translated.
  Engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = Engine::ImageCodec::Decode(bytes, "screenshot");
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  EXPECT_EQ(decoded.Value().width, kWidth);
  EXPECT_EQ(decoded.Value().height, kHeight);
  // Rows of the decoded picture count from the top while screen points count from the bottom, so
  // screen y = 70 is row 600 - 1 - 70 = 529. The match can be exact because PNG loses nothing and
  // the point lies in the middle of a flat red square.
  EXPECT_EQ(decoded.Value().At(70, kHeight - 1 - 70), (Rgba8{255, 0, 0, 255}));
  std::filesystem::remove(path);
}

// A card turns by narrowing its width about its centre, and may show its mirror image.
class CardTurnTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // No background is added, so everything outside the card keeps the black clear colour, which
    // Extent relies on to find the card.
    Engine::GameObject* canvas = PixelCanvas();
    card = world.CreateObject("Card", canvas);
    auto& rt = card->rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    // The card covers x 150 to 250 and y 230 to 370, since the pivot is left at its default and
    // the expected columns below take that to be the centre.
    rt.SetAnchoredPosition({200, 300});
    rt.SetSizeDelta({100, 140});
    auto* image = card->AddComponent<Engine::Image>();
    // The picture is registered directly from its bytes, without a bundle asset. Its red left and
    // blue right half make a mirrored or turned card visible.
    image->SetSprite(system->sprites().AddPicture(
        "split", SplitPng(20, 28, {255, 0, 0, 255}, {0, 0, 255, 255})));
  }
  // Leftmost and rightmost non-black columns on the card's middle row.
  std::pair<int, int> Extent() const {
    // Both stay at -1 when the whole row is black, which is how a card that draws nothing is
    // recognised.
    int left = -1, right = -1;
    for (int x = 0; x < kWidth; ++x) {
      if (!Near(At(static_cast<float>(x), 300), {0, 0, 0, 255}, 20)) {
        // Set once, at the first column found, while the right end moves on with each later one. A
        // gap inside the card would therefore not show in the result.
        if (left < 0) left = x;
        right = x;
      }
    }
    return {left, right};
  }
  Engine::GameObject* card = nullptr;
};

TEST_F(CardTurnTest, NarrowedCardStaysCentredOnItsPivot) {
  struct Case {
    float scaleX;
    int left, right;  // expected drawn columns (inclusive), 1 px tolerance
  };
  // The width shrinks evenly on both sides of x = 200: at 0.5 it is 50, so the columns run from
  // 175 to 224, and at 0.1 it is 10, from 195 to 204.
  const Case cases[] = {{1.0f, 150, 249}, {0.5f, 175, 224}, {0.1f, 195, 204}};
  for (const Case& c : cases) {
    card->rectTransform().SetLocalScale({c.scaleX, 1.0f, 1.0f});
    Draw();
    const auto [left, right] = Extent();
    EXPECT_NEAR(left, c.left, 1) << "scale " << c.scaleX;
    EXPECT_NEAR(right, c.right, 1) << "scale " << c.scaleX;
    // Sampled one column in from the edge, where the edge column itself may be blended with the
    // background. At 0.1 each colour has only about 5 columns, so there is little room to go
    // further in.
    EXPECT_TRUE(Near(At(static_cast<float>(left + 1), 300), {255, 0, 0, 255}))
        << "left half stays red at scale " << c.scaleX;
    EXPECT_TRUE(Near(At(static_cast<float>(right - 1), 300), {0, 0, 255, 255}))
        << "right half stays blue at scale " << c.scaleX;
  }
}

TEST_F(CardTurnTest, ZeroWidthDrawsNothingAndNegativeWidthMirrors) {
  card->rectTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
  Draw();
  EXPECT_EQ(Extent().first, -1);
  card->rectTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  Draw();
  // A scale of -1 mirrors about the pivot, so the card still covers columns 150 to 249 but with
  // blue on the left.
  EXPECT_TRUE(Near(At(160, 300), {0, 0, 255, 255})) << Show(At(160, 300));
  EXPECT_TRUE(Near(At(240, 300), {255, 0, 0, 255})) << Show(At(240, 300));
}

TEST_F(CardTurnTest, RotationTurnsTheDrawnRectangle) {
  card->rectTransform().SetLocalRotationZ(90.0f);
  Draw();
  const auto [left, right] = Extent();
  // Both ends are inclusive, hence the + 1. The row through the centre now runs along the card's
  // height of 140 instead of its width of 100.
  EXPECT_NEAR(right - left + 1, 140, 2) << "a quarter turn lays the tall card on its side";
  // Counter-clockwise: the picture's left (red) half now lies at the bottom.
  EXPECT_TRUE(Near(At(200, 270), {255, 0, 0, 255})) << Show(At(200, 270));
  // The former width now spans y 250 to 350, so 30 pixels either side of the centre is inside each
  // half.
  EXPECT_TRUE(Near(At(200, 330), {0, 0, 255, 255})) << Show(At(200, 330));
}

}  // namespace
}  // namespace RenderTest
