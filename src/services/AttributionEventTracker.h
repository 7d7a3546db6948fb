// Tells the install-attribution service when the player reaches one of the milestone
// numbers of won deals; each milestone has its own event token, a setting of the
// attribution account. Any other count sends nothing. Main thread only.
#pragma once

#include <array>
#include <string>

#include "IAnalyticsSink.h"

namespace Dev::Klondike {

class AttributionEventTracker {
 public:
  static constexpr std::array<int, 6> milestones{10, 20, 50, 120, 250, 500};

  // Plugged in by the application; the tokens line up with the milestones.
  static inline Zara::Dev::IAnalyticsSink* sink = nullptr;
  static inline std::array<std::string, 6> milestoneTokens{"wins_10",  "wins_20",  "wins_50",
                                                           "wins_120", "wins_250", "wins_500"};

  // Called with the new number of won deals after each win.
  static void LogWinCount(int winCount);
};

}  // namespace Dev::Klondike
