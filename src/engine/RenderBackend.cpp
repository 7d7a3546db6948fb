/*
 * Picks the back end for a kind and saves frames as PNG: SaveScreenshot reads the frame, encodes
 * it and writes it, and stops at the first step that fails.
 */
#include "RenderBackend.h"

#include "ImageCodec.h"
#include "Log.h"
#include "NullBackend.h"
#include "OffscreenBackend.h"
#include "WindowBackend.h"

namespace Engine {

bool RenderBackend::SaveScreenshot(const std::filesystem::path& path) const {
  const PixelImage frame = ReadFrame();
  if (frame.Empty()) {
    Log::Error("no frame to save as " + path.string());
    return false;
  }
  auto png = ImageCodec::EncodePng(frame);
  if (!png) {
    Log::Error(png.Error());
    return false;
  }
  return ImageCodec::WriteFile(path, png.Value());
}

std::unique_ptr<RenderBackend> CreateRenderBackend(BackendKind kind,
                                                   const BackendOptions& options) {
  switch (kind) {
    case BackendKind::Window:
      return WindowBackend::Create(options);
    case BackendKind::Offscreen:
      return OffscreenBackend::Create(options.width, options.height, options.capacityWidth,
                                      options.capacityHeight);
    case BackendKind::None:
      break;
  }
  // Reached by None, and by a value outside the enum, so the result is then a logic-only back end
  // and not null.
  return std::make_unique<NullBackend>(options.width, options.height);
}

BackendKind ParseBackendKind(const std::string& text, BackendKind fallback) {
  // The match is exact and case-sensitive: "Window" gives the fallback.
  if (text == "window") return BackendKind::Window;
  if (text == "offscreen") return BackendKind::Offscreen;
  if (text == "none") return BackendKind::None;
  return fallback;
}

}  // namespace Engine
