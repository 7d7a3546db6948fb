/*
 * Chooses whether the rating prompt shows at a point of the tour, from the level reached, the
 * count of earlier points and whether the player has rated.
 */
#include "RtStrategy.h"

#include <array>
#include <filesystem>

#include "engine/Log.h"

namespace Dev::Klondike {

RtStrategy& RtStrategy::Instance() {
  static RtStrategy instance;
  return instance;
}

std::string RtStrategy::FilePath(const std::string& dataDir, const std::string& version) {
  return (std::filesystem::path(dataDir) / (version + file_suffix)).string();
}

bool RtStrategy::IsDecisionPoint(int a) {
  constexpr std::array<int, 6> fixed{5, 14, 34, 59, 99, 149};
  for (const int point : fixed) {
    if (a == point) return true;
  }
  return a >= 0 && (a - 148) % 50 == 0;
}

RtDialogType RtStrategy::DecideRtType() {
  places.UseDefaultLanAndCountryWhenEmpty(facts);
  const int count = ShowRtCount();
  const int a = facts.LatestLevelId() - 1;
  Engine::Log::Info("DecideRtType, levelId: " + std::to_string(a));
  if (!IsDecisionPoint(a)) return RtDialogType::Empty;
  Engine::Log::Info("showRtCount:" + std::to_string(count));
  // Unrated players get the prompt at each decision point, rated ones only at odd counts; as the
  // count starts at 0, that is the second, the fourth and so on.
  const bool show = count % 2 == 1 || !UserRted();
  // Counted even when nothing is shown, or the count would stick at an even value for rated
  // players.
  propData.Put(key_show_rt_count, count + 1);
  return show ? RtDialogType::HighStars : RtDialogType::Empty;
}

}  // namespace Dev::Klondike
