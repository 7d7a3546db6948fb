/*
 * Answers -1 for a missing getter or a null level, and supplies a monotonic clock whose readings
 * only make sense as differences.
 */
#include "GameFacts.h"

#include <chrono>

namespace Dev::Klondike {

int GameFacts::LatestLevelId() const {
  const Level* level = latestLevel ? latestLevel() : nullptr;
  return level ? level->id : -1;
}

GameFacts GameFacts::WithSteadyClock() {
  GameFacts facts;
  facts.now = [] {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
  };
  return facts;
}

}  // namespace Dev::Klondike
