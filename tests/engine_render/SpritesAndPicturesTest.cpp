// Pictures from bytes: PNG and JPEG decoding, refused and broken pictures, sprite regions
// and lists from a description beside the picture, unloading, reading a texture back and
// JPEG export of a drawn frame.
#include "RenderFixture.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace RenderTest {
namespace {

class SpritesAndPicturesTest : public RenderFixture {};

TEST_F(SpritesAndPicturesTest, PicturesDecodeFromBytesOrFailWithAMessage) {
  // One flat colour keeps JPEG loss small, so the same tolerance of 8 per channel can serve both
  // the lossless and the lossy row.
  const Engine::PixelImage source(6, 4, {10, 200, 30, 255});
  struct Case {
    const char* what;
    Engine::Bytes bytes;
    bool ok;
    const char* mention;
  };
  Engine::Bytes png = Engine::ImageCodec::EncodePng(source).Value();
  // Keeps the first half of the bytes: the PNG signature is still there, so the picture is
  // recognised and then ends too early.
  Engine::Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  Engine::Bytes huge = png;  // claims 100000 x 4 pixels in its header
  // A PNG stores its width big-endian in bytes 16 to 19, after the 8-byte signature, the chunk
  // length and the chunk type. 0x000186A0 is 100000; the height in the next four bytes stays 4.
  // The chunk's checksum is left as it was, and the row still expects the message about the size.
  huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xA0;
  const Case cases[] = {
      {"PNG", png, true, ""},
      {"JPEG", Engine::ImageCodec::EncodeJpeg(source, 95).Value(), true, ""},
      {"empty", {}, false, "empty"},
      {"not a picture", Engine::Bytes{'h', 'e', 'l', 'l', 'o'}, false, "cannot be decoded"},
      {"truncated PNG", truncated, false, "card.png"},
      {"too large", huge, false, "too large"},
  };
  for (const Case& c : cases) {
    auto decoded = Engine::ImageCodec::Decode(c.bytes, "card.png");
    // A mismatch ends the test here, so Value() below is reached only for a picture that did
    // decode.
    ASSERT_EQ(decoded.Ok(), c.ok) << c.what << ": " << decoded.Error();
    if (c.ok) {
      EXPECT_EQ(decoded.Value().width, 6) << c.what;
      EXPECT_TRUE(Near(decoded.Value().At(2, 2), {10, 200, 30, 255}, 8))
          << c.what << " " << Show(decoded.Value().At(2, 2));
    } else {
      // The truncated row looks for the name handed to Decode, which pins down that a failure
      // names the picture it belongs to.
      EXPECT_NE(decoded.Error().find(c.mention), std::string::npos)
          << c.what << ": " << decoded.Error();
    }
  }
}

TEST_F(SpritesAndPicturesTest, RegionsAndListsComeFromTheDescription) {
  // The blue half starts at x 20, where the "blue" region of the description begins.
  AddAsset("cards", "faces.png", SplitPng(40, 20, {255, 0, 0, 255}, {0, 0, 255, 255}));
  // The description is found by the picture's name with ".json" added. The third region would
  // reach x 30 + 20 = 50 in a picture 40 wide, and the fourth has no name, so neither becomes a
  // sprite.
  AddAsset("cards", "faces.png.json", std::string(R"({"pixelsPerUnit": 50, "sprites": [
        {"name": "red", "rect": [0, 0, 20, 20], "border": [2, 3, 4, 5]},
        {"name": "blue", "rect": [20, 0, 20, 20]},
        {"name": "outside", "rect": [30, 0, 20, 20]},
        {"rect": [0, 0, 1, 1]} ]})"));
  auto& sprites = system->sprites();
  // The part after '#' picks a region; the part before it names the picture in the bundle.
  auto red = sprites.Get("cards", "faces.png#red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->textureRect, (Engine::Rect{0, 0, 20, 20}));
  // The last of the four border numbers is the top one, 5 here.
  EXPECT_EQ(red->border.top, 5.0f);
  EXPECT_EQ(red->pixelsPerUnit, 50.0f);
  auto list = sprites.GetList("cards", "faces.png");
  ASSERT_EQ(list.size(), 2u) << "regions outside the picture or without a name are skipped";
  EXPECT_EQ(list[0]->name, "red");
  EXPECT_EQ(list[1]->name, "blue");
  EXPECT_EQ(sprites.Get("cards", "faces.png#green"), nullptr);
  // Without '#' the name stands for the whole picture, even though the description lists regions.
  EXPECT_EQ(sprites.Get("cards", "faces.png")->size(), (Engine::Vector2{40, 20}));
  EXPECT_EQ(sprites.Get("cards", "faces.png#red"), red) << "loaded once, shared after";

  // The region draws only its part of the picture.
  Engine::GameObject* canvas = PixelCanvas();
  Engine::GameObject* card = world.CreateObject("Card", canvas);
  card->rectTransform().SetAnchors({0, 0}, {0, 0});
  card->rectTransform().SetAnchoredPosition({100, 100});
  card->AddComponent<Engine::Image>()->SetSprite(list[1]);
  Draw();
  // The two samples lie left and right of the card's anchor at x 100. If the whole picture were
  // drawn instead of the region, the left one would be red.
  EXPECT_TRUE(Near(At(60, 100), {0, 0, 255, 255})) << Show(At(60, 100));
  EXPECT_TRUE(Near(At(140, 100), {0, 0, 255, 255})) << Show(At(140, 100));

  // The list still holds the sprite at this point, so drawing has to cope with a sprite whose
  // texture is gone.
  sprites.UnloadBundle("cards");
  Draw();
  EXPECT_TRUE(Near(At(100, 100), {0, 0, 0, 255})) << "an unloaded picture draws nothing";
}

TEST_F(SpritesAndPicturesTest, MissingOrBrokenPicturesGiveNoSprite) {
  AddAsset("ui", "broken.png", std::string("not a png"));
  AddAsset("ui", "plain.png", SolidPng(4, 4, {1, 2, 3, 255}));
  AddAsset("ui", "plain.png.json", std::string("{ broken json"));
  EXPECT_EQ(system->sprites().Get("ui", "missing.png"), nullptr);
  EXPECT_EQ(system->sprites().Get("ui", "broken.png"), nullptr);
  // The picture exists, but in another bundle: a lookup does not search across bundles.
  EXPECT_EQ(system->sprites().Get("nobundle", "plain.png"), nullptr);
  auto plain = system->sprites().Get("ui", "plain.png");
  ASSERT_NE(plain, nullptr) << "a broken description leaves the picture usable";
  EXPECT_TRUE(plain->border.IsZero());
  EXPECT_EQ(system->sprites().AddPicture("bad", Engine::Bytes{0, 1, 2}), nullptr);
}

TEST_F(SpritesAndPicturesTest, TexturesReadBackAndFramesExportAsJpeg) {
  Engine::PixelImage picture(16, 8, {0, 0, 0, 0});
  // Only row 2 has ink, and its alpha is partial on purpose. A copy that blended or multiplied by
  // alpha would change the colour: 128 * 200 / 255 is about 100, not 128.
  for (int x = 0; x < 16; ++x) picture.Set(x, 2, {255, 128, 0, 200});
  const std::uint32_t id = system->textures().Add(picture, "stripe");
  const Engine::PixelImage back = system->textures().ReadPixels(id);
  ASSERT_EQ(back.width, 16);
  EXPECT_EQ(back.At(5, 2), (Rgba8{255, 128, 0, 200}))
      << "alpha survives the copy: " << Show(back.At(5, 2));
  EXPECT_EQ(back.At(5, 5).a, 0);
  // An id that was not handed out gives an empty picture instead of an error.
  EXPECT_TRUE(system->textures().ReadPixels(9999).Empty());

  // Draw a world into a texture of another size, then export it.
  Engine::GameObject* canvas = PixelCanvas();
  Engine::GameObject* half = world.CreateObject("Left", canvas);
  // Anchors from 0 to 0.5 across and 0 to 1 up, with no extra size, make the object fill exactly
  // the left half of whatever size the canvas has.
  half->rectTransform().SetAnchors({0, 0}, {0.5f, 1});
  half->rectTransform().SetSizeDelta({0, 0});
  half->AddComponent<Engine::Image>()->SetColor({0, 1, 0, 1});
  world.StepFrames(1);
  // In a target 100 wide the left half ends at x 50, so the samples at x 20 and x 80 fall well
  // inside the green and the empty half.
  const std::uint32_t target = system->textures().AddTarget(100, 150, "export");
  ASSERT_NE(target, 0u);
  ASSERT_TRUE(system->renderer().RenderInto(world, target));
  const Engine::PixelImage exported = system->textures().ReadPixels(target);
  ASSERT_EQ(exported.width, 100);
  EXPECT_TRUE(Near(exported.At(20, 75), {0, 255, 0, 255})) << Show(exported.At(20, 75));
  EXPECT_TRUE(Near(exported.At(80, 75), {0, 0, 0, 255})) << Show(exported.At(80, 75));
  auto jpeg = Engine::ImageCodec::EncodeJpeg(exported, 90);
  ASSERT_TRUE(jpeg.Ok()) << jpeg.Error();
  // FF D8 is the marker every JPEG file starts with.
  EXPECT_EQ(jpeg.Value()[0], 0xFF);
  EXPECT_EQ(jpeg.Value()[1], 0xD8);
  auto again = Engine::ImageCodec::Decode(jpeg.Value(), "export.jpg");
  ASSERT_TRUE(again.Ok());
  // The tolerance is wider than above because the pixels have now been through lossy compression
  // at quality 90.
  EXPECT_TRUE(Near(again.Value().At(20, 75), {0, 255, 0, 255}, 12));
  EXPECT_FALSE(Engine::ImageCodec::EncodeJpeg(Engine::PixelImage{}).Ok());
  EXPECT_FALSE(Engine::ImageCodec::WriteFile("/nonexistent-folder/x.jpg", jpeg.Value()));
}

TEST(NullBackendTest, LogicRunsWithoutDrawing) {
  auto system = Engine::RenderSystem::Create(Engine::BackendKind::None, {320, 480}, nullptr);
  ASSERT_NE(system, nullptr);
  // With no renderer behind the back end, every later call in this test has to manage without one.
  EXPECT_EQ(system->backend().renderer(), nullptr);
  Engine::World world({.fixedStep = true});
  Engine::GameObject* root = world.CreateObject("Canvas");
  root->AddComponent<Engine::Canvas>();
  root->AddComponent<Engine::Image>();
  world.StepFrames(2);
  system->RenderFrame(world);
  EXPECT_TRUE(system->backend().ReadFrame().Empty());
  EXPECT_FALSE(system->backend().SaveScreenshot(::testing::TempDir() + "/none.png"));
  // Pictures still know their sizes, so layouts place sprites the same way.
  const std::uint32_t id =
      system->textures().LoadBytes(SolidPng(7, 3, {1, 1, 1, 255}), "p").Value();
  // The size comes from the decoded 7 x 3 picture, as there is no renderer to hold a texture.
  EXPECT_EQ(system->textures().Size(id), (Engine::Vector2{7, 3}));
}

}  // namespace
}  // namespace RenderTest
