// The tool's action syntax (tap:ID, drop:ID:TYPE, stock, undo, wand, shuffle, time:N, auto,
// hint) and how one action is played on a board as the play screen around the table plays
// it: the press checks a finger would meet, the board's own operation, the scoring that
// pushes it when its animation would begin, and, once it would have finished, the win,
// the hint search's plan and the no-move record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "IRandom.h"
#include "KlondikeGame.h"

namespace KlondikeCli {

enum class ActionKind { Tap, Drop, Stock, Undo, Wand, Shuffle, Time, Auto, Hint };

struct Action {
  ActionKind kind = ActionKind::Tap;
  int cardId = 0;
  Dev::Klondike::ParentType target = Dev::Klondike::ParentType::None;
  int seconds = 0;
};

// Throws UsageError with a message naming what is wrong.
Action ParseAction(std::string_view text);
std::string ToString(const Action& action);

struct ActionOutcome {
  bool accepted = false;
  Dev::Klondike::Operation records;  // what the table would animate
  bool stuck = false;                // the automatic completion found no card to move
};

ActionOutcome ApplyAction(Dev::Klondike::KlondikeGame& game, const Action& action,
                          Dev::Klondike::IRandom& random);

}  // namespace KlondikeCli
