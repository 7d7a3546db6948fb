// The command-line tool's option readers: numbers, draw modes, board texts and options
// taken from the words of the input (split at NUL bytes). Refusals are exceptions of the
// tool's own kinds, which its main turns into messages; nothing else may escape.
#include "CliSupport.h"
#include "Command.h"
#include "FuzzInput.h"
#include "RulesLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dev::Klondike::SetLogSink([](std::string_view) {});
  auto words = Fuzz::Split(Fuzz::Text(data, size), '\0', 8);
  KlondikeCli::Arguments args(words.begin(), words.end());
  auto guarded = [](auto&& call) {
    try {
      call();
    } catch (const KlondikeCli::UsageError&) {
    } catch (const KlondikeCli::FileError&) {
    }
  };
  guarded([&] { KlondikeCli::ParseNumber(words[0], "n", -5, 1000000); });
  guarded([&] { KlondikeCli::ParseDraw(words[1]); });
  guarded([&] { KlondikeCli::ParseBoardText(words[2]); });
  guarded([&] { KlondikeCli::TakeOption(args, "--seed"); });
  guarded([&] { KlondikeCli::TakeFlag(args, "--json"); });
  return 0;
}
