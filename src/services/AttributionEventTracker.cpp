/*
 * Sends the token sharing the matched milestone's index: 50 wins sends milestoneTokens[2], 51
 * sends nothing.
 */
#include "AttributionEventTracker.h"

namespace Dev::Klondike {

void AttributionEventTracker::LogWinCount(int winCount) {
  for (std::size_t i = 0; i < milestones.size(); ++i) {
    if (milestones[i] != winCount) continue;
    if (sink) sink->TrackAttribution(milestoneTokens[i]);
    return;
  }
}

}  // namespace Dev::Klondike
