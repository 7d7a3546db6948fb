// Starting the SDL libraries the render back ends use, once per process: SDL2_image for
// PNG and JPEG, SDL2_ttf for text, and the video subsystem for a window. Internal to the
// engine. Main thread only.
#pragma once

namespace Engine::SdlSupport {

// Safe to call again; failures are logged (pictures or texts then fail with a message).
void InitPictureAndText();
// False when no video driver starts, e.g. without a display (the reason in an info line;
// the caller says what it means).
bool InitVideo();

}  // namespace Engine::SdlSupport
