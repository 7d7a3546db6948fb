#include "WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "EventSystem.h"
#include "Log.h"
#include "SdlSupport.h"
#include "StartTrace.h"
#include "TaskQueue.h"
#include "World.h"

namespace Engine {

namespace {

// The display whose usable area holds the point, or -1.
int DisplayHolding(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0) continue;
    if (x >= usable.x && x < usable.x + usable.w && y >= usable.y && y < usable.y + usable.h)
      return i;
  }
  return -1;
}

// The default size shrunk, keeping its shape, to 90 % of the usable area of display 0.
SDL_Rect FittedDefault(const BackendOptions& options) {
  int w = std::max(options.width, options.minWidth);
  int h = std::max(options.height, options.minHeight);
  SDL_Rect usable;
  if (options.fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const int tallest = usable.h * 9 / 10;
    const int widest = usable.w * 9 / 10;
    if (h > tallest) w = w * tallest / h, h = tallest;
    if (w > widest) h = h * widest / w, w = widest;
  }
  return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
          std::max(w, options.minWidth), std::max(h, options.minHeight)};
}

// Last time's place when its centre is still on a screen, else the fitted default.
SDL_Rect OpeningRect(const BackendOptions& options) {
  if (options.placement) {
    const WindowPlacement& p = *options.placement;
    if (DisplayHolding(p.x + p.width / 2, p.y + p.height / 2) >= 0)
      return {p.x, p.y, std::max(p.width, options.minWidth), std::max(p.height, options.minHeight)};
  }
  return FittedDefault(options);
}

// SDL falls back to a video driver without a screen when there is no display; a window
// there shows nobody anything. Asked for by name (tests do), it is taken as meant.
bool HasRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  const bool screenless = name == "offscreen" || name == "dummy" || name == "evdev";
  return !screenless || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// Wayland needs a session's runtime folder: without one, and without a display named, its
// probe can only fail, and it prints a complaint of its own before the game says why.
void SkipUnreachableWayland() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
      SDL_getenv("XDG_RUNTIME_DIR") == nullptr)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
}

// Without a graphics device OpenGL is Mesa's software rasteriser: an LLVM compiler and a
// thread per core (about 95 MB more resident memory and 35 threads) for what SDL's own
// software renderer draws alone. A renderer asked for by name is taken as meant.
bool PreferSoftwareRenderer() {
  if (SDL_getenv("SDL_RENDER_DRIVER") != nullptr) return false;
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

SDL_Renderer* CreateRenderer(SDL_Window* window, const BackendOptions& options) {
  if (PreferSoftwareRenderer()) {
    // The window's own frame buffer, not a texture of a hardware renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
      return renderer;
  }
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                             (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated);
  return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(const BackendOptions& options) {
  SdlSupport::InitPictureAndText();
  StartTrace::Mark("picture and text libraries");
  // Touches arrive as touches only; the mouse is the mouse only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SkipUnreachableWayland();
  if (!SdlSupport::InitVideo() || !HasRealDisplay()) {
    Log::Error(
        "no display to open the game's window on: start it from a desktop session, or "
        "pass --offscreen to play without a window");
    return nullptr;
  }
  StartTrace::Mark("video connected");
  // Hidden until the first frame is drawn: no black window, and the renderer may remake
  // the window for its own needs before anyone sees it.
  const bool fullscreen = options.placement && options.placement->fullscreen;
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                       (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  const SDL_Rect place = OpeningRect(options);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (window == nullptr) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  StartTrace::Mark("window created");
  SDL_SetWindowMinimumSize(window, std::max(options.minWidth, 1), std::max(options.minHeight, 1));
  SDL_Renderer* renderer = CreateRenderer(window, options);
  if (renderer == nullptr) {
    Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  StartTrace::Mark("renderer created");
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    Log::Info(std::string("window renderer: ") + info.name);
  TaskQueue::SetWaker(&WakeMainLoop);
  std::unique_ptr<WindowBackend> backend(new WindowBackend(window, renderer));
  backend->windowed_ = {place.x, place.y, place.w, place.h, fullscreen};
  backend->RememberWindowedPlace();
  return backend;
}

// A window manager keeps the window to its minimum; without one (or with one that ignores
// the hint) a drag could make it smaller, and the window is set back.
void WindowBackend::KeepToMinimumSize() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
  int w = 0, h = 0, minW = 0, minH = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowMinimumSize(window_, &minW, &minH);
  if (w < minW || h < minH) SDL_SetWindowSize(window_, std::max(w, minW), std::max(h, minH));
}

// The place of the frame, not of the picture inside it: a window manager puts a new
// window's frame where it was asked, so remembering the inside would walk the window down
// by its title bar at every start.
void WindowBackend::RememberWindowedPlace() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  windowed_.x -= left;
  windowed_.y -= top;
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlacement WindowBackend::Placement() const {
  WindowPlacement placement = windowed_;
  placement.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  return placement;
}

void WindowBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) RememberWindowedPlace();
  SDL_SetWindowFullscreen(window_, full ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
}

// Any thread: an empty user event ends the main loop's event wait.
void WindowBackend::WakeMainLoop() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

WindowBackend::~WindowBackend() {
  TaskQueue::SetWaker(nullptr);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

Vector2 WindowBackend::pixelSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool WindowBackend::PumpEvents(World& world) {
  world.SetScreenSize(pixelSize());
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) running = HandleEvent(event, world) && running;
  return running;
}

bool WindowBackend::WaitEvents(World& world, double timeoutSeconds) {
  SDL_Event event;
  const int got =
      timeoutSeconds < 0
          ? SDL_WaitEvent(&event)
          : SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(timeoutSeconds * 1000.0)));
  bool running = true;
  if (got != 0) running = HandleEvent(event, world);
  return PumpEvents(world) && running;
}

bool WindowBackend::TakeExposed() { return std::exchange(exposed_, false); }

void WindowBackend::Present() { SDL_RenderPresent(renderer_); }

void WindowBackend::Show() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(window_);
}

// Out of full screen, as a drag of the window's edge would; the minimum size still holds.
// The size is the drawable's, in pixels: on a 2x screen the window takes half as many points.
bool WindowBackend::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) ToggleFullscreen();
  const Vector2 points =
      PixelMap().PointsForPixels({static_cast<float>(width), static_cast<float>(height)});
  SDL_SetWindowSize(window_, static_cast<int>(points.x), static_cast<int>(points.y));
  return true;
}

PixelImage WindowBackend::ReadFrame() const {
  const Vector2 size = pixelSize();
  PixelImage image(static_cast<int>(size.x), static_cast<int>(size.y));
  if (image.Empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            image.pixels.data(), image.width * 4) != 0) {
    return {};
  }
  return image;
}

WindowPixelMap WindowBackend::PixelMap() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {{static_cast<float>(w), static_cast<float>(h)}, pixelSize()};
}

bool WindowBackend::HandleEvent(const SDL_Event& event, World& world) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window.event, world);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
        ToggleFullscreen();
      } else if (event.key.repeat == 0 &&
                 (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
        world.eventSystem().PressBack();
      } else {
        input_.Handle(event, PixelMap(), world.eventSystem());
      }
      break;
    default:
      input_.Handle(event, PixelMap(), world.eventSystem());
      break;
  }
  return true;
}

void WindowBackend::HandleWindowEvent(std::uint8_t what, World& world) {
  switch (what) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      KeepToMinimumSize();
      world.SetScreenSize(pixelSize());
      RememberWindowedPlace();
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_MOVED:
      RememberWindowedPlace();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input_.CancelAll(world.eventSystem());
      break;
    default:
      break;
  }
  // Losing focus or being minimised pauses the game; focus or a restore resumes it.
  const bool lost = what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED;
  const bool gained = what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED;
  if (onFocusChange && (lost || gained)) onFocusChange(gained);
}

}  // namespace Engine
