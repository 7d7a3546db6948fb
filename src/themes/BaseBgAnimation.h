// A light decorative animation played over a background picture (drifting fog, flocks of
// birds). The background manager starts and stops it; it owns only the objects it makes
// under the background's rectangle. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "GameBehaviour.h"
#include "engine/RectTransform.h"

namespace Dev::Klondike {

// The kinds the background animation table names.
enum class BG_ANIM : int32_t { None = 0, Fog = 1, Bird = 2 };

// "fog" and "bird"; any other name plays nothing.
BG_ANIM ParseBgAnim(const std::string& name);

class BaseBgAnimation : public GameBehaviour {
 public:
  // Starts over the background rectangle.
  virtual void Play(Engine::RectTransform* rect) { parent = rect; }
  // Removes whatever it shows.
  virtual void Stop() {}

  Engine::RectTransform* parent = nullptr;
};

}  // namespace Dev::Klondike
