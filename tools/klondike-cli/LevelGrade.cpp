#include "LevelGrade.h"

#include <set>

#include "HintChoice.h"
#include "Pcg32.h"
#include "SolverSupport.h"

namespace KlondikeCli {

using namespace Dev::Klondike;

namespace {

// The piles card by card: equal texts are equal positions.
std::string PositionText(const KlondikeGame& game) {
  std::string text;
  for (const Pile* pile : game.allList) {
    for (const Card* card : *pile) text += static_cast<char>(card->id + (card->faceUp ? 64 : 0));
    text += '|';
  }
  return text;
}

// What a player does with a hint: the shown operation's main move, by tap or drag.
Action ActionFor(const KlondikeGame& game, const Operation& hint) {
  const CardTransform& main = CardTransform::GetMainTransform(hint);
  Action action;
  if (main.from.type == ParentType::Stock) {
    action.kind = ActionKind::Tap;
    action.cardId = game.StockTop() ? game.StockTop()->id : main.id;
  } else if (main.from.type == ParentType::Waste && main.to.type == ParentType::Stock) {
    action.kind = ActionKind::Stock;
  } else {
    action.kind = ActionKind::Drop;
    action.cardId = main.id;
    action.target = main.to.type;
  }
  return action;
}

// The grade of a deal the hints do not win, by the solver's effort.
int EffortGrade(uint64_t states) {
  if (states < 2'000) return 1;
  if (states < 40'000) return 2;
  return 3;
}

}  // namespace

bool HintFollowingWins(const std::vector<int>& board, int draw) {
  KlondikeGame game;
  game.draw = draw;
  if (!game.NewGame(board)) return false;
  Pcg32 random(1);
  std::set<std::string> seen;
  for (int step = 0; step < 2000; ++step) {
    if (game.IsAllCollectToFoundation()) return true;
    if (game.CouldAutoComplete()) {
      ApplyAction(game, Action{ActionKind::Auto}, random);
      return game.IsAllCollectToFoundation();
    }
    // A player who sees the same table again is going round in circles.
    if (!seen.insert(PositionText(game)).second) return false;
    const std::vector<Operation>& candidates = game.gameTipComputer.ComputeNormalTransform(game);
    const HintChoice choice = HintChoice::Choose(candidates, false);
    if (!choice.shown) return false;
    const Operation hint = candidates[static_cast<std::size_t>(*choice.shown)];
    if (hint.empty()) return false;
    ApplyAction(game, Action{ActionKind::Hint}, random);
    if (!ApplyAction(game, ActionFor(game, hint), random).accepted) return false;
  }
  return false;
}

LevelGrade GradeDeal(const KlondikeSolver& solver, const std::vector<int>& board, int draw) {
  LevelGrade grade;
  const SolvedPosition solved = SolveAndReplay(solver, DealFactory(board, draw));
  grade.states = solved.outcome.states;
  if (solved.outcome.verdict != SolverVerdict::Solvable) return grade;
  grade.solvable = true;
  grade.solution = solved.actions;
  grade.hintWins = HintFollowingWins(board, draw);
  grade.grade = grade.hintWins ? 0 : EffortGrade(grade.states);
  return grade;
}

}  // namespace KlondikeCli
