// A tour for the map's and the home screen's tests: one theme whose first sight holds
// level 0 only and whose later sights hold five levels each, set up in the level manager
// over an in-memory preference store.
#pragma once

#include <string>

#include "LevelManager.h"
#include "MemoryPreferenceStore.h"

namespace Dev::Klondike::Testing {

inline std::string LevelsText(int count) {
  std::string board;
  for (int card = 1; card <= 52; ++card) board += (card > 1 ? "|" : "") + std::to_string(card);
  std::string text = "[";
  for (int i = 0; i < count; ++i)
    text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
            R"(,"draw":1,"board":")" + board + "\"}";
  return text + "]";
}

// Sights [0..0], [1..5], [6..10], ... up to the last level.
inline std::string SightsText(int levelCount) {
  std::string text = R"({"sight":[{"image_name":"s0","start_level":0,"end_level":0})";
  for (int start = 1, n = 1; start < levelCount; start += 5, ++n)
    text += R"(,{"image_name":"s)" + std::to_string(n) + R"(","start_level":)" +
            std::to_string(start) + R"(,"end_level":)" +
            std::to_string(std::min(start + 4, levelCount - 1)) + "}";
  return text + "]}";
}

// Sets the level manager up with that many levels; progress starts fresh.
inline void SetUpTour(int levelCount) {
  const std::string themes = R"({"theme":[{"id":0,"start_level":0,"end_level":)" +
                             std::to_string(levelCount - 1) + R"(,"bg_image_type":0}]})";
  const std::string sights = SightsText(levelCount);
  LevelManager::Instance().Setup(themes, LevelsText(levelCount), [sights](const std::string& p) {
    return p == "theme_config/theme/theme_0.json" ? sights : std::string();
  });
}

// Wins every level before id, as the play screen would.
inline void CompleteUpTo(int id) {
  LevelManager& tour = LevelManager::Instance();
  for (int i = 0; i < id; ++i) tour.CompleteLevel(*tour.GetLevel(i));
}

}  // namespace Dev::Klondike::Testing
