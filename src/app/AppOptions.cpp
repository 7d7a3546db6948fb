/*
 * Turns the command line into AppOptions in one pass from left to right. Each option is offered to
 * five parsers in turn, one per concern, until one takes it or finds its value bad; a bad value or
 * an unknown option ends the parse with no options at all. A Cursor shared by the parsers carries
 * the position and the error text. Scripted actions and folder arguments pile up in the order
 * given, and a script file is read during the parse, so an unreadable one is reported before a run
 * begins.
 */
#include "AppOptions.h"

#include <charconv>
#include <cstdlib>

#include "BoundedFile.h"

namespace Dev::Klondike {

namespace {

// One option at args[i]: Taken (with i moved past its value), NotMine, or Bad (error set).
enum class Parsed { Taken, NotMine, Bad };

// Lives for one option. Both i and error refer to the caller's variables, so taking a value moves
// the caller's loop and a message lands in its error text.
struct Cursor {
  const std::vector<std::string_view>& args;
  std::size_t& i;
  std::string& error;
  // Copied while i still points at the option: Value moves i, and Bad must go on naming the
  // option, not its value. It has to stay declared after args and i, which its initialiser reads.
  std::string_view option = args[i];
  std::string_view arg() const { return option; }
  // The option's value, or none (with the error) when it is missing.
  std::optional<std::string_view> Value(const char* what) {
    // Whatever follows is the value, even text that begins with dashes: "--play --report" makes
    // "--report" the actions.
    if (i + 1 < args.size()) return args[++i];
    Bad(what);
    return std::nullopt;
  }
  Parsed Bad(const char* what) {
    error = std::string(option) + " needs " + what;
    return Parsed::Bad;
  }
};

// Accepts a decimal number only if it fills the whole text, so "12x" and "+5" fail. value may
// already hold a number that is out of range when this returns false, so callers use it only after
// true.
bool Number(std::string_view text, long long min, long long max, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size() &&
         value >= min && value <= max;
}

// "800x600" splits at index 3 into 800 and 600; "800x600x2" leaves "600x2" for the height and
// fails. A missing value counts as no x found, which ends the condition before the empty optional
// is read. The screen is changed only once both numbers are good.
Parsed ParseSize(Cursor& at, ScreenOptions& screen) {
  const auto value = at.Value("WIDTHxHEIGHT, each 200..8192");
  const std::size_t x = value ? value->find('x') : std::string_view::npos;
  long long w = 0;
  long long h = 0;
  if (x == std::string_view::npos || !Number(value->substr(0, x), 200, 8192, w) ||
      !Number(value->substr(x + 1), 200, 8192, h))
    return at.Bad("WIDTHxHEIGHT, each 200..8192");
  screen.width = static_cast<int>(w);
  screen.height = static_cast<int>(h);
  screen.sizeGiven = true;
  return Parsed::Taken;
}

// Like the parsers below, it answers NotMine without moving i or touching the error, so the next
// parser sees the same option untouched.
Parsed ParseScreen(Cursor& at, ScreenOptions& screen) {
  const std::string_view arg = at.arg();
  long long n = 0;
  if (arg == "--offscreen") {
    screen.backend = Engine::BackendKind::Offscreen;
  } else if (arg == "--size") {
    return ParseSize(at, screen);
  } else if (arg == "--frames") {
    const auto value = at.Value("a number of frames 1..1000000");
    if (!value || !Number(*value, 1, 1'000'000, n)) return at.Bad("a number of frames 1..1000000");
    screen.frames = static_cast<int>(n);
  } else if (arg == "--screenshot" || arg == "--screenshot-dir") {
    const auto value = at.Value(arg == "--screenshot" ? "a file" : "a folder");
    if (!value) return Parsed::Bad;
    (arg == "--screenshot" ? screen.screenshot : screen.screenshotDir) =
        std::filesystem::path(*value);
  } else if (arg == "--trace-start") {
    screen.traceStart = true;
  } else if (arg == "--safe-area") {
    const auto value = at.Value("LEFT,TOP,RIGHT,BOTTOM pixels");
    // Stores and tests the parsed insets in one step; with no value the assignment is skipped.
    if (!value || !(screen.safeArea = Engine::SafeAreaInsets::Parse(*value)))
      return at.Bad("LEFT,TOP,RIGHT,BOTTOM pixels");
  } else {
    return Parsed::NotMine;
  }
  return Parsed::Taken;
}

Parsed ParseDeal(Cursor& at, DealOptions& deal) {
  const std::string_view arg = at.arg();
  long long n = 0;
  if (arg == "--table") {
    deal.table = true;
  } else if (arg == "--left-hand") {
    deal.leftHand = true;
  } else if (arg == "--level-text") {
    const auto value = at.Value("a level text file");
    if (!value) return Parsed::Bad;
    deal.levelText = std::filesystem::path(*value);
  } else if (arg == "--level") {
    const auto value = at.Value("a level id 0..1000000");
    if (!value || !Number(*value, 0, 1'000'000, n)) return at.Bad("a level id 0..1000000");
    deal.level = static_cast<int>(n);
  } else if (arg == "--seed") {
    const auto value = at.Value("a number 0..4294967295");
    // The upper bound is the largest unsigned 32-bit number. It is read into a long long, which
    // holds it even where long has 32 bits.
    if (!value || !Number(*value, 0, 4294967295LL, n)) return at.Bad("a number 0..4294967295");
    deal.seed = static_cast<uint64_t>(n);
  } else if (arg == "--draw") {
    const auto value = at.Value("1 or 3");
    if (!value || (*value != "1" && *value != "3")) return at.Bad("1 or 3");
    // Only "1" and "3" get this far, so anything but "1" means three.
    deal.draw = *value == "1" ? DrawMode::One : DrawMode::Three;
  } else {
    return Parsed::NotMine;
  }
  return Parsed::Taken;
}

// Texts from --play and --script go into one list in command-line order, so the two can be mixed:
// a --play after a --script adds its actions behind the file's.
Parsed ParseScript(Cursor& at, ScriptOptions& script) {
  const std::string_view arg = at.arg();
  if (arg == "--report") {
    script.report = true;
  } else if (arg == "--play") {
    const auto value = at.Value("actions");
    if (!value) return Parsed::Bad;
    script.actions.emplace_back(*value);
  } else if (arg == "--script") {
    const auto value = at.Value("a file of scripted actions");
    if (!value) return Parsed::Bad;
    Zara::Dev::IO::FileText file = Zara::Dev::IO::ReadRegularFile(std::string(*value));
    if (!file.text) {
      // Set directly, since Bad would word it as "--script needs ...", which does not fit a file
      // that failed to open.
      at.error = "cannot read the script: " + file.error;
      return Parsed::Bad;
    }
    script.actions.push_back(std::move(*file.text));
  } else {
    return Parsed::NotMine;
  }
  return Parsed::Taken;
}

// One to eight letters or underscores: "zh_TW" passes, "pt-BR" fails on its hyphen.
bool IsLanguageCode(std::string_view code) {
  return !code.empty() && code.size() <= 8 &&
         code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") ==
             std::string_view::npos;
}

// The folders, the language of the run and the country lookup's address.
Parsed ParseSettings(Cursor& at, AppOptions& options) {
  const std::string_view arg = at.arg();
  if (arg == "--lang") {
    const auto value = at.Value("a language code such as de, zh_TW");
    if (!value || !IsLanguageCode(*value)) return at.Bad("a language code such as de, zh_TW");
    options.language = std::string(*value);
    return Parsed::Taken;
  }
  if (arg == "--geo-endpoint") {
    const auto value = at.Value("an address");
    if (!value) return Parsed::Bad;
    options.countryEndpoint = std::string(*value);
    return Parsed::Taken;
  }
  if (arg == "--theme-endpoint") {
    const auto value = at.Value("an address");
    if (!value) return Parsed::Bad;
    options.themeEndpoint = std::string(*value);
    return Parsed::Taken;
  }
  if (arg != "--data-dir" && arg != "--cache-dir" && arg != "--assets-dir") return Parsed::NotMine;
  const auto value = at.Value("a folder");
  if (!value) return Parsed::Bad;
  // Kept as pairs, the option and then its folder. The views point into argv's own strings, not
  // into the args vector, so they stay valid after Parse returns as long as argv does.
  options.pathArguments.push_back(arg);
  options.pathArguments.push_back(*value);
  return Parsed::Taken;
}

// The services' settings (ads, analytics, rating and support addresses) and the reminder
// the run starts from.
Parsed ParseServices(Cursor& at, ServiceOptions& services) {
  const std::string_view arg = at.arg();
  long long n = 0;
  if (arg == "--no-ads") {
    services.settings.noAds = true;
    return Parsed::Taken;
  }
  if (arg == "--from-notification") {
    const auto value = at.Value("a reminder message type 0..3");
    if (!value || !Number(*value, 0, 3, n)) return at.Bad("a reminder message type 0..3");
    services.fromNotification = static_cast<int>(n);
    return Parsed::Taken;
  }
  // These options share one path: ApplyOption gets the name with the value and decides whether the
  // value is valid. An option added here must be known there too, or it is refused with every
  // value.
  static constexpr const char* valued[] = {"--ad-fill", "--ad-load-seconds", "--analytics-endpoint",
                                           "--rating-page", "--support-address"};
  for (const char* name : valued) {
    if (arg != name) continue;
    const auto value = at.Value("a value");
    if (!value || !services.settings.ApplyOption(name, std::string(*value)))
      return at.Bad("a valid value");
    return Parsed::Taken;
  }
  return Parsed::NotMine;
}

}  // namespace

// Returns none both for an error and for help; the caller tells them apart by whether error is
// empty.
std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
  AppOptions options;
  // The environment is read before the arguments, so --geo-endpoint and --theme-endpoint override
  // it.
  if (const char* endpoint = std::getenv("KLONDIKE_GEO_ENDPOINT"))
    options.countryEndpoint = endpoint;
  if (const char* endpoint = std::getenv("KLONDIKE_THEME_ENDPOINT"))
    options.themeEndpoint = endpoint;
  // Skips the program's name, so argc must be at least 1.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Noticed only where an option is expected: after --play, "-h" is taken as the actions, and a
    // bad option further left ends the parse first.
    if (args[i] == "--help" || args[i] == "-h") {
      error.clear();
      return std::nullopt;
    }
    // Value moves i onto the option's value and the loop's own step moves past it: for "--draw 3"
    // at index 0, i becomes 1 and then 2.
    Cursor at{args, i, error};
    Parsed parsed = ParseScreen(at, options.screen);
    if (parsed == Parsed::NotMine) parsed = ParseDeal(at, options.deal);
    if (parsed == Parsed::NotMine) parsed = ParseScript(at, options.script);
    if (parsed == Parsed::NotMine) parsed = ParseSettings(at, options);
    if (parsed == Parsed::NotMine) parsed = ParseServices(at, options.services);
    // No parser has moved i here, so args[i] is still the option itself. For Bad the parser has
    // already set the message.
    if (parsed == Parsed::NotMine) error = "unknown option " + std::string(args[i]);
    if (parsed != Parsed::Taken) return std::nullopt;
  }
  return options;
}

// Nothing ties this text to the comparisons above, so a new option or a changed range has to be
// entered here by hand.
const char* AppOptions::Usage() {
  return "usage: klondike [--offscreen] [--size WxH] [--frames N] [--screenshot FILE]\n"
         "                [--screenshot-dir DIR] [--safe-area LEFT,TOP,RIGHT,BOTTOM]\n"
         "                [--level ID] [--level-text FILE --level ID] [--seed N] [--draw 1|3]\n"
         "                [--table] [--left-hand] [--trace-start]\n"
         "                [--play \"ACTION ...\"] [--script FILE] [--report] [--lang CODE]\n"
         "                [--data-dir DIR] [--cache-dir DIR] [--assets-dir DIR] [--geo-endpoint "
         "URL]\n"
         "                [--theme-endpoint URL]\n"
         "                [--no-ads] [--ad-fill 0..1] [--ad-load-seconds S] [--from-notification "
         "0..3]\n"
         "                [--analytics-endpoint URL] [--rating-page URL] [--support-address "
         "ADDRESS]\n"
         "actions: tap:ID drop:ID:TYPE stock undo new hint wand shuffle auto\n"
         "         button:NAME back wait wait:SECONDS pause resume key:NAME resize:WxH\n"
         "keys in the window: arrows move the focus over the piles, Enter or Space pick up and "
         "put down,\n"
         "         Tab and Shift+Tab walk the buttons, Escape puts a pick back or goes back,\n"
         "         Ctrl+Z undo, H hint, W wand, S shuffle, A automatic completion, F11 full "
         "screen\n";
}

}  // namespace Dev::Klondike
