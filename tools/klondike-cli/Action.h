// The tool's action syntax (tap:ID, drop:ID:TYPE, stock, undo, wand, shuffle, time:N) and
// how one action is played on a board: the press checks a finger would meet, then the
// board's own operation, then the push onto the history as the play screen does it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "IRandom.h"
#include "KlondikeGame.h"

namespace KlondikeCli {

enum class ActionKind { Tap, Drop, Stock, Undo, Wand, Shuffle, Time };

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
};

ActionOutcome ApplyAction(Dev::Klondike::KlondikeGame& game, const Action& action,
                          Dev::Klondike::IRandom& random);

}  // namespace KlondikeCli
