#include "SdlSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <optional>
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

namespace {

// While the video starts, the X input method is pointed at an empty compose table: it
// would otherwise parse the locale's whole table (thousands of lines, about half of the
// video's start), and the game takes no typed text. Put back right after, so programs the
// game starts later keep the player's own table.
class EmptyComposeTable {
 public:
  EmptyComposeTable() {
    if (const char* value = std::getenv(kName)) previous_ = value;
    setenv(kName, "/dev/null", 1);
  }
  ~EmptyComposeTable() {
    if (previous_) {
      setenv(kName, previous_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  EmptyComposeTable(const EmptyComposeTable&) = delete;
  EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

 private:
  static constexpr const char* kName = "XCOMPOSEFILE";
  std::optional<std::string> previous_;
};

}  // namespace

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  const EmptyComposeTable compose;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Info(std::string("no video: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace Engine::SdlSupport
