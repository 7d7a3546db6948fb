// The tool's action syntax (tap:ID, drop:ID:TYPE, stock, undo, wand, shuffle, time:N, auto,
// hint) and how one action is played on a game in progress as the play screen plays it:
// the press checks a finger would meet, the board's own operation, then the operation
// begins and lands through the same game in progress the play screen uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "GameInProgress.h"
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

ActionOutcome ApplyAction(Dev::Klondike::GameInProgress& progress, const Action& action,
                          Dev::Klondike::IRandom& random);
// The same on the board's own game in progress.
ActionOutcome ApplyAction(Dev::Klondike::KlondikeGame& game, const Action& action,
                          Dev::Klondike::IRandom& random);

}  // namespace KlondikeCli
