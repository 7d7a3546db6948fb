// A card held under the finger, drawn offscreen: its face stays visible and its highlight
// glows around it.
#include "RenderFixture.h"

#include <numeric>
#include <string>
#include <vector>

#include "GameLayoutResolve.h"
#include "ICardPictures.h"
#include "KlondikeGame.h"
#include "PlayGameScene.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRegistry.h"

namespace Dev::Klondike {
namespace {

using RenderTest::Near;
using RenderTest::Rgba8;
using RenderTest::Show;

// The colours lie far apart, so a single pixel tells whether the face, the back or the glow was
// drawn there, even with the tolerance of 40 used for the glow.
constexpr Rgba8 kFace{40, 90, 200, 255};
constexpr Rgba8 kBack{150, 30, 30, 255};
constexpr Rgba8 kGlow{255, 200, 40, 255};

// A frame of the glow colour, clear inside, cut so that its edges keep their width.
Engine::Bytes FramePng(int size, int edge) {
  Engine::PixelImage image(size, size, {0, 0, 0, 0});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // For size 40 and edge 12 the clear part runs from 12 to 27 in both directions, a square of
      // 16 pixels inside a frame 12 wide. The border of 12 given with the glow sprite matches that
      // frame.
      const bool inside = x >= edge && x < size - edge && y >= edge && y < size - edge;
      if (!inside) image.Set(x, y, kGlow);
    }
  }
  return Engine::ImageCodec::EncodePng(image).Value();
}

// Gives every card the same face, since the test asks whether a face is visible and not which one.
// The sprites are registered once in the constructor and shared by all cards.
class SolidPictures : public ICardPictures {
 public:
  explicit SolidPictures(Engine::SpriteRegistry& sprites)
      : face(sprites.AddPicture("face", RenderTest::SolidPng(8, 8, kFace))),
        back(sprites.AddPicture("back", RenderTest::SolidPng(8, 8, kBack))),
        shadow(sprites.AddPicture("shadow", RenderTest::SolidPng(8, 8, {0, 0, 0, 60}))) {}
  std::shared_ptr<const Engine::Sprite> GetCard(const Card&) const override { return face; }
  std::shared_ptr<const Engine::Sprite> cardBackSprite() const override { return back; }
  std::shared_ptr<const Engine::Sprite> cardShadow() const override { return shadow; }

 private:
  std::shared_ptr<const Engine::Sprite> face, back, shadow;
};

// With the highlight's picture, and without one (the frame keeps its own tint).
struct GlowCase {
  const char* name;
  bool picture;
  // The colour expected beside the held card; the tint case expects the frame's own colour, as no
  // sprite is set for it.
  Rgba8 glow;
};

class HeldCard : public RenderTest::RenderFixture, public ::testing::WithParamInterface<GlowCase> {
 protected:
  void SetUp() override {
    // The base comes first because the lines below already use its system to register sprites.
    RenderFixture::SetUp();
    GameCard::ClearAnimationStatus();
    pictures = std::make_unique<SolidPictures>(system->sprites());
    // GameCard holds a plain static pointer, while the fixture's unique_ptr owns the object.
    GameCard::pictures = pictures.get();
    // The game's canvas: a 1080 x 1920 design drawn at the screen's 400 x 600.
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* panel = world.CreateObject("CardPanel", canvas);
    panel->rectTransform().SetSizeDelta({1080, 1920});
    info.parentSize = {1080, 1920};
    // Sizes and positions must be ready before UpdateCardsLayout asks for the places of the cards.
    // In the same way MapCardAndGameCard has to come before it, so that each card of the game has
    // its view.
    layout.Resolve(info, true);
    layout.ComputePos(false, true);
    game.draw = 1;
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 1);
    game.NewGame(board);
    table = panel->AddComponent<PlayGameScene>();
    table->cardPanel = panel;
    table->layoutResolve = &layout;
    table->klondikeGame = &game;
    if (GetParam().picture)
      table->rimLightSprite =
          system->sprites().AddPicture("glow", FramePng(40, 12), {12, 12, 12, 12});
    table->BuildContent();
    table->MapCardAndGameCard(game);
    table->UpdateCardsLayout(game);
  }
  // The pictures die with the fixture, so the static pointer is cleared here; otherwise it would
  // dangle into the next test.
  void TearDown() override {
    GameCard::ClearAnimationStatus();
    GameCard::pictures = nullptr;
  }

  // A point 8 design units outside the card's left edge, level with its middle: in the glow.
  Engine::Vector2 BesideLeftEdge(const GameCard& card) const {
    // The world rectangle is in screen pixels and sizeDelta in design units, so their ratio
    // converts the 8 units. If a card 140 units wide covers 49 pixels, a unit is 0.35 pixels and
    // the point lies 2.8 pixels outside the edge.
    const Engine::Rect rect = card.rectTransform().worldRect();
    const float pixelsPerUnit = rect.width / card.rectTransform().sizeDelta().x;
    return {rect.x - 8 * pixelsPerUnit, rect.y + rect.height / 2};
  }

  SingleGameLayoutInfo info;
  GameLayoutResolve layout;
  KlondikeGame game;
  PlayGameScene* table = nullptr;
  std::unique_ptr<SolidPictures> pictures;
};

TEST_P(HeldCard, MidDragShowsItsFaceAndItsHighlight) {
  const Rgba8 glowColour = GetParam().glow;
  GameCard& card = *table->GetGameCard(game.TableauTop(6)->id);
  // The idle frame is checked first: were the glow's colour already beside the card, finding it
  // there during the drag would prove nothing.
  Draw();
  const Engine::Vector2 idle = BesideLeftEdge(card);
  EXPECT_FALSE(Near(At(idle.x, idle.y), glowColour, 40)) << Show(At(idle.x, idle.y));

  // Grabbing the card at its centre makes the check simple, as the centre must then shift by as
  // much as the finger.
  const Engine::Vector2 grab = card.rectTransform().worldRect().Center();
  // The finger goes down and moves in four steps of 10 by 15 pixels, ending 40 and 60 away from
  // the start. It stays down while the frame is drawn, because the highlight belongs to a held
  // card.
  world.eventSystem().PointerDown(0, grab);
  for (const float step : {1.0f, 2.0f, 3.0f, 4.0f})
    world.eventSystem().PointerMove(0, {grab.x - 10 * step, grab.y - 15 * step});
  Draw();
  ASSERT_TRUE(card.IsSelected());
  const Engine::Vector2 centre = card.rectTransform().worldRect().Center();
  ASSERT_NEAR(centre.x, grab.x - 40, 1.0f);  // it follows the finger
  EXPECT_TRUE(Near(At(centre.x, centre.y), kFace)) << Show(At(centre.x, centre.y));
  // The point is worked out again because the card has moved since the idle frame.
  const Engine::Vector2 glow = BesideLeftEdge(card);
  EXPECT_TRUE(Near(At(glow.x, glow.y), glowColour, 40)) << Show(At(glow.x, glow.y));
  // Letting go at the last position ends the drag, so no finger is left down when the fixture is
  // taken apart.
  world.eventSystem().PointerUp(0, {grab.x - 40, grab.y - 60});
}

INSTANTIATE_TEST_SUITE_P(Glows, HeldCard,
                         ::testing::Values(GlowCase{"Picture", true, kGlow},
                                           GlowCase{"Tint", false, {255, 214, 74, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dev::Klondike
