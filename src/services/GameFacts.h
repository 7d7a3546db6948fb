// What the ad, rating and analytics rules read of the running game that lives above
// them: the tour's latest level, the level on the table, the device's language, country
// and orientation, and a steady clock. The application plugs in each; an empty one reads
// as none, empty, portrait or time 0. Plain copyable value; main thread only.
#pragma once

#include <functional>
#include <string>

#include "Level.h"

namespace Dev::Klondike {

struct GameFacts {
  std::function<const Level*()> latestLevel;   // the latest level reached on the tour
  std::function<const Level*()> currentLevel;  // the level of the board being played
  std::function<std::string()> systemLanguage;
  std::function<std::string()> contextCountryCode;  // the looked-up country, else the phone's
  std::function<bool()> isLandscape;
  std::function<double()> now;  // seconds; survives the game being in the background

  // The latest level's id; -1 when there is none.
  int LatestLevelId() const;
  const Level* CurrentLevel() const { return currentLevel ? currentLevel() : nullptr; }
  bool IsLandscape() const { return isLandscape && isLandscape(); }
  double Now() const { return now ? now() : 0.0; }

  // The facts of the desktop clock alone (steady seconds); the rest stays empty.
  static GameFacts WithSteadyClock();
};

}  // namespace Dev::Klondike
