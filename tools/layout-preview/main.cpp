// layout-preview: builds a layout file with its bundles and renders it offscreen to a PNG,
// for designing and reviewing screens without the game. --first-frame prints a line as
// soon as the first frame is drawn (start-up time measurements).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetSources.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

namespace {

struct Options {
  std::string layout;
  std::vector<std::pair<std::string, std::string>> bundles;
  std::vector<std::pair<std::string, std::string>> fonts;
  std::string texts;
  // main compares against this name after --first-frame, so the two must change together.
  std::string out = "layout.png";
  int width = 1080;
  int height = 1920;
  int frames = 2;
  std::string background = "#202020";
  bool firstFrame = false;
};

constexpr const char* kUsage =
    "usage: layout-preview LAYOUT.json [--bundle ID=ZIP_OR_FOLDER]... [--font NAME=FILE]...\n"
    "                      [--texts KEYS.json] [--size WxH] [--frames N] [--background #RRGGBB]\n"
    "                      [--out FILE.png] [--first-frame]\n";

// Splits at the first '=', so the value may contain more of them: "ui=a=b.zip" gives "ui" and
// "a=b.zip". An empty name is refused, an empty value is not.
bool SplitPair(const std::string& arg, std::pair<std::string, std::string>& out) {
  const auto eq = arg.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  out = {arg.substr(0, eq), arg.substr(eq + 1)};
  return true;
}

// Returns false for anything it cannot place, and main then prints the usage. Options that are not
// given keep their defaults in o.
bool ParseArguments(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value. It advances the loop's own i through the
    // reference, so the loop does not see the value again.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    std::pair<std::string, std::string> pair;
    if (arg == "--bundle" || arg == "--font") {
      if (!value(v) || !SplitPair(v, pair)) return false;
      (arg == "--bundle" ? o.bundles : o.fonts).push_back(pair);
    } else if (arg == "--size") {
      // Both numbers must be read: "1080x1920" yields 2, "1080" only 1. Zero and negative sizes
      // are refused because the render target is made in this size.
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
          o.height <= 0)
        return false;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      // atoi gives 0 for text that is no number, and the maximum raises this to 1, so at least one
      // frame is stepped.
      o.frames = std::max(1, std::atoi(v.c_str()));
    } else if (arg == "--out") {
      if (!value(o.out)) return false;
    } else if (arg == "--texts") {
      if (!value(o.texts)) return false;
    } else if (arg == "--background") {
      if (!value(o.background)) return false;
    } else if (arg == "--first-frame") {
      o.firstFrame = true;
    } else if (!arg.empty() && arg[0] != '-' && o.layout.empty()) {
      o.layout = arg;
    } else {
      return false;
    }
  }
  return !o.layout.empty();
}

std::string ReadText(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  // Copying through the buffer leaves the state of in alone, so this mainly tells whether the file
  // could be opened. An empty file is ok and gives an empty string.
  ok = static_cast<bool>(in) || in.eof();
  return s.str();
}

Engine::Color ParseBackground(const std::string& hex) {
  // Text without the #RRGGBB length and leading '#' keeps these values, the same grey as the
  // default #202020, since hex 20 is 32.
  unsigned r = 32, g = 32, b = 32;
  if (hex.size() == 7 && hex[0] == '#') std::sscanf(hex.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

// A layout without a canvas of its own is previewed inside a reference-sized one.
Engine::GameObject* PreviewCanvas(Engine::World& world) {
  Engine::GameObject* root = world.CreateObject("Preview");
  root->AddComponent<Engine::Canvas>();
  root->AddComponent<Engine::CanvasScaler>();
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArguments(argc, argv, o)) {
    std::cerr << kUsage;
    // Exit code 2 means wrong arguments; failures further down return 1.
    return 2;
  }
  // Filled before the render system is created, which takes its reader from here. Being declared
  // first, it is also destroyed after the system.
  Engine::AssetSources sources;
  for (const auto& [id, location] : o.bundles) {
    if (!sources.Add(id, location)) return 1;
  }
  auto system = Engine::RenderSystem::Create(Engine::BackendKind::Offscreen, {o.width, o.height},
                                             sources.Reader());
  if (!system) return 1;
  // Fonts are registered before the layout is loaded and drawn, so that its texts can use them.
  for (const auto& [name, file] : o.fonts) {
    bool ok = false;
    const std::string bytes = ReadText(file, ok);
    if (!ok || !system->fonts().RegisterFont(name, Engine::Bytes(bytes.begin(), bytes.end())))
      return 1;
  }
  nlohmann::json texts = nlohmann::json::object();
  if (!o.texts.empty()) {
    bool ok = false;
    // With exceptions switched off, bad JSON comes back as a discarded value, which is not an
    // object. A syntax error and a file that cannot be read thus end in the same message.
    texts = nlohmann::json::parse(ReadText(o.texts, ok), nullptr, false);
    if (!ok || !texts.is_object()) {
      std::cerr << "layout-preview: " << o.texts << " is not a JSON object of texts\n";
      return 1;
    }
  }
  // A fixed step makes the frames independent of how fast the machine runs, so that previews can
  // be compared.
  Engine::World world({.fixedStep = true,
                       .screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)}});
  Engine::LayoutOptions layoutOptions;
  layoutOptions.sprites = &system->sprites();
  // Holds texts by reference, so texts must outlive the loader; the order of declaration sees to
  // that. A missing key or a value that is not a string gives nullopt.
  layoutOptions.localize = [&texts](std::string_view key) -> std::optional<std::string> {
    auto it = texts.find(key);
    if (it == texts.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  Engine::LayoutLoader loader(world, layoutOptions);
  bool ok = false;
  const std::string layoutText = ReadText(o.layout, ok);
  if (!ok) {
    std::cerr << "layout-preview: cannot read " << o.layout << "\n";
    return 1;
  }
  auto built = loader.Load(layoutText, o.layout);
  if (!built) return 1;
  // Done before any frame is stepped, so that the layout already has its canvas when the frames
  // run.
  if (built.Value()->GetComponent<Engine::Canvas>() == nullptr)
    built.Value()->SetParent(PreviewCanvas(world));
  world.StepFrames(o.frames);
  system->renderer().clearColor = ParseBackground(o.background);
  system->RenderFrame(world);
  if (o.firstFrame) {
    // endl flushes, so a program timing the start through a pipe sees the line at once.
    std::cout << "first frame" << std::endl;
    // With the default output name a timing run ends here without writing a picture; with another
    // --out name it goes on to save one.
    if (o.out == "layout.png") return 0;
  }
  if (!system->backend().SaveScreenshot(o.out)) return 1;
  std::cout << o.out << " (" << o.width << "x" << o.height << ", " << loader.warningCount()
            << " warnings)\n";
  return 0;
}
