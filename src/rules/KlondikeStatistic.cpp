/*
 * Keeps a running record of wins, losses, best results and streaks, and stores it as a small JSON
 * file. Restore reads the file and passes it to FromJson, which takes a record whole or leaves the
 * blank state set by Reset. Append adds one deal to the values in memory, and nothing reaches the
 * disk until Save is called. From fills an object by merging two others.
 */
#include "KlondikeStatistic.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "AtomicFile.h"
#include "BoundedJson.h"
#include "JsonRange.h"
#include "KlondikeGame.h"
#include "RulesLog.h"
#include "Saturating.h"

namespace Dev::Klondike {

namespace {

// The keys of the record with the range each value may take: counts and streaks are never
// negative, the best scores may be any 32-bit number.
struct KeyRange {
  const char* key;
  int64_t min;
  int64_t max;
};
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
// Every key that FromJson reads needs an entry here, since GetInt converts without checking. The
// spelling "faildCount" is part of the file format: changing it would make the losses in existing
// files read as 0.
constexpr KeyRange kKeys[] = {{"winCount", 0, kMax},
                              {"faildCount", 0, kMax},
                              {"winMinTime", 0, kMax},
                              {"winMinMove", 0, kMax},
                              {"topStandardScore", kMin, kMax},
                              {"topVegasScore", kMin, kMax},
                              {"topVegasIntegral", kMin, kMax},
                              {"biggestWinStreak", 0, kMax},
                              {"winStreak", 0, kMax}};

// A statistics record is a few hundred bytes.
constexpr std::size_t kMaxRecordBytes = 64u * 1024u;

// Whole seconds of a deal's clock; a damaged clock reads as 0.
int32_t WholeSeconds(float time) {
  // NaN fails every comparison, so it needs its own test; converting it to an integer would be
  // undefined.
  if (std::isnan(time) || time <= 0) return 0;
  // As a float the 32-bit maximum rounds up to 2147483648, so >= catches every value that would
  // not fit. Below it the fraction is dropped: 59.9 gives 59.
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

// The fallback covers a missing key only; a value of the wrong type would make get throw, which is
// why FromJson checks the ranges first.
int32_t KlondikeStatistic::GetInt(const nlohmann::json& json, const char* key, int32_t value) {
  const auto it = json.find(key);
  return it == json.end() ? value : it->get<int32_t>();
}

bool KlondikeStatistic::FromJson(const nlohmann::json& json) {
  // Clearing first and checking every key before assigning any means a refused record leaves blank
  // values, never a mix of old and new.
  Reset();
  if (!json.is_object()) {
    Log("KlondikeStatistic " + saveName + ": the record is not a JSON object; starting anew");
    return false;
  }
  for (const KeyRange& range : kKeys) {
    const auto it = json.find(range.key);
    // A missing key is no damage: it passes here and gets its default below.
    if (it != json.end() && !Zara::Dev::IO::IntegerIn(*it, range.min, range.max)) {
      Log("KlondikeStatistic " + saveName + ": \"" + range.key + "\" is not a whole number from " +
          std::to_string(range.min) + " to " + std::to_string(range.max) + "; starting anew");
      return false;
    }
  }
  winCount = GetInt(json, "winCount", 0);
  failedCount = GetInt(json, "faildCount", 0);
  winMinTime = GetInt(json, "winMinTime", 0);
  winMinMove = GetInt(json, "winMinMove", 0);
  // A missing top score becomes kNoTop, because 0 is a score a deal can really have.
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
  // The error code keeps exists from throwing; a path that cannot be examined counts as Missing.
  // That result leaves the fields as they were, while Damaged means they have been reset.
  if (!std::filesystem::exists(path, ignored)) return RestoreResult::Missing;
  const Zara::Dev::IO::FileText file = Zara::Dev::IO::ReadRegularFile(path, kMaxRecordBytes);
  std::string error = file.error;
  std::optional<nlohmann::json> json;
  if (file.text) {
    json = Zara::Dev::IO::ParseJson(*file.text, error);
    if (!json) error = path + " " + error;
  }
  // A failed read and a failed parse both end here, each with its own text in error.
  if (!json) {
    Log("KlondikeStatistic " + saveName + ": " + error + "; starting anew");
    Reset();
    return RestoreResult::Damaged;
  }
  return FromJson(*json) ? RestoreResult::Restored : RestoreResult::Damaged;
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

// The reason is always logged on failure, and copied to why only if the caller passed one; on
// success why is left untouched.
bool KlondikeStatistic::Save(std::string* why) const {
  std::string reason;
  if (WriteFileAtomically(Path(), ToJsonObject().dump(), &reason)) return true;
  Log("KlondikeStatistic " + saveName + ": cannot write " + Path() + ": " + reason);
  if (why) *why = reason;
  return false;
}

void KlondikeStatistic::Append(const KlondikeGame& game) {
  // Stands before the win test, so a lost deal can set the top score too.
  topStandardScore = std::max(topStandardScore, static_cast<int32_t>(game.score));
  if (game.IsAllCollectToFoundation()) {
    winCount = SaturatingAdd(winCount, 1);
    // 0 comes from a file that lacked the key: the next win sets it.
    const int32_t seconds = WholeSeconds(game.time);
    if (winMinTime == 0 || seconds < winMinTime) winMinTime = seconds;
    if (winMinMove == 0 || game.MoveCount() < winMinMove) winMinMove = game.MoveCount();
    winStreak = SaturatingAdd(winStreak, 1);
  } else {
    // Any deal not fully collected counts as lost, even one given up early. The streak is compared
    // before it is cleared: with a streak of 5 and a best of 3, the best becomes 5 and the streak
    // 0.
    failedCount = SaturatingAdd(failedCount, 1);
    biggestWinStreak = std::max(biggestWinStreak, winStreak);
    winStreak = 0;
  }
}

int32_t KlondikeStatistic::WinRate() const {
  // Widened to 64 bits because both the sum of two large counts and the product with 100 can
  // exceed 32 bits. The division rounds down: 2 wins and 1 loss give 66.
  const int64_t total = static_cast<int64_t>(winCount) + failedCount;
  if (total == 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(winCount) * 100 / total);
}

// Overwrites every field of this object: counts add up, minima and maxima keep the better value.
// Streaks are not added, as runs from separate records do not join: 3 and 4 give 4. Each field
// depends only on the same field of the inputs, so this object may itself be one of them.
KlondikeStatistic& KlondikeStatistic::From(const KlondikeStatistic& d1,
                                           const KlondikeStatistic& d3) {
  winCount = SaturatingAdd(d1.winCount, d3.winCount);
  failedCount = SaturatingAdd(d1.failedCount, d3.failedCount);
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
  // The minima start from a marker instead of 0, which Append takes to mean that the file lacked
  // the key.
  winMinTime = kNoMinimum;
  winMinMove = kNoMinimum;
  topStandardScore = kNoTop;
  topVegasScore = kNoTop;
  topVegasIntegral = kNoTop;
  biggestWinStreak = 0;
  winStreak = 0;
}

}  // namespace Dev::Klondike
