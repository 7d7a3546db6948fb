// The hint search of a board: the operations worth suggesting, built as records without
// changing the board, and, when no ordinary move is left, a short plan that brings cards
// back from the foundations to open a way for a stuck tableau card. One per board; it
// works through the board's own queries and record builders. Main thread only: the plan
// search moves cards for the length of the call and puts them back before it returns.
#pragma once

#include <optional>
#include <vector>

#include "CardTransform.h"

namespace Dev::Klondike {

class Card;
class KlondikeGame;
class Pile;

class GameTipComputer {
 public:
  // Records of a plan step carry this weight so that the ranking puts them first.
  static constexpr int plan_step_weight = 100;

  // The result of the latest search; the same list object every time.
  std::vector<Operation> cacheTipCardTransforms;
  // The stored plan: one-record operations in the order they are to be played.
  std::vector<Operation> tempCtfsList;

  const std::vector<Operation>& ComputeTipTransform(KlondikeGame& board) {
    return ComputeNormalTransform(board);
  }
  // The board is the same afterwards; the plan may be replaced.
  const std::vector<Operation>& ComputeNormalTransform(KlondikeGame& board);

  void OnNewGame() { tempCtfsList.clear(); }
  // The plan's next step advances the plan; any other finished operation, an undo
  // included, drops it.
  void OnCardTransformAnimationComplete(const Operation& transforms);

  // Both operations have the same main record.
  static bool Same(const Operation& ctfs1, const Operation& ctfs2);
  // Some king still has no column of its own, so emptying a column can help.
  static bool HasK(const KlondikeGame& board);
  // Cards from this one to its foundation's top, itself included; 100 off the foundations.
  static int ComputeDepth(const Card& card);
  // The tableau whose top could take the card once the ranks in between lie on it.
  static Pile* FindReceiveTableau(KlondikeGame& board, const Card& targetCard);
  // The plan search; the first step of the plan found, or none.
  std::optional<Operation> ComputeFoundationToTableau(KlondikeGame& board, Card& targetCard);
  // Plays an operation backwards as the undo does, on copies of its records.
  static void Undo(KlondikeGame& board, const Operation& transforms);

 private:
  void AddDraw(KlondikeGame& board);
  void AddWasteTop(KlondikeGame& board);
  void AddRecycle(KlondikeGame& board);
  void AddTableauToFoundation(KlondikeGame& board);
  void AddTableauToTableau(KlondikeGame& board);
  void AddPlanStep();
  void AddFoundationToTableauPlan(KlondikeGame& board);
  void UndoPlan(KlondikeGame& board) const;
};

}  // namespace Dev::Klondike
