// The statistics record: read from any bytes, then finished deals appended and both draw
// modes summed; a record read within its ranges never overflows.
#include "BoundedJson.h"
#include "FuzzInput.h"
#include "KlondikeGame.h"
#include "KlondikeStatistic.h"
#include "RulesLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dev::Klondike::SetLogSink([](std::string_view) {});
  std::string error;
  const auto json = Zara::Dev::IO::ParseJson(Fuzz::Text(data, size), error);
  if (!json) return 0;
  Dev::Klondike::KlondikeStatistic record("fuzz");
  if (!record.FromJson(*json)) return 0;
  Dev::Klondike::KlondikeGame game;
  game.transformCount = 2147483647;
  game.undoCount = 2147483647;
  record.Append(game);
  record.Append(game);
  Dev::Klondike::KlondikeStatistic all("all");
  all.From(record, record);
  Fuzz::Check(all.WinRate() >= 0 && all.WinRate() <= 100 && all.TotalCount() >= 0);
  Fuzz::Check(record.ToJsonObject().is_object());
  return 0;
}
