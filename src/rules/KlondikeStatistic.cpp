#include "KlondikeStatistic.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "AtomicFile.h"
#include "KlondikeGame.h"
#include "RulesLog.h"

namespace Dev::Klondike {

namespace {

constexpr const char* kKeys[] = {"winCount",         "faildCount",       "winMinTime",
                                 "winMinMove",       "topStandardScore", "topVegasScore",
                                 "topVegasIntegral", "biggestWinStreak", "winStreak"};

bool IsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  }
  if (!value.is_number_integer()) return false;
  const auto number = value.get<int64_t>();
  return number >= std::numeric_limits<int32_t>::min() &&
         number <= std::numeric_limits<int32_t>::max();
}

// Whole seconds of a deal's clock; a damaged clock reads as 0.
int32_t WholeSeconds(float time) {
  if (std::isnan(time) || time <= 0) return 0;
  if (time >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(time);
}

}  // namespace

KlondikeStatistic::KlondikeStatistic(std::string saveName, std::string folder)
    : saveName(std::move(saveName)), folder(std::move(folder)) {}

std::string KlondikeStatistic::Path() const {
  return folder.empty() ? saveName : (std::filesystem::path(folder) / saveName).string();
}

int32_t KlondikeStatistic::GetInt(const nlohmann::json& json, const char* key, int32_t value) {
  const auto it = json.find(key);
  return it == json.end() ? value : it->get<int32_t>();
}

bool KlondikeStatistic::FromJson(const nlohmann::json& json) {
  Reset();
  if (!json.is_object()) {
    Log("KlondikeStatistic " + saveName + ": the record is not a JSON object; starting anew");
    return false;
  }
  for (const char* key : kKeys) {
    const auto it = json.find(key);
    if (it != json.end() && !IsInt32(*it)) {
      Log("KlondikeStatistic " + saveName + ": \"" + key +
          "\" is not a whole number; starting anew");
      return false;
    }
  }
  winCount = GetInt(json, "winCount", 0);
  failedCount = GetInt(json, "faildCount", 0);
  winMinTime = GetInt(json, "winMinTime", 0);
  winMinMove = GetInt(json, "winMinMove", 0);
  topStandardScore = GetInt(json, "topStandardScore", kNoTop);
  topVegasScore = GetInt(json, "topVegasScore", kNoTop);
  topVegasIntegral = GetInt(json, "topVegasIntegral", kNoTop);
  biggestWinStreak = GetInt(json, "biggestWinStreak", 0);
  winStreak = GetInt(json, "winStreak", 0);
  return true;
}

KlondikeStatistic::RestoreResult KlondikeStatistic::Restore() {
  const std::string path = Path();
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return RestoreResult::Missing;
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    Log("KlondikeStatistic " + saveName + ": cannot read " + path + "; starting anew");
    Reset();
    return RestoreResult::Damaged;
  }
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    Log("KlondikeStatistic " + saveName + ": " + path + " is not JSON; starting anew");
    Reset();
    return RestoreResult::Damaged;
  }
  return FromJson(json) ? RestoreResult::Restored : RestoreResult::Damaged;
}

nlohmann::ordered_json KlondikeStatistic::ToJsonObject() const {
  nlohmann::ordered_json json;
  json["winCount"] = winCount;
  json["faildCount"] = failedCount;
  json["winMinTime"] = winMinTime;
  json["winMinMove"] = winMinMove;
  json["topStandardScore"] = topStandardScore;
  json["topVegasScore"] = topVegasScore;
  json["topVegasIntegral"] = topVegasIntegral;
  json["biggestWinStreak"] = biggestWinStreak;
  json["winStreak"] = winStreak;
  return json;
}

bool KlondikeStatistic::Save() const {
  if (WriteFileAtomically(Path(), ToJsonObject().dump())) return true;
  Log("KlondikeStatistic " + saveName + ": cannot write " + Path());
  return false;
}

void KlondikeStatistic::Append(const KlondikeGame& game) {
  topStandardScore = std::max(topStandardScore, static_cast<int32_t>(game.score));
  if (game.IsAllCollectToFoundation()) {
    winCount += 1;
    // 0 comes from a file that lacked the key: the next win sets it.
    const int32_t seconds = WholeSeconds(game.time);
    if (winMinTime == 0 || seconds < winMinTime) winMinTime = seconds;
    if (winMinMove == 0 || game.MoveCount() < winMinMove) winMinMove = game.MoveCount();
    winStreak += 1;
  } else {
    failedCount += 1;
    biggestWinStreak = std::max(biggestWinStreak, winStreak);
    winStreak = 0;
  }
}

int32_t KlondikeStatistic::WinRate() const {
  const int64_t total = static_cast<int64_t>(winCount) + failedCount;
  if (total == 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(winCount) * 100 / total);
}

KlondikeStatistic& KlondikeStatistic::From(const KlondikeStatistic& d1,
                                           const KlondikeStatistic& d3) {
  winCount = d1.winCount + d3.winCount;
  failedCount = d1.failedCount + d3.failedCount;
  winMinTime = std::min(d1.winMinTime, d3.winMinTime);
  winMinMove = std::min(d1.winMinMove, d3.winMinMove);
  topStandardScore = std::max(d1.topStandardScore, d3.topStandardScore);
  topVegasScore = std::max(d1.topVegasScore, d3.topVegasScore);
  topVegasIntegral = std::max(d1.topVegasIntegral, d3.topVegasIntegral);
  biggestWinStreak = std::max(d1.biggestWinStreak, d3.biggestWinStreak);
  winStreak = std::max(d1.winStreak, d3.winStreak);
  return *this;
}

void KlondikeStatistic::Reset() {
  winCount = 0;
  failedCount = 0;
  winMinTime = kNoMinimum;
  winMinMove = kNoMinimum;
  topStandardScore = kNoTop;
  topVegasScore = kNoTop;
  topVegasIntegral = kNoTop;
  biggestWinStreak = 0;
  winStreak = 0;
}

}  // namespace Dev::Klondike
