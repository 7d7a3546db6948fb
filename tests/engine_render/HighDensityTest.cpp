// A 2x screen: the same layout drawn at twice the pixels, its text rasterised at the pixel
// size (crisp edges, not a picture scaled up), and the mouse and touches, which the window
// reports in points, landing on what is drawn at those pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/WindowInput.h"

namespace RenderTest {
namespace {

// A portrait design: a blue panel and a black label on white.
constexpr const char* kLayout = R"({
  "format": 1,
  "root": {
    "name": "Screen",
    "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5 } ],
    "children": [
      { "name": "White", "rect": { "stretch": true }, "components": [ { "type": "Image", "color": "#ffffff" } ] },
      { "name": "Panel", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [40, 600], "size": [200, 120] },
        "components": [ { "type": "Image", "color": "#0000ff" } ] },
      { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [20, 300], "size": [500, 160] },
        "components": [ { "type": "Text", "text": "Klondike 2x", "fontSize": 56, "color": "#000000" } ] }
    ]
  }
})";

constexpr int kPointsWidth = 540;
constexpr int kPointsHeight = 960;

// The layout drawn offscreen at a multiple of its design size.
class Screen {
 public:
  explicit Screen(int scale)
      : world({.fixedStep = true,
               .screenSize = {float(kPointsWidth * scale), float(kPointsHeight * scale)}}) {
    system = Engine::RenderSystem::Create(Engine::BackendKind::Offscreen,
                                          {kPointsWidth * scale, kPointsHeight * scale},
                                          [](std::string_view, std::string_view) {
                                            return Engine::IoResult<Engine::Bytes>::Failure("none");
                                          });
    if (!system) return;
    Engine::LayoutOptions options;
    options.sprites = &system->sprites();
    options.defaultBundle = "test";
    Engine::LayoutLoader loader(world, options);
    if (!loader.Load(kLayout, "test.layout.json").Ok()) return;
    world.StepFrames(1);
    system->RenderFrame(world);
    frame = system->backend().ReadFrame();
  }

  Engine::World world;
  std::unique_ptr<Engine::RenderSystem> system;
  Engine::PixelImage frame;
};

// The label's box in a frame of the design's size (top-left origin).
bool InLabel(int x, int y) {
  return x >= 20 && x < 520 && y >= kPointsHeight - 460 && y < kPointsHeight - 300;
}

// The label's ink pixels, and its edge: neither the white ground nor the black ink.
struct Ink {
  int solid = 0;
  int edge = 0;
};
Ink InkIn(const Engine::PixelImage& frame, int scale) {
  Ink ink;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!InLabel(x / scale, y / scale)) continue;
      const int grey = frame.At(x, y).g;
      if (grey < 40) {
        ++ink.solid;
      } else if (grey < 215) {
        ++ink.edge;
      }
    }
  }
  return ink;
}

// The smallest box holding the label's dark pixels.
Engine::Rect InkBox(const Engine::PixelImage& frame, int scale) {
  int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!InLabel(x / scale, y / scale) || frame.At(x, y).g >= 128) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

TEST(HighDensity, TwiceThePixelsIsTheSameLayoutWithCrispText) {
  const Screen one(1);
  const Screen two(2);
  ASSERT_FALSE(one.frame.Empty());
  ASSERT_FALSE(two.frame.Empty());
  ASSERT_EQ(two.frame.width, 2 * one.frame.width);

  // Away from the text, each 2x2 block of the fine frame is the coarse frame's pixel.
  int differing = 0;
  for (int y = 0; y < one.frame.height; ++y) {
    for (int x = 0; x < one.frame.width; ++x) {
      if (InLabel(x, y)) continue;
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        differing += Near(two.frame.At(2 * x + dx, 2 * y + dy), one.frame.At(x, y)) ? 0 : 1;
    }
  }
  EXPECT_EQ(differing, 0) << "the layouts differ";
  // The text's ink covers twice the extent, give or take a glyph's rounding.
  const Engine::Rect inkOne = InkBox(one.frame, 1);
  const Engine::Rect inkTwo = InkBox(two.frame, 2);
  EXPECT_NEAR(inkTwo.x, 2 * inkOne.x, 3);
  EXPECT_NEAR(inkTwo.y, 2 * inkOne.y, 3);
  EXPECT_NEAR(inkTwo.width, 2 * inkOne.width, 6);
  EXPECT_NEAR(inkTwo.height, 2 * inkOne.height, 6);

  // The panel's corners fall on exactly twice the pixels.
  const int panelTop = kPointsHeight - 720;
  for (const auto& [x, y] : {std::pair{40, panelTop}, {239, panelTop + 119}}) {
    EXPECT_TRUE(Near(one.frame.At(x, y), {0, 0, 255, 255})) << x << "," << y;
    EXPECT_TRUE(Near(two.frame.At(2 * x, 2 * y), {0, 0, 255, 255})) << x << "," << y;
    EXPECT_TRUE(Near(two.frame.At(2 * x + 1, 2 * y + 1), {0, 0, 255, 255})) << x << "," << y;
  }

  // Text drawn at the pixel size keeps a one-pixel edge: its edge grows with the outline
  // (about 2x) while its ink grows with the area (4x). Scaled up, the edge would grow 4x too.
  const Ink coarse = InkIn(one.frame, 1);
  const Ink fine = InkIn(two.frame, 2);
  ASSERT_GT(coarse.solid, 500);
  EXPECT_NEAR(double(fine.solid) / coarse.solid, 4.0, 0.8);
  EXPECT_LT(double(fine.edge) / coarse.edge, 3.0)
      << "edge pixels " << coarse.edge << " -> " << fine.edge;
}

// The window reports the mouse in points and touches as a share of the window; on a 2x
// screen a button drawn at pixels (700..900, 1500..1700) from the bottom-left is at points
// (350..450, 110..210) from the top-left.
TEST(HighDensity, MouseAndTouchLandWhereATwiceScreenDraws) {
  Engine::World world{{.fixedStep = true, .screenSize = {1080, 1920}}};
  Engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  Engine::GameObject* button = world.CreateObject("Button", canvas);
  button->rectTransform().SetAnchors({0, 0}, {0, 0});
  button->rectTransform().SetPivot({0, 0});
  button->rectTransform().SetAnchoredPosition({700, 1500});
  button->rectTransform().SetSizeDelta({200, 200});
  button->AddComponent<Engine::Image>();
  int clicks = 0;
  button->AddComponent<Engine::Button>()->onClick.Add([&] { ++clicks; });
  world.StepFrames(1);

  struct Case {
    const char* what;
    Engine::WindowPixelMap map;
    bool touch;
    float x, y;  // points from the top-left, or the share of the window for a touch
    int clicks;
  };
  const Engine::WindowPixelMap twice{{540, 960}, {1080, 1920}};
  const Engine::WindowPixelMap once{{1080, 1920}, {1080, 1920}};
  const Case cases[] = {
      {"mouse in points on 2x", twice, false, 400, 160, 1},
      {"touch on 2x", twice, true, 400.0f / 540, 160.0f / 960, 1},
      {"the same points taken as pixels miss", once, false, 400, 160, 0},
      {"the button's pixels taken as points miss", twice, false, 800, 320, 0},
  };
  for (const Case& c : cases) {
    Engine::WindowInput input;
    SDL_Event event{};
    for (const Uint32 type :
         c.touch ? std::initializer_list<Uint32>{SDL_FINGERDOWN, SDL_FINGERUP}
                 : std::initializer_list<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      event.type = type;
      if (c.touch) {
        event.tfinger.fingerId = 7;
        event.tfinger.x = c.x, event.tfinger.y = c.y;
      } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = 0;
        event.button.x = static_cast<Sint32>(c.x), event.button.y = static_cast<Sint32>(c.y);
      }
      EXPECT_TRUE(input.Handle(event, c.map, world.eventSystem()));
    }
    clicks = 0;
    world.StepFrames(1);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

}  // namespace
}  // namespace RenderTest
