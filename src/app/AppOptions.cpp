#include <charconv>
#include <fstream>
#include <sstream>

#include "KlondikeApp.h"

namespace Dev::Klondike {

namespace {

bool Number(std::string_view text, long long min, long long max, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size() &&
         value >= min && value <= max;
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
  AppOptions options;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string_view value = hasValue ? args[i + 1] : std::string_view();
    long long n = 0;
    auto need = [&](const char* what) {
      error = std::string(arg) + " needs " + what;
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      error.clear();
      return std::nullopt;
    }
    if (arg == "--offscreen") {
      options.backend = Engine::BackendKind::Offscreen;
    } else if (arg == "--table") {
      // The table host: the play screen is the table with its tool bar, so nothing changes.
    } else if (arg == "--level-text") {
      if (!hasValue) return need("a level text file");
      options.levelText = std::filesystem::path(value);
      ++i;
    } else if (arg == "--level") {
      if (!hasValue || !Number(value, 0, 1'000'000, n)) return need("a level id 0..1000000");
      options.level = static_cast<int>(n);
      ++i;
    } else if (arg == "--report") {
      options.report = true;
    } else if (arg == "--lang") {
      if (!hasValue || value.empty() || value.size() > 8 ||
          value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") !=
              value.npos) {
        return need("a language code such as de, zh_TW");
      }
      options.language = std::string(value);
      ++i;
    } else if (arg == "--left-hand") {
      options.leftHand = true;
    } else if (arg == "--size") {
      const std::size_t x = value.find('x');
      long long w = 0;
      long long h = 0;
      if (!hasValue || x == value.npos || !Number(value.substr(0, x), 200, 8192, w) ||
          !Number(value.substr(x + 1), 200, 8192, h)) {
        return need("WIDTHxHEIGHT, each 200..8192");
      }
      options.width = static_cast<int>(w);
      options.height = static_cast<int>(h);
      ++i;
    } else if (arg == "--safe-area") {
      if (!hasValue || !(options.safeArea = Engine::SafeAreaInsets::Parse(value)))
        return need("LEFT,TOP,RIGHT,BOTTOM pixels");
      ++i;
    } else if (arg == "--screenshot") {
      if (!hasValue) return need("a file");
      options.screenshot = std::filesystem::path(value);
      ++i;
    } else if (arg == "--frames") {
      if (!hasValue || !Number(value, 1, 1'000'000, n))
        return need("a number of frames 1..1000000");
      options.frames = static_cast<int>(n);
      ++i;
    } else if (arg == "--seed") {
      if (!hasValue || !Number(value, 0, 4294967295LL, n)) return need("a number 0..4294967295");
      options.seed = static_cast<uint64_t>(n);
      ++i;
    } else if (arg == "--draw") {
      if (value != "1" && value != "3") return need("1 or 3");
      options.draw = value == "1" ? 1 : 3;
      ++i;
    } else if (arg == "--screenshot-dir") {
      if (!hasValue) return need("a folder");
      options.screenshotDir = std::filesystem::path(value);
      ++i;
    } else if (arg == "--script") {
      if (!hasValue) return need("a file of scripted actions");
      std::ifstream in{std::string(value)};
      if (!in) {
        error = "cannot read " + std::string(value);
        return std::nullopt;
      }
      std::ostringstream text;
      text << in.rdbuf();
      options.actions.push_back(text.str());
      ++i;
    } else if (arg == "--play") {
      if (!hasValue) return need("actions");
      options.actions.emplace_back(value);
      ++i;
    } else if (arg == "--data-dir" || arg == "--cache-dir" || arg == "--assets-dir") {
      if (!hasValue) return need("a folder");
      options.pathArguments.push_back(arg);
      options.pathArguments.push_back(value);
      ++i;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (options.backend == Engine::BackendKind::Offscreen && options.frames == 0)
    options.frames = 120;
  return options;
}

}  // namespace Dev::Klondike
