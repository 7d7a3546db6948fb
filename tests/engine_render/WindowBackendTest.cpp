// The window back end on SDL's offscreen video driver: the world follows the window's size,
// mouse and touch reach buttons with y flipped, Escape is the back key, closing quits.
#include <SDL.h>

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/WindowBackend.h"

namespace RenderTest {
namespace {

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = Engine::WindowBackend::Create({.width = 300, .height = 500, .vsync = false});
    if (!window) GTEST_SKIP() << "no video driver can open a window here";
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* button = world.CreateObject("Button", canvas);
    button->rectTransform().SetAnchors({0, 0}, {0, 0});
    button->rectTransform().SetAnchoredPosition({150, 400});  // near the top of the window
    button->AddComponent<Engine::Image>();
    button->AddComponent<Engine::Button>()->onClick.Add([this] { ++clicks; });
    world.eventSystem().onBackKey.Add([this] { ++backs; });
    // The first pump hands the window's size to the world, and the step after it lets the layout
    // settle on that size. Tests that do not pump themselves rely on both having happened here.
    ASSERT_TRUE(window->PumpEvents(world));
    world.StepFrames(1);
  }
  void Push(SDL_Event event) { SDL_PushEvent(&event); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    // SDL marks mouse events it makes up from touches with a special id; 0 makes this one come
    // from a real mouse.
    e.button.which = 0;
    Push(e);
  }
  // Delivers the queued events, then runs a frame so the world can act on them. The result turns
  // false once a quit event was among them.
  bool Pump() {
    const bool running = window->PumpEvents(world);
    world.StepFrames(1);
    return running;
  }

  Engine::World world{{.fixedStep = true}};
  std::unique_ptr<Engine::WindowBackend> window;
  Engine::GameObject* canvas = nullptr;
  int clicks = 0;
  int backs = 0;
};

TEST_F(WindowBackendTest, ScreenSizeFollowsTheWindow) {
  EXPECT_EQ(world.screenSize(), window->pixelSize());
  EXPECT_TRUE(window->IsPortrait());
}

TEST_F(WindowBackendTest, MouseAndTouchReachTheButtonWithYFlipped) {
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 100);  // 100 points from the top = 400 from the bottom
  // Press and release are queued before a single pump, so a click that fits within one frame must
  // still count.
  Mouse(SDL_MOUSEBUTTONUP, 150, 100);
  Pump();
  EXPECT_EQ(clicks, 1);
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 400);  // far below the button
  Mouse(SDL_MOUSEBUTTONUP, 150, 400);
  Pump();
  EXPECT_EQ(clicks, 1);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window: 0.5 * 300 = 150 and 0.2 * 500 = 100,
  // the same point the first click hit.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.2f;
  Push(finger);
  finger.type = SDL_FINGERUP;
  Push(finger);
  Pump();
  EXPECT_EQ(clicks, 2) << "a touch taps like the mouse";
}

TEST_F(WindowBackendTest, EscapeIsTheBackKeyAndQuitEndsTheLoop) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  EXPECT_TRUE(Pump());
  EXPECT_EQ(backs, 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(Pump());
}

TEST_F(WindowBackendTest, DrawsAndReadsItsFrame) {
  Engine::TextureStore textures(window->renderer());
  Engine::FontLibrary fonts;
  Engine::Renderer renderer(*window, textures, fonts);
  renderer.clearColor = {0, 0, 1, 1};
  renderer.Render(world);
  // The frame is read before Present, because SDL does not keep the contents of the back buffer
  // after presenting.
  const Engine::PixelImage frame = window->ReadFrame();
  window->Present();
  ASSERT_FALSE(frame.Empty());
  // Image rows count from the top, so the button at height 400 of 500 is found at row 100.
  EXPECT_TRUE(Near(frame.At(150, 100), {255, 255, 255, 255}))
      << "the white button " << Show(frame.At(150, 100));
  // A corner at the bottom left, far from the button, where only the clear colour can show.
  EXPECT_TRUE(Near(frame.At(10, 490), {0, 0, 255, 255}))
      << "the clear colour " << Show(frame.At(10, 490));
}

// A window asked to shrink below its minimum stays at the minimum, so no pile can leave it.
TEST_F(WindowBackendTest, ASizeBelowTheMinimumIsRefused) {
  SDL_Window* sdlWindow = window->window();
  SDL_SetWindowSize(sdlWindow, 100, 80);
  Pump();
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  // SetUp does not set a minimum, so the window was created with the defaults, and a default set
  // of options holds the expected numbers.
  EXPECT_EQ(w, Engine::BackendOptions{}.minWidth);
  EXPECT_EQ(h, Engine::BackendOptions{}.minHeight);
  EXPECT_EQ(window->Placement().width, w);
}

}  // namespace
}  // namespace RenderTest
