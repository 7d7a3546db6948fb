/*
 * Plays random games to look for broken rules and stops at the first one found. Run draws one seed
 * per game from its own generator; PlayGame deals from that seed, then repeats three steps:
 * PickAction chooses, ApplyAction plays, and the checks compare the result with what was recorded
 * before the move. DescribePiles is the shared yardstick: two boards count as the same when their
 * texts match. The deck check has to come first, because the later ones follow the card pointers
 * that it tests.
 */
#include "Soak.h"

#include <algorithm>
#include <array>
#include <vector>

#include "GameTipComputer.h"

namespace KlondikeCli {

using namespace Dev::Klondike;

// With valid ids and no id seen twice, a total of kCardCount proves that the deck is whole. The
// pointer and id tests must come before the id is used as an index into seen, which has one slot
// more than the deck so that an id equal to kCardCount fits.
std::optional<std::string> CheckDeck(const KlondikeGame& game) {
  std::array<int, KlondikeGame::kCardCount + 1> seen{};
  int total = 0;
  for (const Pile* pile : game.allList) {
    for (int index = 0; index < pile->Count(); ++index) {
      const Card* card = (*pile)[index];
      if (!card || !Card::IsValidId(card->id)) return "a pile holds a card that is not of the deck";
      if (card->parent != pile) return "card " + card->ToString() + " does not know its pile";
      if (game.GetCard(card->id) != card) return "the id map lost card " + card->ToString();
      if (++seen[static_cast<std::size_t>(card->id)] > 1)
        return "card " + card->ToString() + " twice";
      ++total;
    }
  }
  if (total != KlondikeGame::kCardCount) return std::to_string(total) + " cards on the table";
  if (game.allCards.size() != KlondikeGame::kCardCount) return "allCards lost cards";
  return std::nullopt;
}

// A pile of card 12 face down, then card 5 face up, gives 12-5+|. The bar closes each pile, empty
// ones too, so a card moved across a pile border changes the text.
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

std::string Describe(const Operation& candidate) {
  std::string text;
  for (const CardTransform& ctf : candidate) {
    text += '[';
    text += ctf.ToFileStr();
    text += ']';
  }
  return text;
}

// The board's own operation for a candidate: the draw, the recycle, or the drop of the
// candidate's main card on its target pile.
Operation PlayCandidate(KlondikeGame& game, const CardTransform& main) {
  if (main.to.type == ParentType::Stock) return game.Recycle();
  if (main.from.type == ParentType::Stock && main.to.type == ParentType::Waste) return game.Draw();
  Card* card = game.GetCard(main.id);
  return card ? game.Drop(*card, main.to.type) : Operation{};
}

bool SameHistory(const std::vector<Operation>& a, const std::vector<Operation>& b) {
  // This form of std::equal takes both ends, so histories of different length compare as
  // different.
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const Operation& x, const Operation& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), CardTransform::Same);
      });
}

}  // namespace

// Plays each candidate on the live game and takes it back before judging how it played, so the
// next one starts from the same piles. The text taken at the start serves two tests: that the
// search moved nothing, and that each ApplyBackward undid its move.
std::optional<std::string> CheckHints(KlondikeGame& game) {
  const std::string piles = DescribePiles(game);
  const std::vector<Operation> history = game.opHistory;
  const int score = game.score;
  const std::vector<Operation> candidates = game.gameTipComputer.ComputeNormalTransform(game);
  if (DescribePiles(game) != piles || !SameHistory(game.opHistory, history) ||
      game.score != score) {
    return "the hint search changed the board";
  }
  for (const Operation& candidate : candidates) {
    if (candidate.empty()) return std::string("an empty hint candidate");
    const CardTransform& main = CardTransform::GetMainTransform(candidate);
    Operation played = PlayCandidate(game, main);
    if (played.empty()) return "the board refused hint candidate " + Describe(candidate);
    // A recycle suggestion names the useful card, not the waste's top that goes first.
    const bool same = main.to.type == ParentType::Stock || GameTipComputer::Same(played, candidate);
    game.ApplyBackward(played);
    if (DescribePiles(game) != piles)
      return "taking back hint candidate " + Describe(candidate) + " failed";
    if (!same) return "hint candidate " + Describe(candidate) + " plays differently";
  }
  return std::nullopt;
}

namespace {

// Every drop target that the order rules accept, else any pile (to exercise refusals).
Action PickDrop(KlondikeGame& game, Pcg32& random, const std::vector<Card*>& draggable) {
  Action action;
  action.kind = ActionKind::Drop;
  // draggable must not be empty; PickAction tests that before the call.
  Card* card =
      draggable[static_cast<std::size_t>(random.Range(0, static_cast<int>(draggable.size())))];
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
  // Range leaves out its upper bound, so 0 comes up once in five: a fitting pile is taken four
  // times in five when there is one.
  if (!fitting.empty() && random.Range(0, 5) != 0) {
    action.target =
        fitting[static_cast<std::size_t>(random.Range(0, static_cast<int>(fitting.size())))];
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
  // One roll from 0 to 99 sets the shares: 45 tap, 30 drop, 10 stock, 9 undo and 2 each for hint,
  // wand and shuffle. Without a suitable card the roll falls through to a later branch: a 20 with
  // nothing pressable becomes a drop, and with nothing draggable either it becomes a stock action.
  const int roll = random.Range(0, 100);
  Action action;
  // The button is there only while the deal may be finished without decisions.
  if (game.CouldAutoComplete() && !game.complete && roll % 4 == 0) {
    action.kind = ActionKind::Auto;
    return action;
  }
  if (roll < 45 && !pressable.empty()) {
    action.kind = ActionKind::Tap;
    action.cardId =
        pressable[static_cast<std::size_t>(random.Range(0, static_cast<int>(pressable.size())))]
            ->id;
  } else if (roll < 75 && !draggable.empty()) {
    action = PickDrop(game, random, draggable);
  } else if (roll < 85) {
    action.kind = ActionKind::Stock;
  } else if (roll < 94) {
    action.kind = ActionKind::Undo;
  } else if (roll < 96) {
    action.kind = ActionKind::Hint;
  } else if (roll < 98) {
    action.kind = ActionKind::Wand;
  } else {
    action.kind = ActionKind::Shuffle;
  }
  return action;
}

// One generator, started from gameSeed, feeds the draw mode, the board, the choice of actions and
// ApplyAction, so the seed alone replays the game. Adding or moving a random call changes the game
// that a seed gives.
std::optional<std::string> Soak::PlayGame(uint64_t gameSeed, long long& actions) {
  Pcg32 random(gameSeed);
  KlondikeGame game;
  GameInProgress progress(game);
  const DrawMode mode = random.Range(0, 2) == 0 ? DrawMode::One : DrawMode::Three;
  progress.NewDeal(KlondikeGame::RandomBoard(random), mode);
  std::vector<std::string> before;  // the position before each operation in the history
  for (int step = 0; step < 250 && !game.IsEmpty(); ++step) {
    const Action action = PickAction(game, random);
    const std::string position = DescribePiles(game);
    const std::size_t history = game.opHistory.size();
    const ActionOutcome outcome = ApplyAction(progress, action, random);
    ++actions;
    const std::string where =
        " after " + ToString(action) + " in game seed " + std::to_string(gameSeed);
    if (auto broken = CheckDeck(game)) return *broken + where;
    if (game.score < 0) return "the score went below 0" + where;
    if (auto broken = CheckHints(game)) return *broken + where;
    if (action.kind == ActionKind::Auto && outcome.accepted && !game.IsAllCollectToFoundation()) {
      return "the automatic completion did not win the deal" + where;
    }
    if (!outcome.accepted && DescribePiles(game) != position)
      return "a refused action changed the board" + where;
    // Positions from before a shuffle are dropped, so the size check below expects the game's
    // history to start over as well.
    if (action.kind == ActionKind::Shuffle && outcome.accepted) before.clear();
    // Keeps before level with the game's history: a move that takes opHistory from 3 to 4 stores
    // the position it started from, so before has 4 entries too. The undo branch compares the
    // board with the last entry and drops it. An accepted action that adds no history stores
    // nothing.
    if (outcome.accepted && game.opHistory.size() == history + 1) before.push_back(position);
    if (action.kind == ActionKind::Undo && outcome.accepted) {
      if (before.empty() || DescribePiles(game) != before.back())
        return "undo did not restore the position" + where;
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
  // A separate generator hands out the game seeds, so the first 10 games are the same whether 10
  // or 1000 are asked for.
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
