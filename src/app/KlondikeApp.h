// The game program: opens the player's stores, the content, a window (or an offscreen
// surface), builds the play screen over the saved deal or a new one, runs the frame loop
// and saves everything on the way out. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/SafeArea.h"

namespace Dev::Klondike {

struct AppOptions {
  Engine::BackendKind backend = Engine::BackendKind::Window;
  int width = 540;
  int height = 960;
  std::optional<std::filesystem::path> screenshot;     // written after the last frame
  std::optional<std::filesystem::path> screenshotDir;  // a picture after each scripted step
  int frames = 0;                                      // 0: until the window is closed
  std::optional<uint64_t> seed;                        // a fixed new deal instead of the saved one
  int draw = 1;
  std::optional<std::filesystem::path> levelText;  // deal one level of this level text
  int level = 0;
  bool leftHand = false;
  std::optional<Engine::SafeAreaInsets> safeArea;  // simulated insets of a phone's cut-outs
  bool report = false;                             // print how the session ended
  std::optional<std::string> language;             // the language of this run (--lang)
  std::vector<std::string> actions;  // scripted touches: tap:ID, drop:ID:TYPE, stock, undo, new,
                                     // hint, wand, shuffle, auto, wait
  std::vector<std::string_view> pathArguments;  // --data-dir and friends

  // None for a bad command line (error says why) or a request for help (error empty).
  static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
};

int RunKlondike(const AppOptions& options);

}  // namespace Dev::Klondike
