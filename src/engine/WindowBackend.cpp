#include "WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "EventSystem.h"
#include "Log.h"
#include "SdlSupport.h"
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

// The keys the game names; a held arrow or Tab repeats, a held Enter or letter does not
// (one card move, one tool use per press).
std::optional<KeyPress> NamedKey(const SDL_KeyboardEvent& key) {
  KeyPress press;
  press.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  press.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  const SDL_Keycode code = key.keysym.sym;
  bool repeats = true;
  switch (code) {
    case SDLK_LEFT:
      press.key = Key::Left;
      break;
    case SDLK_RIGHT:
      press.key = Key::Right;
      break;
    case SDLK_UP:
      press.key = Key::Up;
      break;
    case SDLK_DOWN:
      press.key = Key::Down;
      break;
    case SDLK_TAB:
      press.key = Key::Tab;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      press.key = Key::Enter;
      repeats = false;
      break;
    case SDLK_SPACE:
      press.key = Key::Space;
      repeats = false;
      break;
    default:
      if (code < 'a' || code > 'z') return std::nullopt;
      press.key = Key::Letter;
      press.letter = static_cast<char>(code);
      repeats = false;
  }
  if (key.repeat != 0 && !repeats) return std::nullopt;
  return press;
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
  // Touches arrive as touches only; the mouse is the mouse only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (!SdlSupport::InitVideo() || !HasRealDisplay()) {
    Log::Error(
        "no display to open the game's window on: start it from a desktop session, or "
        "pass --offscreen to play without a window");
    return nullptr;
  }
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
  SDL_SetWindowMinimumSize(window, std::max(options.minWidth, 1), std::max(options.minHeight, 1));
  SDL_Renderer* renderer = CreateRenderer(window, options);
  if (renderer == nullptr) {
    Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  TaskQueue::SetWaker(&WakeMainLoop);
  std::unique_ptr<WindowBackend> backend(new WindowBackend(window, renderer));
  backend->windowed_ = {place.x, place.y, place.w, place.h, fullscreen};
  backend->RememberWindowedPlace();
  return backend;
}

void WindowBackend::RememberWindowedPlace() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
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
bool WindowBackend::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) ToggleFullscreen();
  SDL_SetWindowSize(window_, width, height);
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

// Window points (origin top-left) to screen pixels (origin bottom-left, y up).
Vector2 WindowBackend::WindowPointToScreen(float x, float y) const {
  int w = 1;
  int h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  const Vector2 pixels = pixelSize();
  const float sx = pixels.x / static_cast<float>(std::max(w, 1));
  const float sy = pixels.y / static_cast<float>(std::max(h, 1));
  return {x * sx, pixels.y - y * sy};
}

int WindowBackend::FingerSlot(std::int64_t touchFinger, bool create) {
  auto it = std::find(fingers_.begin(), fingers_.end(), touchFinger);
  if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
  if (!create) return -1;
  auto freeSlot = std::find(fingers_.begin(), fingers_.end(), -1);
  if (freeSlot != fingers_.end()) {
    *freeSlot = touchFinger;
    return static_cast<int>(freeSlot - fingers_.begin());
  }
  fingers_.push_back(touchFinger);
  return static_cast<int>(fingers_.size() - 1);
}

void WindowBackend::CancelAllFingers(World& world) {
  if (mouseDown_) world.eventSystem().PointerCancel(0);
  mouseDown_ = false;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] != -1) world.eventSystem().PointerCancel(static_cast<int>(i) + 1);
    fingers_[i] = -1;
  }
}

bool WindowBackend::HandleEvent(const SDL_Event& event, World& world) {
  EventSystem& input = world.eventSystem();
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
        input.PressBack();
      } else if (const auto press = NamedKey(event.key)) {
        input.PressKey(*press);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        input.PointerDown(0, WindowPointToScreen(static_cast<float>(event.button.x),
                                                 static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        input.PointerMove(0, WindowPointToScreen(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
          mouseDown_) {
        mouseDown_ = false;
        input.PointerUp(0, WindowPointToScreen(static_cast<float>(event.button.x),
                                               static_cast<float>(event.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event, input);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace Engine

namespace Engine {

void WindowBackend::HandleWindowEvent(std::uint8_t what, World& world) {
  switch (what) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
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
      CancelAllFingers(world);
      break;
    default:
      break;
  }
  // Losing focus or being minimised pauses the game; focus or a restore resumes it.
  const bool lost = what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED;
  const bool gained = what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED;
  if (onFocusChange && (lost || gained)) onFocusChange(gained);
}

// Touch positions come normalised to the window; fingers keep one pointer id while down.
void WindowBackend::HandleFinger(const SDL_Event& event, EventSystem& input) {
  const Vector2 pixels = pixelSize();
  const Vector2 point{event.tfinger.x * pixels.x, pixels.y - event.tfinger.y * pixels.y};
  const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
  const int slot = FingerSlot(finger, event.type == SDL_FINGERDOWN);
  if (slot < 0) return;
  const int pointerId = slot + 1;
  if (event.type == SDL_FINGERDOWN) {
    input.PointerDown(pointerId, point);
  } else if (event.type == SDL_FINGERMOTION) {
    input.PointerMove(pointerId, point);
  } else {
    input.PointerUp(pointerId, point);
    fingers_[static_cast<std::size_t>(slot)] = -1;
  }
}

}  // namespace Engine
