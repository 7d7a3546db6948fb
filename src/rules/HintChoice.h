// Which one of the hint search's candidates is shown and what the prompt under the table
// says. The choice is logic only, so the table's hint presentation and the tools share it;
// it reads the candidates and never changes the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CardTransform.h"

namespace Dev::Klondike {

class HintChoice {
 public:
  static constexpr const char* key_recycle = "Recycle remaining cards";
  static constexpr const char* key_draw = "Draw";
  static constexpr const char* key_shift = "Shift {0}/{1}";

  // Indices into the candidate list, all in ranked order (equal weights keep the order
  // in which the search found them).
  std::vector<int> sorted;
  // The ranked candidates that move a card on the table (not a draw, not a recycle).
  std::vector<int> shiftList;
  // The candidate to show: a move when there is one, else the best draw or recycle.
  std::optional<int> shown;
  // The prompt's text key and the numbers of its placeholders; empty when none is shown.
  std::string promptKey;
  std::vector<int> promptArgs;

  // isAuto shows the best candidate whatever it is, without a prompt.
  static HintChoice Choose(const std::vector<Operation>& candidates, bool isAuto);
  static bool MovesACard(const Operation& candidate);
};

}  // namespace Dev::Klondike
