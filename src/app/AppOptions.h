// The game program's command line, parsed by concern: the screen (window or offscreen,
// size, frames, pictures), the first deal (a level, a level text, a seed), the script
// and its report, the settings (folders, language, addresses) and the services. Values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DrawMode.h"
#include "ServiceSettings.h"
#include "engine/RenderBackend.h"
#include "engine/SafeArea.h"

namespace Dev::Klondike {

struct ScreenOptions {
  Engine::BackendKind backend = Engine::BackendKind::Window;
  int width = 540;
  int height = 960;
  bool sizeGiven = false;  // --size: exactly this size, not last time's or one fitted to the screen
  int frames = 0;          // a limit; 0: until the window is closed (offscreen: a safety limit)
  std::optional<std::filesystem::path> screenshot;     // written after the last frame
  std::optional<std::filesystem::path> screenshotDir;  // a picture after each scripted step
  std::optional<Engine::SafeAreaInsets> safeArea;      // simulated insets of a phone's cut-outs
  bool traceStart = false;  // print the start's phases with their times to the standard error
};

struct DealOptions {
  std::optional<uint64_t> seed;  // a fixed random deal instead of the usual first screen
  DrawMode draw = DrawMode::One;
  std::optional<int> level;                        // a level of the catalogue (or of levelText)
  std::optional<std::filesystem::path> levelText;  // deal a level of this level text
  bool leftHand = false;
  bool table = false;  // open on the play screen
};

struct ScriptOptions {
  std::vector<std::string> actions;  // texts of actions separated by blanks
  bool report = false;               // print the run's end state as JSON
};

// The services' settings and the reminder the run starts from.
struct ServiceOptions {
  Zara::Dev::ServiceSettings settings = Zara::Dev::ServiceSettings::FromEnvironment();
  std::optional<int> fromNotification;             // as if opened from a reminder of that message
  std::optional<Engine::SafeAreaInsets> safeArea;  // the screen's, which the banner keeps clear
};

struct AppOptions {
  ScreenOptions screen;
  DealOptions deal;
  ScriptOptions script;
  ServiceOptions services;
  std::vector<std::string_view> pathArguments;  // --data-dir and friends
  std::string countryEndpoint;                  // the IP geolocation address; empty: none
  std::string themeEndpoint;  // base address of the theme downloads; empty: the built ones
  std::optional<std::string> language;  // the language of this run (--lang)

  // None for a bad command line (error says why) or a request for help (error empty).
  static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};

}  // namespace Dev::Klondike
