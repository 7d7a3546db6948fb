// The lifetime results of one draw mode: wins, losses, best time and fewest moves of a
// won deal, best score and win streaks, kept in one small JSON file of the player's data
// folder. The game holds one record per draw mode and appends every finished deal.
// Reading never fails: a missing file leaves a new record, a damaged one is logged and
// replaced by a new record; writes are atomic.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Saturating.h"

namespace Dev::Klondike {

class KlondikeGame;

class KlondikeStatistic {
 public:
  static constexpr const char* save_name_draw1 = "KlondikeStastic_draw1";
  static constexpr const char* save_name_draw3 = "KlondikeStastic_draw3";
  static constexpr int32_t kNoMinimum = 2147483647;
  static constexpr int32_t kNoTop = -2147483647 - 1;

  enum class RestoreResult : int32_t { Restored = 0, Missing = 1, Damaged = 2 };

  // folder is the player's data folder; empty means saveName is the whole path.
  explicit KlondikeStatistic(std::string saveName, std::string folder = {});

  int32_t winCount = 0;
  int32_t failedCount = 0;
  int32_t winMinTime = kNoMinimum;
  int32_t winMinMove = kNoMinimum;
  int32_t topStandardScore = kNoTop;
  int32_t topVegasScore = kNoTop;
  int32_t topVegasIntegral = kNoTop;
  int32_t biggestWinStreak = 0;
  int32_t winStreak = 0;
  std::string saveName;

  std::string Path() const;
  RestoreResult Restore();
  // False, with the record new and the reason logged, when the document is not an
  // object of integers in their ranges; the record is never left half read.
  bool FromJson(const nlohmann::json& json);
  nlohmann::ordered_json ToJsonObject() const;
  // False when the file could not be written; why then says so in plain words.
  bool Save(std::string* why = nullptr) const;

  void Append(const KlondikeGame& game);
  int32_t TotalCount() const { return SaturatingAdd(winCount, failedCount); }
  int32_t WinRate() const;
  KlondikeStatistic& From(const KlondikeStatistic& d1, const KlondikeStatistic& d3);
  void Reset();

  // The key's integer when the object has the key, else value.
  static int32_t GetInt(const nlohmann::json& json, const char* key, int32_t value);

 private:
  std::string folder;
};

}  // namespace Dev::Klondike
