/*
 * Maps the table's animation names to kinds by exact, case-sensitive match.
 */
#include "BaseBgAnimation.h"

namespace Dev::Klondike {

BG_ANIM ParseBgAnim(const std::string& name) {
  if (name == "fog") return BG_ANIM::Fog;
  if (name == "bird") return BG_ANIM::Bird;
  return BG_ANIM::None;
}

}  // namespace Dev::Klondike
