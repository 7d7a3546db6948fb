#include "Action.h"

#include "AutoCompleteStep.h"
#include "CliSupport.h"
#include "ScoreStrategy.h"

namespace KlondikeCli {

using namespace Dev::Klondike;

namespace {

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
    action.target = static_cast<ParentType>(ParseNumber(parts[2], "a pile type", 1, 13));
    return action;
  }
  if (verb == "time" && arity == 1) {
    action.kind = ActionKind::Time;
    action.seconds = static_cast<int>(ParseNumber(parts[1], "a number of seconds", 0, 86400));
    return action;
  }
  throw UsageError("unknown action '" + std::string(text) +
                   "' (tap:ID, drop:ID:TYPE, stock, undo, wand, shuffle, time:N, auto, hint)");
}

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

const ScoreStrategy kScoring;

// A win is settled once: the deal is marked complete and the time bonus paid.
void SettleWin(KlondikeGame& game) {
  if (!game.IsAllCollectToFoundation() || game.complete) return;
  game.complete = true;
  kScoring.SettleScore(game);
}

// When the animation of an operation would begin the scoring pushes and scores it.
void BeginAnimation(KlondikeGame& game, const Operation& records, bool undo) {
  kScoring.UpdateNormalScore(game, records, undo);
}

// When it would have finished: the win, then the hint search, then the no-move record.
void CompleteAnimation(KlondikeGame& game, const Operation& records, bool undo) {
  SettleWin(game);
  game.gameTipComputer.OnCardTransformAnimationComplete(records, undo);
  game.RecordNoMoveWasteTop();
}

ActionOutcome Played(KlondikeGame& game, Operation records, bool undo = false) {
  if (records.empty()) return {};
  BeginAnimation(game, records, undo);
  CompleteAnimation(game, records, undo);
  return ActionOutcome{true, std::move(records)};
}

ActionOutcome Accepted(Operation records = {}) { return ActionOutcome{true, std::move(records)}; }

ActionOutcome Recycle(KlondikeGame& game) {
  if (!game.stock.Empty()) return {};
  Operation records = game.Recycle();
  if (records.empty()) return {};
  BeginAnimation(game, records, false);
  kScoring.RecycleWaste(game);
  CompleteAnimation(game, records, false);
  return Accepted(std::move(records));
}

// The automatic completion as the play screen runs it: offered only while the deal may
// be finished without decisions; each collected card scores, the last one wins.
ActionOutcome AutoComplete(KlondikeGame& game) {
  if (game.complete || !game.CouldAutoComplete()) return {};
  // The steps move cards outside any operation, so a stored plan no longer fits.
  game.gameTipComputer.OnNewGame();
  ActionOutcome outcome = Accepted();
  while (true) {
    const AutoCompleteStep step = AutoCompleteStep::Next(game);
    step.Apply(game);
    if (step.kind == AutoCompleteStepKind::Collect) {
      kScoring.UpdateToFoundationScoreNormal(game, *step.card);
    }
    if (step.kind == AutoCompleteStepKind::Win) SettleWin(game);
    outcome.stuck = step.kind == AutoCompleteStepKind::Stuck;
    if (step.Ends()) return outcome;
  }
}

}  // namespace

ActionOutcome ApplyAction(KlondikeGame& game, const Action& action, IRandom& random) {
  switch (action.kind) {
    case ActionKind::Tap: {
      Card* card = game.GetCard(action.cardId);
      if (!card || !game.IsPressable(*card)) return {};
      return Played(game, game.Tap(*card));
    }
    case ActionKind::Drop: {
      Card* card = game.GetCard(action.cardId);
      if (!card || !game.IsDraggable(*card)) return {};
      // The table drops only on foundations and columns; the board itself would lay a
      // card that fits the order rules on the stock or the waste.
      if (!IsFoundationType(action.target) && !IsTableauType(action.target)) return {};
      return Played(game, game.Drop(*card, action.target));
    }
    case ActionKind::Stock:
      return Recycle(game);
    case ActionKind::Undo:
      // The pop has already charged the undo; the scoring then takes the points back.
      return Played(game, game.Undo(), true);
    case ActionKind::Wand: {
      Operation records = game.MagicWand();
      if (!records.empty()) game.useMagicCount += 1;
      return Played(game, std::move(records));
    }
    case ActionKind::Shuffle:
      return game.Shuffle(random) ? Accepted() : ActionOutcome{};
    case ActionKind::Time:
      for (int s = 0; s < action.seconds; ++s) game.AddTime();
      return Accepted();
    case ActionKind::Auto:
      return AutoComplete(game);
    case ActionKind::Hint:
      // With no move left the play screen offers the failed-game dialog instead.
      if (game.IsNoMove()) return {};
      game.hintCount += 1;
      return Accepted();
  }
  return {};
}

}  // namespace KlondikeCli
