/*
 * Turns action text such as "tap:17" into Action values and back, and plays them on a game in
 * progress. ParseAction checks the form and the number ranges; whether a move is allowed is
 * decided only when ApplyAction hands it to the helper for its kind. Helpers that move cards pass
 * the board's records to Played, which reports the operation to the GameInProgress as begun and
 * landed. An empty ActionOutcome means the action was refused.
 */
#include "Action.h"

#include "CliSupport.h"

namespace KlondikeCli {

using namespace Dev::Klondike;

namespace {

// Returns at least one part, even for empty text, so ParseAction may read parts[0] unchecked.
// Empty fields are kept: "tap:" gives "tap" and "", which counts as one argument.
std::vector<std::string> SplitColons(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(':', start);
    parts.emplace_back(text.substr(start, end == text.npos ? text.npos : end - start));
    if (end == text.npos) return parts;
    start = end + 1;
  }
}

// For the verbs without arguments; the card, target and seconds keep their defaults.
Action Simple(ActionKind kind) {
  Action action;
  action.kind = kind;
  return action;
}

int ParseCardId(const std::string& text) {
  return static_cast<int>(ParseNumber(text, "a card id", 1, 52));
}

}  // namespace

Action ParseAction(std::string_view text) {
  const std::vector<std::string> parts = SplitColons(text);
  const std::string& verb = parts[0];
  // Counts the fields after the verb. "drop:17:5" has 2, and "stock:1" has 1, so it matches no
  // case and ends in the UsageError instead of losing its extra field.
  const std::size_t arity = parts.size() - 1;
  if (verb == "stock" && arity == 0) return Simple(ActionKind::Stock);
  if (verb == "undo" && arity == 0) return Simple(ActionKind::Undo);
  if (verb == "wand" && arity == 0) return Simple(ActionKind::Wand);
  if (verb == "shuffle" && arity == 0) return Simple(ActionKind::Shuffle);
  if (verb == "auto" && arity == 0) return Simple(ActionKind::Auto);
  if (verb == "hint" && arity == 0) return Simple(ActionKind::Hint);
  Action action;
  if (verb == "tap" && arity == 1) {
    action.kind = ActionKind::Tap;
    action.cardId = ParseCardId(parts[1]);
    return action;
  }
  if (verb == "drop" && arity == 2) {
    action.kind = ActionKind::Drop;
    action.cardId = ParseCardId(parts[1]);
    // The number is limited to 1 to 13 before the cast. Drop later narrows the choice to
    // foundations and columns.
    action.target = static_cast<ParentType>(ParseNumber(parts[2], "a pile type", 1, 13));
    return action;
  }
  if (verb == "time" && arity == 1) {
    action.kind = ActionKind::Time;
    // The limit is one day, 24 * 60 * 60 seconds, which also bounds the loop in ApplyAction that
    // adds them one by one.
    action.seconds = static_cast<int>(ParseNumber(parts[1], "a number of seconds", 0, 86400));
    return action;
  }
  throw UsageError("unknown action '" + std::string(text) +
                   "' (tap:ID, drop:ID:TYPE, stock, undo, wand, shuffle, time:N, auto, hint)");
}

// Writes the form that ParseAction reads, so card 17 dropped on type 5 becomes "drop:17:5" and
// parses back to the same action. A new kind needs a case in both.
std::string ToString(const Action& action) {
  switch (action.kind) {
    case ActionKind::Tap:
      return "tap:" + std::to_string(action.cardId);
    case ActionKind::Drop:
      return "drop:" + std::to_string(action.cardId) + ":" +
             std::to_string(static_cast<int>(action.target));
    case ActionKind::Stock:
      return "stock";
    case ActionKind::Undo:
      return "undo";
    case ActionKind::Wand:
      return "wand";
    case ActionKind::Shuffle:
      return "shuffle";
    case ActionKind::Time:
      return "time:" + std::to_string(action.seconds);
    case ActionKind::Auto:
      return "auto";
    case ActionKind::Hint:
      return "hint";
  }
  return {};
}

namespace {

// The table's press checks come first; the board's operation then begins and lands at once,
// as a table whose animations took no time would report it.
ActionOutcome Played(GameInProgress& progress, Operation records, bool undo = false) {
  // No records means the board moved nothing, so no operation is begun and the action counts as
  // refused.
  if (records.empty()) return {};
  progress.OperationBegins(records, undo);
  progress.OperationLands(records);
  // The records are moved out only now, because both calls above still need them.
  return ActionOutcome{true, std::move(records)};
}

ActionOutcome Accepted() { return ActionOutcome{true, {}}; }

ActionOutcome Recycle(GameInProgress& progress) {
  KlondikeGame& game = progress.Game();
  // The stock action only recycles: while the stock still holds cards it is refused and
  // game.Recycle is not called.
  return game.stock.Empty() ? Played(progress, game.Recycle()) : ActionOutcome{};
}

// The automatic completion as the play screen runs it: offered only while the deal may
// be finished without decisions; the last collected card wins.
ActionOutcome AutoComplete(GameInProgress& progress) {
  if (!progress.BeginAutoComplete()) return {};
  while (true) {
    const AutoCompleteStep step = progress.PlayAutoCompleteStep();
    // A win is settled before the test for the end, since that test may return at once.
    if (step.kind == AutoCompleteStepKind::Win) progress.SettleWin();
    if (step.Ends()) {
      ActionOutcome outcome = Accepted();
      // Getting stuck still counts as accepted, because the completion did begin; the flag lets
      // the caller report the early stop.
      outcome.stuck = step.kind == AutoCompleteStepKind::Stuck;
      return outcome;
    }
  }
}

ActionOutcome Tap(GameInProgress& progress, int cardId) {
  KlondikeGame& game = progress.Game();
  Card* card = game.GetCard(cardId);
  // The null test must stay first, as the press check dereferences the card.
  if (!card || !game.IsPressable(*card)) return {};
  return Played(progress, game.Tap(*card));
}

ActionOutcome Drop(GameInProgress& progress, int cardId, ParentType target) {
  KlondikeGame& game = progress.Game();
  Card* card = game.GetCard(cardId);
  if (!card || !game.IsDraggable(*card)) return {};
  // The table drops only on foundations and columns; the board itself would lay a card
  // that fits the order rules on the stock or the waste.
  if (!IsFoundationType(target) && !IsTableauType(target)) return {};
  return Played(progress, game.Drop(*card, target));
}

ActionOutcome Hint(GameInProgress& progress) {
  // With no move left the play screen offers the failed-game dialog instead.
  if (!progress.CanHint()) return {};
  // Counted only after the check above, so a refused hint does not add to the count.
  progress.CountHint();
  return Accepted();
}

}  // namespace

// Carries out one action and tells whether it was accepted. State kept in progress carries over
// between calls, so a run of actions should share one GameInProgress.
ActionOutcome ApplyAction(GameInProgress& progress, const Action& action, IRandom& random) {
  KlondikeGame& game = progress.Game();
  switch (action.kind) {
    case ActionKind::Tap:
      return Tap(progress, action.cardId);
    case ActionKind::Drop:
      return Drop(progress, action.cardId, action.target);
    case ActionKind::Stock:
      return Recycle(progress);
    case ActionKind::Undo:
      // The pop has already charged the undo; the scoring then takes the points back.
      return Played(progress, game.Undo(), true);
    case ActionKind::Wand:
      return Played(progress, progress.UseMagicWand());
    case ActionKind::Shuffle:
      // A shuffle is accepted without records, so it does not pass through Played.
      return progress.UseShuffle(random) ? Accepted() : ActionOutcome{};
    case ActionKind::Time:
      // Time advances by one AddTime call per second; "time:0" makes no call and is still
      // accepted.
      for (int s = 0; s < action.seconds; ++s) game.AddTime();
      return Accepted();
    case ActionKind::Auto:
      return AutoComplete(progress);
    case ActionKind::Hint:
      return Hint(progress);
  }
  return {};
}

// For a single action on a bare game: the GameInProgress lives only for this call, so whatever it
// tracks itself is gone afterwards, while changes to the game remain.
ActionOutcome ApplyAction(KlondikeGame& game, const Action& action, IRandom& random) {
  GameInProgress progress(game);
  return ApplyAction(progress, action, random);
}

}  // namespace KlondikeCli
