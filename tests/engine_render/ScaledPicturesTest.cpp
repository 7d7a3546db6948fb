// Pictures kept at the size they are shown: a sheet's regions made again smaller stay the
// same sprites with the same pictures in them, a picture behind a screen is made at the
// screen's size without being enlarged, and pictures no one holds give their textures back.
#include "RenderFixture.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRegistry.h"
#include "engine/TextureStore.h"

namespace RenderTest {
namespace {

// The sizes are picked up by every test: scales of 0.5, 0.3 and 0.25 turn the width of 40 into the
// whole widths 20, 12 and 10, so the expected sizes come out without a fraction.
constexpr int kCardW = 40, kCardH = 56;
const Rgba8 kMark{0, 0, 0, 255};
const Rgba8 kCardColours[] = {
    {220, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 220, 255}, {230, 200, 20, 255}};

// Four cards on a sheet, each its own colour with a dark mark in its top-left quarter, so a
// card taken from the wrong place, or turned, shows.
Engine::Bytes CardSheet() {
  // Each card sits in a cell of 44 by 60, so the sheet is 132 by 120 with three columns and two
  // rows. The 4 pixels right of and below each card stay white, and the test of the card's edge
  // needs them to show a sample taken too far out.
  Engine::PixelImage sheet(3 * (kCardW + 4), 2 * (kCardH + 4), {255, 255, 255, 255});
  for (int i = 0; i < 4; ++i) {
    const int x0 = (i % 3) * (kCardW + 4), y0 = (i / 3) * (kCardH + 4);
    for (int y = 0; y < kCardH; ++y)
      for (int x = 0; x < kCardW; ++x)
        sheet.Set(x0 + x, y0 + y, x < kCardW / 2 && y < kCardH / 2 ? kMark : kCardColours[i]);
  }
  return Engine::ImageCodec::EncodePng(sheet).Value();
}

// Walks the same grid as CardSheet, so a change to the cell size or the number of columns has to
// be made in both, or the rectangles no longer lie on the cards.
std::string SheetDescription() {
  std::string sprites;
  for (int i = 0; i < 4; ++i) {
    const int x0 = (i % 3) * (kCardW + 4), y0 = (i / 3) * (kCardH + 4);
    // The comma goes before each entry but the first, which keeps the JSON list valid. Names count
    // from 1 while the index counts from 0: index 3 becomes card_4 at [0,60,40,56], the first cell
    // of the second row.
    sprites += std::string(i ? "," : "") + R"({"name": "card_)" + std::to_string(i + 1) +
               R"(", "rect": [)" + std::to_string(x0) + "," + std::to_string(y0) + "," +
               std::to_string(kCardW) + "," + std::to_string(kCardH) +
               R"(], "border": [8, 8, 8, 8]})";
  }
  // At 100 pixels per unit a card is 0.4 units wide and its border 0.08, the two ratios that must
  // survive a change of scale.
  return R"({"pixelsPerUnit": 100, "sprites": [)" + sprites + "]}";
}

class ScaledPicturesTest : public RenderFixture {
 protected:
  // Only stores the bytes in the fixture's map; no picture is decoded here, so a test decides
  // itself what the first request for the sheet is.
  void SetUp() override {
    RenderFixture::SetUp();
    AddAsset("cards", "faces.png", CardSheet());
    AddAsset("cards", "faces.png.json", SheetDescription());
  }

  // Draws the sprite with its top-left corner at (20, 580) at the given size.
  void DrawCard(std::shared_ptr<const Engine::Sprite> sprite, Engine::Vector2 size) {
    // The canvas and card are made on the first call and used again after it, so one card at a
    // time is on screen and later calls change only its sprite and size.
    if (!canvas) canvas = PixelCanvas();
    if (!card) {
      card = world.CreateObject("Card", canvas);
      card->rectTransform().SetAnchors({0, 0}, {0, 0});
      // The pivot at the top-left corner, with the anchors at the canvas's lower-left, makes the
      // card grow right and down from (20, 580). A point inside it is therefore 20 plus x and 580
      // minus y.
      card->rectTransform().SetPivot({0, 1});
      card->AddComponent<Engine::Image>();
    }
    card->rectTransform().SetAnchoredPosition({20, 580});
    card->rectTransform().SetSizeDelta(size);
    card->GetComponent<Engine::Image>()->SetSprite(std::move(sprite));
    Draw();
  }

  Engine::GameObject* canvas = nullptr;
  Engine::GameObject* card = nullptr;
};

TEST_F(ScaledPicturesTest, ACardPickedByIdIsTheSameCardAtEverySize) {
  auto& sprites = system->sprites();
  // This list is held through all the scales, so the later comparisons are with sprites that are
  // still in use.
  const auto list = sprites.GetList("cards", "faces.png");
  ASSERT_EQ(list.size(), 4u);
  // Taken before the first ScalePicture, because that call changes these very sprites. The values
  // are 40 / 100 = 0.4 and 8 / 100 = 0.08.
  const float unitsWide = list[0]->size().x / list[0]->pixelsPerUnit;
  const float borderUnits = list[0]->border.left / list[0]->pixelsPerUnit;
  struct Case {
    float scale;
    float shownWidth;  // pixels on screen
  };
  // The scale of 1.0 comes after the smaller ones to show that the full size can be had again, and
  // the last case shows the half-size picture at twice its own width.
  for (const Case c : {Case{0.5f, 20}, Case{0.3f, 12}, Case{1.0f, 40}, Case{0.5f, 40}}) {
    ASSERT_TRUE(sprites.ScalePicture("cards", "faces.png", c.scale)) << c.scale;
    EXPECT_EQ(sprites.PictureScale("cards", "faces.png"), c.scale);
    const auto again = sprites.GetList("cards", "faces.png");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Compares the pointers, not the contents: a caller who kept a sprite must see the new size
      // through it.
      ASSERT_EQ(again[i], list[i]) << "the sprites handed out are the ones changed";
      EXPECT_EQ(list[i]->size().x, std::round(kCardW * c.scale)) << c.scale;
      // Pixels per unit has to shrink along with the width. At 0.5 the card is 20 pixels wide, so
      // 50 pixels per unit keep it at 0.4 units.
      EXPECT_FLOAT_EQ(list[i]->size().x / list[i]->pixelsPerUnit, unitsWide) << c.scale;
      EXPECT_NEAR(list[i]->border.left / list[i]->pixelsPerUnit, borderUnits, 1e-3) << c.scale;
    }
    // The product starts from a float, so nothing is cut off by integer division: a width of 20
    // gives 20 * 56 / 40 = 28.
    const float w = c.shownWidth, h = c.shownWidth * kCardH / kCardW;
    for (int i = 0; i < 4; ++i) {
      DrawCard(sprites.Get("cards", "faces.png#card_" + std::to_string(i + 1)), {w, h});
      // The mark is sampled a fifth of the way in from the top-left and the body three quarters of
      // the way, so the two points lie in opposite quarters. At 20 by 28 they are (24, 574.4) and
      // (35, 559).
      const Rgba8 mark = At(20 + w * 0.2f, 580 - h * 0.2f);
      const Rgba8 body = At(20 + w * 0.75f, 580 - h * 0.75f);
      EXPECT_TRUE(Near(mark, kMark, 30)) << "card " << i + 1 << " at " << c.scale << Show(mark);
      EXPECT_TRUE(Near(body, kCardColours[i], 30))
          << "card " << i + 1 << " at " << c.scale << Show(body);
      // Nothing of the sheet's white around the card comes in at its edges.
      EXPECT_FALSE(Near(At(20 + w - 0.5f, 580 - h * 0.75f), {255, 255, 255, 255}, 40))
          << "card " << i + 1 << " at " << c.scale;
    }
  }
  EXPECT_EQ(system->textures().count(), 1u) << "the previous size's texture is given back";
}

TEST_F(ScaledPicturesTest, APictureAskedForFirstAtAScaleIsMadeAtItOnly) {
  auto& sprites = system->sprites();
  // Must stay the first request for the sheet, or the texture count below would no longer show
  // that the full size was skipped.
  ASSERT_TRUE(sprites.ScalePictureToWidth("cards", "faces.png", 10));
  EXPECT_EQ(sprites.Get("cards", "faces.png#card_2")->size().x, 10.0f);
  EXPECT_EQ(sprites.PictureScale("cards", "faces.png"), 0.25f) << "the first card, 40 wide";
  EXPECT_EQ(system->textures().count(), 1u) << "never made at its stored size";
  EXPECT_FALSE(sprites.ScalePicture("cards", "missing.png", 0.5f));
  // A scale above 1 succeeds but is held at 1, so the card is back at 40 wide.
  EXPECT_TRUE(sprites.ScalePicture("cards", "faces.png", 7.0f)) << "never above the stored size";
  EXPECT_EQ(sprites.Get("cards", "faces.png#card_2")->size().x, 40.0f);
  ASSERT_TRUE(sprites.ScalePictureToWidth("cards", "faces.png", 20));
  EXPECT_EQ(sprites.Get("cards", "faces.png#card_4")->size().x, 20.0f);
}

TEST_F(ScaledPicturesTest, AFittedPictureFollowsTheScreenWithoutEnlarging) {
  AddAsset("bg", "sight.png", SplitPng(200, 400, {200, 30, 30, 255}, {30, 30, 200, 255}));
  auto& sprites = system->sprites();
  struct Case {
    Engine::Vector2 screen;
    Engine::Vector2 expected;
  };
  // Each side is limited by itself: {300, 100} against the stored 200 by 400 gives 200 by 100,
  // with no regard to the proportions.
  const Case cases[] = {
      {{100, 200}, {100, 200}},
      {{50, 150}, {50, 150}},    // stretched: each side on its own
      {{300, 900}, {200, 400}},  // larger than stored: stays as stored
      {{300, 100}, {200, 100}},
  };
  const auto first = sprites.GetFitted("bg", "sight.png", cases[0].screen);
  ASSERT_NE(first, nullptr);
  for (const Case& c : cases) {
    const auto sprite = sprites.GetFitted("bg", "sight.png", c.screen);
    EXPECT_EQ(sprite, first) << "the same sprite, made again";
    EXPECT_EQ(sprite->size(), c.expected) << c.screen.x << "x" << c.screen.y;
  }
  // The sprite is now 200 by 100 from the last case but is drawn over x 20 to 140, y 340 to 580.
  // The colours meet at x = 80, so 40 and 120 fall well inside each half.
  DrawCard(first, {120, 240});
  EXPECT_TRUE(Near(At(40, 400), {200, 30, 30, 255}, 12)) << Show(At(40, 400));
  EXPECT_TRUE(Near(At(120, 400), {30, 30, 200, 255}, 12)) << Show(At(120, 400));
  EXPECT_EQ(sprites.Get("bg", "sight.png")->size(), (Engine::Vector2{200, 400}))
      << "the picture itself stays whole for those who ask for it";
  const auto thumbnail = sprites.GetFitted("bg", "sight.png", {20, 40}, "thumbnail");
  EXPECT_NE(thumbnail, first) << "another use, another copy";
  EXPECT_EQ(thumbnail->size(), (Engine::Vector2{20, 40}));
  EXPECT_EQ(first->size(), cases[3].expected);
  EXPECT_EQ(sprites.GetFitted("bg", "missing.png", {10, 10}), nullptr);
}

TEST_F(ScaledPicturesTest, PicturesNoOneHoldsGiveTheirTexturesBack) {
  AddAsset("bg", "a.png", SolidPng(8, 8, {1, 2, 3, 255}));
  AddAsset("bg", "b.png", SolidPng(8, 8, {4, 5, 6, 255}));
  auto& sprites = system->sprites();
  // The two results kept here are what the first ReleaseUnused must spare. One card is enough to
  // hold the texture of the whole sheet.
  auto held = sprites.GetFitted("bg", "a.png", {4, 4});
  auto card = sprites.Get("cards", "faces.png#card_1");
  // The returned pointers are dropped at once, so these two pictures are loaded but held by
  // nobody. With the fitted a.png and the sheet that makes four textures.
  sprites.Get("bg", "b.png");
  sprites.Get("bg", "a.png");
  EXPECT_EQ(system->textures().count(), 4u);
  EXPECT_EQ(sprites.ReleaseUnused(), 2u) << "b.png and the whole a.png";
  EXPECT_EQ(system->textures().count(), 2u);
  EXPECT_EQ(sprites.GetFitted("bg", "a.png", {4, 4}), held);
  // With the last holders gone, the next ReleaseUnused has to free the remaining two textures.
  held.reset();
  card.reset();
  EXPECT_EQ(sprites.ReleaseUnused(), 2u);
  EXPECT_EQ(system->textures().count(), 0u);
  EXPECT_NE(sprites.Get("bg", "b.png"), nullptr) << "loaded again when asked for";
}

}  // namespace
}  // namespace RenderTest
