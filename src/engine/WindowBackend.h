// A resizable, high-DPI aware window with an SDL renderer (accelerated, else software;
// software at once on a machine without a graphics device).
// Its shape decides portrait or landscape: the world's screen size follows the drawable's
// pixel size (twice the window's points on a 2x screen), and pointers and keys go in
// through WindowInput; Escape and the phone's back key are the back key; F11 switches full
// screen. The window refuses sizes below its minimum and opens where it was last time. Owns
// the window and renderer. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "RenderBackend.h"
#include "WindowInput.h"
#include "WindowPixelMap.h"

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
  // The window's points against its drawable's pixels, as of now.
  WindowPixelMap PixelMap() const;
  // Where the window is and its size out of full screen, for the next run.
  WindowPlacement Placement() const;
  // Full screen on the desktop and back; F11 does it too.
  void ToggleFullscreen();

  // The window lost its focus or was minimised (false), or came back (true); may repeat.
  std::function<void(bool focused)> onFocusChange;

 private:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer) {}
  void HandleWindowEvent(std::uint8_t what, World& world);
  void RememberWindowedPlace();
  void KeepToMinimumSize();
  static void WakeMainLoop();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  WindowInput input_;
  bool exposed_ = true;
  WindowPlacement windowed_;  // the last place and size out of full screen
};

}  // namespace Engine
