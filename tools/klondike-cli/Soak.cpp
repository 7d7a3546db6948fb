#include "Soak.h"

#include <array>
#include <vector>

namespace KlondikeCli {

using namespace Dev::Klondike;

std::optional<std::string> CheckDeck(const KlondikeGame& game) {
  std::array<int, KlondikeGame::kCardCount + 1> seen{};
  int total = 0;
  for (const Pile* pile : game.allList) {
    for (int index = 0; index < pile->Count(); ++index) {
      const Card* card = (*pile)[index];
      if (!card || !Card::IsValidId(card->id)) return "a pile holds a card that is not of the deck";
      if (card->parent != pile) return "card " + card->ToString() + " does not know its pile";
      if (game.GetCard(card->id) != card) return "the id map lost card " + card->ToString();
      if (++seen[static_cast<std::size_t>(card->id)] > 1) return "card " + card->ToString() + " twice";
      ++total;
    }
  }
  if (total != KlondikeGame::kCardCount) return std::to_string(total) + " cards on the table";
  if (game.allCards.size() != KlondikeGame::kCardCount) return "allCards lost cards";
  return std::nullopt;
}

std::string DescribePiles(const KlondikeGame& game) {
  std::string text;
  for (const Pile* pile : game.allList) {
    for (const Card* card : *pile) {
      text += std::to_string(card->id);
      text += card->faceUp ? '+' : '-';
    }
    text += '|';
  }
  return text;
}

namespace {

// Every drop target that the order rules accept, else any pile (to exercise refusals).
Action PickDrop(KlondikeGame& game, Pcg32& random, const std::vector<Card*>& draggable) {
  Action action;
  action.kind = ActionKind::Drop;
  Card* card = draggable[static_cast<std::size_t>(random.Range(0, static_cast<int>(draggable.size())))];
  action.cardId = card->id;
  std::vector<ParentType> fitting;
  for (int type = 1; type <= kPileCount; ++type) {
    const auto target = static_cast<ParentType>(type);
    if (!IsFoundationType(target) && !IsTableauType(target)) continue;
    const Card* top = game.TypeToParent(target)->Top();
    const bool fits = IsFoundationType(target) ? Card::IsFoundationOrder(top, *card)
                                               : Card::IsTableauOrder(top, *card);
    if (fits) fitting.push_back(target);
  }
  if (!fitting.empty() && random.Range(0, 5) != 0) {
    action.target = fitting[static_cast<std::size_t>(random.Range(0, static_cast<int>(fitting.size())))];
  } else {
    action.target = static_cast<ParentType>(random.Range(1, kPileCount + 1));
  }
  return action;
}

std::string RoundTrip(const KlondikeGame& game) {
  const std::string text = game.ToJson().dump();
  KlondikeGame restored;
  restored.RestoreFromText(text);
  if (restored.ToJson().dump() != text) return "save and restore disagree";
  return {};
}

}  // namespace

Action Soak::PickAction(KlondikeGame& game, Pcg32& random) const {
  std::vector<Card*> pressable;
  std::vector<Card*> draggable;
  for (Card* card : game.allCards) {
    if (game.IsPressable(*card)) pressable.push_back(card);
    if (game.IsDraggable(*card)) draggable.push_back(card);
  }
  const int roll = random.Range(0, 100);
  Action action;
  if (roll < 45 && !pressable.empty()) {
    action.kind = ActionKind::Tap;
    action.cardId = pressable[static_cast<std::size_t>(random.Range(0, static_cast<int>(pressable.size())))]->id;
  } else if (roll < 75 && !draggable.empty()) {
    action = PickDrop(game, random, draggable);
  } else if (roll < 85) {
    action.kind = ActionKind::Stock;
  } else if (roll < 96) {
    action.kind = ActionKind::Undo;
  } else if (roll < 98) {
    action.kind = ActionKind::Wand;
  } else {
    action.kind = ActionKind::Shuffle;
  }
  return action;
}

std::optional<std::string> Soak::PlayGame(uint64_t gameSeed, long long& actions) {
  Pcg32 random(gameSeed);
  KlondikeGame game;
  game.draw = random.Range(0, 2) == 0 ? 1 : 3;
  game.RandomGame(random);
  std::vector<std::string> before;  // the position before each operation in the history
  for (int step = 0; step < 250 && !game.IsEmpty(); ++step) {
    const Action action = PickAction(game, random);
    const std::string position = DescribePiles(game);
    const std::size_t history = game.opHistory.size();
    const ActionOutcome outcome = ApplyAction(game, action, random);
    ++actions;
    const std::string where = " after " + ToString(action) + " in game seed " + std::to_string(gameSeed);
    if (auto broken = CheckDeck(game)) return *broken + where;
    if (!outcome.accepted && DescribePiles(game) != position) return "a refused action changed the board" + where;
    if (action.kind == ActionKind::Shuffle && outcome.accepted) before.clear();
    if (outcome.accepted && game.opHistory.size() == history + 1) before.push_back(position);
    if (action.kind == ActionKind::Undo && outcome.accepted) {
      if (before.empty() || DescribePiles(game) != before.back()) return "undo did not restore the position" + where;
      before.pop_back();
    }
    if (before.size() != game.opHistory.size()) return "history and positions out of step" + where;
    if (std::string broken = RoundTrip(game); !broken.empty()) return broken + where;
    bool won = true;
    for (const Pile& pile : game.foundations) won = won && pile.Count() == 13;
    if (won) break;
  }
  return std::nullopt;
}

SoakReport Soak::Run(int games) {
  SoakReport report;
  Pcg32 seeds(seed);
  for (int g = 0; g < games; ++g) {
    const uint64_t gameSeed = seeds.Next();
    ++report.games;
    report.violation = PlayGame(gameSeed, report.actions);
    if (report.violation) break;
  }
  return report;
}

}  // namespace KlondikeCli
