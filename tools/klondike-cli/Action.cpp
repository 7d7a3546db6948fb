#include "Action.h"

#include "CliSupport.h"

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
                   "' (tap:ID, drop:ID:TYPE, stock, undo, wand, shuffle, time:N)");
}

std::string ToString(const Action& action) {
  switch (action.kind) {
    case ActionKind::Tap: return "tap:" + std::to_string(action.cardId);
    case ActionKind::Drop:
      return "drop:" + std::to_string(action.cardId) + ":" +
             std::to_string(static_cast<int>(action.target));
    case ActionKind::Stock: return "stock";
    case ActionKind::Undo: return "undo";
    case ActionKind::Wand: return "wand";
    case ActionKind::Shuffle: return "shuffle";
    case ActionKind::Time: return "time:" + std::to_string(action.seconds);
  }
  return {};
}

namespace {

ActionOutcome Pushed(KlondikeGame& game, Operation records) {
  ActionOutcome outcome;
  outcome.accepted = !records.empty();
  if (outcome.accepted) {
    outcome.records = records;
    game.PushCardTransforms(std::move(records));
  }
  return outcome;
}

ActionOutcome Accepted(Operation records = {}) { return ActionOutcome{true, std::move(records)}; }

}  // namespace

ActionOutcome ApplyAction(KlondikeGame& game, const Action& action, IRandom& random) {
  switch (action.kind) {
    case ActionKind::Tap: {
      Card* card = game.GetCard(action.cardId);
      if (!card || !game.IsPressable(*card)) return {};
      return Pushed(game, game.Tap(*card));
    }
    case ActionKind::Drop: {
      Card* card = game.GetCard(action.cardId);
      if (!card || !game.IsDraggable(*card)) return {};
      return Pushed(game, game.Drop(*card, action.target));
    }
    case ActionKind::Stock:
      if (!game.stock.Empty()) return {};
      return Pushed(game, game.Recycle());
    case ActionKind::Undo: {
      Operation records = game.Undo();
      if (records.empty()) return {};
      return Accepted(std::move(records));
    }
    case ActionKind::Wand: {
      ActionOutcome outcome = Pushed(game, game.MagicWand());
      if (outcome.accepted) game.useMagicCount += 1;
      return outcome;
    }
    case ActionKind::Shuffle:
      return game.Shuffle(random) ? Accepted() : ActionOutcome{};
    case ActionKind::Time:
      for (int s = 0; s < action.seconds; ++s) game.AddTime();
      return Accepted();
  }
  return {};
}

}  // namespace KlondikeCli
