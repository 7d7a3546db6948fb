// stats: shows a statistics record, or appends a finished deal to one and prints it.
// A record that cannot be read is reported and left as it is, never overwritten.
#include <filesystem>
#include <iostream>

#include "CliSupport.h"
#include "KlondikeStatistic.h"
#include "RulesLog.h"

namespace KlondikeCli {
namespace {

using namespace Dev::Klondike;

// The record at path; a missing file is a new record only when allowed.
KlondikeStatistic LoadRecord(const std::string& path, bool missingIsNew) {
  const std::filesystem::path file(path);
  KlondikeStatistic record(file.filename().string(), file.parent_path().string());
  std::string reason;
  SetLogSink([&](std::string_view line) { reason = line; });
  const KlondikeStatistic::RestoreResult result = record.Restore();
  SetLogSink(nullptr);
  if (result == KlondikeStatistic::RestoreResult::Missing && !missingIsNew) {
    throw FileError("no such file: " + path);
  }
  if (result == KlondikeStatistic::RestoreResult::Damaged) {
    throw FileError(path + " is not a statistics record (" + reason + ")");
  }
  return record;
}

void PrintRecord(const KlondikeStatistic& record) {
  nlohmann::ordered_json json = record.ToJsonObject();
  json["TotalCount"] = record.TotalCount();
  json["WinRate"] = record.WinRate();
  std::cout << json.dump() << "\n";
}

int RunStats(const Arguments& args) {
  if (args.size() == 2 && args[0] == "show") {
    PrintRecord(LoadRecord(args[1], false));
    return kExitOk;
  }
  if (args.size() == 3 && args[0] == "append") {
    KlondikeStatistic record = LoadRecord(args[1], true);
    const auto game = LoadGame(args[2]);
    record.Append(*game);
    if (!record.Save()) throw FileError("cannot write " + args[1]);
    PrintRecord(record);
    return kExitOk;
  }
  throw UsageError("stats takes 'show STATS' or 'append STATS GAME'");
}

const CommandRegistration registration{"stats",
                                       {"stats show STATS | stats append STATS GAME", RunStats}};

}  // namespace
}  // namespace KlondikeCli
