// Where frames go: a resizable window (with the player's input), an offscreen surface (no
// display needed: tests, tools, screenshots) or nowhere (logic only). A back end owns its
// SDL renderer and output; the Renderer draws into it. Made by CreateRenderBackend.
// Depends on SDL2 (kept out of this header). Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "PixelImage.h"
#include "Vector2.h"
#include "WindowPlacement.h"

struct SDL_Renderer;

namespace Engine {

class World;

enum class BackendKind : std::int32_t {
  None = 0,
  Offscreen = 1,
  Window = 2,
};

struct BackendOptions {
  int width = 1080;  // pixels (the window's size in screen points for a window)
  int height = 1920;
  std::string title = "Klondike";
  bool vsync = true;
  // A window only: the smallest size it accepts, in points, so that no pile can leave it.
  int minWidth = 360;
  int minHeight = 360;
  // A window only: the size above shrinks to fit the screen it opens on (at most 90 % of
  // the usable height and width, the same shape).
  bool fitToScreen = false;
  // A window only: where and how it was last time; none opens centred at the size above.
  std::optional<WindowPlacement> placement{};
  // Offscreen only: the largest size a later Resize may ask for (the memory is taken at
  // once, so that the renderer and its textures outlive every resize); none: the size above.
  int capacityWidth = 0;
  int capacityHeight = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual BackendKind kind() const = 0;
  // Null for the logic-only back end.
  virtual SDL_Renderer* renderer() const = 0;
  // Size of the output in pixels (a high-DPI window has more pixels than points).
  virtual Vector2 pixelSize() const = 0;
  // Feeds window, mouse, touch and key events into the world; false once the player
  // closed the window.
  virtual bool PumpEvents(World& world) {
    (void)world;
    return true;
  }
  // Waits up to timeoutSeconds (until an event when negative) for the first event, then
  // feeds it and every other pending one into the world as PumpEvents does. Back ends
  // without events do not wait. False once the player closed the window.
  virtual bool WaitEvents(World& world, double timeoutSeconds) {
    (void)timeoutSeconds;
    return PumpEvents(world);
  }
  // True once after the output was uncovered, resized or restored: its picture must be
  // drawn again although nothing in the world changed.
  virtual bool TakeExposed() { return false; }
  // Shows the finished frame (a window flips; the others keep it for reading).
  virtual void Present() {}
  // Makes the output visible; a window opens hidden so that its first sight is a drawn
  // frame, never a black or half-made one.
  virtual void Show() {}
  // Asks for another output size (a window's in points, as a player would drag its edge;
  // offscreen, in pixels up to its capacity); the world takes the new size with the next
  // events. False when the back end cannot take that size.
  virtual bool Resize(int width, int height) {
    (void)width;
    (void)height;
    return false;
  }
  // The last drawn frame; empty without a renderer.
  virtual PixelImage ReadFrame() const = 0;
  // Writes the last frame as a PNG; false (and a log line) when there is none or the
  // file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path) const;
};

// Null when the back end cannot start (no display for a window, for instance); the reason
// is logged. The None kind always starts.
std::unique_ptr<RenderBackend> CreateRenderBackend(BackendKind kind,
                                                   const BackendOptions& options = {});

// "window", "offscreen" or "none"; anything else gives the fallback.
BackendKind ParseBackendKind(const std::string& text, BackendKind fallback);

}  // namespace Engine
