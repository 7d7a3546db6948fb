// The moves of the solver's compact position: every move a position offers, best first,
// the moves that can be played at once without losing a solution, and a move turned into
// the card-level record a solution is made of and back. Works on SolverState only;
// standard library only, no threads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "KlondikeSolver.h"
#include "SolverState.h"

namespace Dev::Klondike {

class SolverMoves {
 public:
  // Every move of a position fits: 5 per talon card (foundation, and two column tops or
  // an empty column, each with up to two cards to follow), 7 column tops up, 2 runs per
  // column top with up to 4 moves to follow each and 4 kings to an empty column, 2
  // columns for each of 4 foundation tops with up to 2 cards to follow.
  static constexpr int kMaxActions = 5 * SolverState::kTalonCapacity + 7 + 14 * 4 + 4 + 16;
  using List = std::array<SolverAction, kMaxActions>;

  // Fills out with the moves of s and returns how many there are; pairs (with dominance
  // only) pairs a move made only for the one it lets follow with that one.
  static int Generate(const SolverState& s, const SolverContext& context, bool dominance,
                      bool pairs, List& out);
  // Whether the position an action leads to can be keyed from its parent's column codes:
  // not when its second move lays cards on a column its first took cards off.
  static bool KeysNear(const SolverAction& action);
  // Plays an action of Generate, with the move that follows it, if any.
  static void Play(SolverState& s, const SolverAction& action) {
    s.Apply(action);
    if (action.follow != 0) s.Apply(action.Then());
  }
  static void AutoMoves(SolverState& s, const SolverContext& context,
                        std::vector<SolverMove>& path);
  // The same after one action, played on a position that had no such move left: only a
  // card gone up, or the card the action uncovers or lays from the talon, can give one.
  static void AutoMovesAfter(SolverState& s, const SolverAction& action,
                             const SolverContext& context, std::vector<SolverMove>& path);

  // An action as the search stores it, its move and the one that follows it, from the
  // position it is played in.
  static uint16_t StepOf(const SolverState& s, const SolverAction& action);
  // Plays a stored step on s with the safe moves after it (when asked), adding its moves
  // to path; false when the step is not a move of s.
  static bool Replay(SolverState& s, uint16_t step, const SolverContext& context, bool safeMoves,
                     std::vector<SolverMove>& path);

  static SolverMove MoveOf(const SolverState& s, const SolverAction& action);
  static uint16_t Pack(const SolverMove& move);
  static SolverMove Unpack(uint16_t step);
  static bool FindAction(const SolverState& s, const SolverMove& move, SolverAction& action);
};

// Asked for every move the search plays: inline.
inline SolverMove SolverMoves::MoveOf(const SolverState& s, const SolverAction& action) {
  SolverMove move;
  move.cardId = s.CardOf(action);
  move.toFoundation = action.to == SolverAction::kToFoundation;
  if (!move.toFoundation && s.length[action.to] > 0) {
    move.ontoCardId = s.column[action.to][s.length[action.to] - 1];
  }
  return move;
}

// A move as the search stores it: card, the card it goes onto, and above them 1 for the
// foundation or the move that follows (StepOf).
inline uint16_t SolverMoves::Pack(const SolverMove& move) {
  return static_cast<uint16_t>(move.cardId | (move.ontoCardId << 6) |
                               (move.toFoundation ? 1 << 12 : 0));
}

inline SolverMove SolverMoves::Unpack(uint16_t step) {
  return SolverMove{step & 63, (step >> 12) == 1, (step >> 6) & 63};
}

}  // namespace Dev::Klondike
