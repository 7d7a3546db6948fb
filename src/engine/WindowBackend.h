// A resizable, high-DPI aware window with an SDL renderer (accelerated, else software;
// software at once on a machine without a graphics device).
// Its shape decides portrait or landscape: the world's screen size follows the window's
// pixel size. Mouse (finger 0) and touches (fingers 1 and up) go into the event system
// with y flipped to point up; Escape and the phone's back key are the back key; the arrows,
// Enter, Space, Tab and the letters go in as named keys (held keys repeat the arrows and
// Tab only); F11 switches full screen. The window refuses sizes below its minimum and opens where
// it was last time. Owns the window and renderer. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "RenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class EventSystem;

class WindowBackend final : public RenderBackend {
 public:
  // Null (with a log line) when no window can be opened.
  static std::unique_ptr<WindowBackend> Create(const BackendOptions& options);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  BackendKind kind() const override { return BackendKind::Window; }
  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Window* window() const { return window_; }
  Vector2 pixelSize() const override;
  bool PumpEvents(World& world) override;
  bool WaitEvents(World& world, double timeoutSeconds) override;
  bool TakeExposed() override;
  void Present() override;
  void Show() override;
  bool Resize(int width, int height) override;
  PixelImage ReadFrame() const override;

  // One event, as PumpEvents handles it; false for a quit request.
  bool HandleEvent(const SDL_Event& event, World& world);
  bool IsPortrait() const { return pixelSize().y >= pixelSize().x; }
  // Where the window is and its size out of full screen, for the next run.
  WindowPlacement Placement() const;
  // Full screen on the desktop and back; F11 does it too.
  void ToggleFullscreen();

  // The window lost its focus or was minimised (false), or came back (true); may repeat.
  std::function<void(bool focused)> onFocusChange;

 private:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer) {}
  Vector2 WindowPointToScreen(float x, float y) const;
  int FingerSlot(std::int64_t touchFinger, bool create);
  void CancelAllFingers(World& world);
  void HandleFinger(const SDL_Event& event, EventSystem& input);
  void HandleWindowEvent(std::uint8_t what, World& world);
  void RememberWindowedPlace();
  static void WakeMainLoop();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::vector<std::int64_t> fingers_;  // SDL finger ids; slot i is pointer id i + 1
  bool mouseDown_ = false;
  bool exposed_ = true;
  WindowPlacement windowed_;  // the last place and size out of full screen
};

}  // namespace Engine
