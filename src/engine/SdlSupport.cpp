#include "SdlSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "Log.h"

namespace Engine::SdlSupport {

void InitPictureAndText() {
  static const bool started = [] {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted)
      Log::Warn(std::string("SDL2_image: ") + IMG_GetError());
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
      Log::Error(std::string("SDL2_ttf: ") + TTF_GetError());
    return true;
  }();
  (void)started;
}

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Info(std::string("no video: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace Engine::SdlSupport
