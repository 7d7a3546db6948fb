// Sight illustrations: a portrait landscape of the invented place a sight names, built
// from the theme's palette and terrain, and a landmark picked from words of the sight's
// image name. Also the home and default backgrounds. Output is SVG at 1080 by 1920.
#pragma once

#include <string>

namespace Art {

constexpr int kSightW = 1080;
constexpr int kSightH = 1920;

struct SightInfo {
  int theme = 0;
  int index = 0;          // position within the theme
  std::string imageName;  // words joined by '_' choose the landmark
};

// focusY, when given, receives the height of the landmark's centre of interest.
std::string SightSvg(const SightInfo& sight, double* focusY = nullptr);
std::string HomeBackgroundSvg();
std::string DefaultBackgroundSvg();
// The round map picture: the middle of the scene in a circle with a rim.
std::string RoundSvg(const std::string& sceneSvg, double focusY);

}  // namespace Art
