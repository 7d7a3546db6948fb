// Decides at which points of the tour the rating prompt opens, and keeps its small state
// (went to the rating page, sent feedback, decision points reached) in a properties file
// named after the application's version, so that each version starts afresh. Owns that
// set; reads the tour's latest level through the facts. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "GameFacts.h"
#include "LanAndCountry.h"
#include "PropertiesData.h"

namespace Dev::Klondike {

enum class RtDialogType : int32_t { Empty = 0, HighStars = 1, NormalRt = 2 };

class RtStrategy {
 public:
  static constexpr const char* key_user_rted = "user_rted";
  static constexpr const char* key_user_suggested = "user_suggested";
  static constexpr const char* key_show_rt_count = "show_rt_count";
  static constexpr const char* file_suffix = "_RtStrategy.data";

  static RtStrategy& Instance();

  GameFacts facts;  // plugged in by the application

  // The file of that version in the data folder; read by Restore, written by Save.
  static std::string FilePath(const std::string& dataDir, const std::string& version);
  void SetFile(const std::string& path) { propData = Zara::Dev::Data::PersistentPropData(path); }
  // A missing or damaged file reads as nothing stored (logged).
  void Restore() { propData.Restore(); }
  bool Save() { return propData.Save(); }
  void Clear() { propData.RemoveAll(); }

  // Asked when the victory dialog's buttons appear; counts the decision point it is at.
  RtDialogType DecideRtType();
  // The latest level's id minus one at which the prompt is considered.
  static bool IsDecisionPoint(int a);

  bool UserRted() const { return propData.GetBool(key_user_rted, false); }
  void SetUserRted() { propData.Put(key_user_rted, true); }
  void SetUserSuggested() { propData.Put(key_user_suggested, true); }
  int ShowRtCount() const { return propData.GetInt(key_show_rt_count, 0); }

 private:
  Zara::Dev::Data::PersistentPropData propData{""};
  LanAndCountry places;
};

}  // namespace Dev::Klondike
