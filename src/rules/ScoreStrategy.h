// Turns what happens on the board into points. The single place where a finished player
// operation is pushed onto the board's history; scores it record by record, takes points
// back on undo, charges for recycling the stock, pays for each card the automatic
// completion collects and settles the time bonus of a won deal. Holds no state of its own;
// the score is the board's, which never goes below 0. Every point value of the game is
// named here.
#pragma once

#include "CardTransform.h"

namespace Dev::Klondike {

class KlondikeGame;

class ScoreStrategy {
 public:
  static constexpr int Score_Table_FaceUp = 5;
  static constexpr int Score_Table_To_Foundation = 10;
  static constexpr int Score_Waste_To_Foundation = 10;
  static constexpr int Score_Waste_To_Table = 5;
  static constexpr int Score_Foundation_To_Table = 15;
  static constexpr int Score_Undo_Deduct = 2;  // taken by the board's pop
  static constexpr int recycle_charge_draw1 = 100;
  static constexpr int recycle_charge_draw3 = 20;
  // In draw 3 the first recycles of the history are free; from this count on they cost.
  static constexpr int first_charged_recycle_draw3 = 3;
  static constexpr int auto_collect_score = 10;
  static constexpr float time_bonus_dividend = 700000.0F;

  void UpdateScore(KlondikeGame& game, const Operation& transforms, bool undo) const {
    UpdateNormalScore(game, transforms, undo);
  }
  // Forward, the operation is pushed first; an undo pushes nothing, its records have
  // already been reversed by the board's undo.
  void UpdateNormalScore(KlondikeGame& game, const Operation& transforms, bool undo) const;
  // A card the automatic completion collected.
  void UpdateToFoundationScore(KlondikeGame& game) const { UpdateToFoundationScoreNormal(game); }
  void UpdateToFoundationScoreNormal(KlondikeGame& game) const;
  // Right after the player recycled the waste; the recycle is already in the history.
  void RecycleWaste(KlondikeGame& game) const;
  // The time bonus, once, when the deal is won.
  void SettleScore(KlondikeGame& game) const;
  static int TimeBonus(float time);

 private:
  void ScoreForward(KlondikeGame& game, const CardTransform& ctf) const;
  void ScoreUndo(KlondikeGame& game, const CardTransform& ctf) const;
};

}  // namespace Dev::Klondike
