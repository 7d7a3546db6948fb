#include "ScoreStrategy.h"

#include <cmath>

#include "KlondikeGame.h"

namespace Dev::Klondike {

void ScoreStrategy::UpdateNormalScore(KlondikeGame& game, const Operation& transforms,
                                      bool undo) const {
  if (!undo) game.PushCardTransforms(transforms);
  for (const CardTransform& ctf : transforms) {
    if (undo) {
      ScoreUndo(game, ctf);
    } else {
      ScoreForward(game, ctf);
    }
  }
}

// One record can match several rules: a wand taking a face-down tableau card turns it
// up and sends it to its foundation in the same record.
void ScoreStrategy::ScoreForward(KlondikeGame& game, const CardTransform& ctf) const {
  const ParentType from = ctf.from.type;
  const ParentType to = ctf.to.type;
  if (IsTableauType(from) && ctf.NeedFlip() && ctf.to.faceUp) {
    game.UpdateScore(Score_Table_FaceUp);
  }
  if (IsTableauType(from) && IsFoundationType(to)) {
    game.UpdateScore(Score_Table_To_Foundation);
  }
  if (from == ParentType::Waste && IsFoundationType(to)) {
    game.UpdateScore(Score_Waste_To_Foundation);
  }
  if (from == ParentType::Waste && IsTableauType(to)) {
    game.UpdateScore(Score_Waste_To_Table);
  }
  if (IsFoundationType(from) && IsTableauType(to)) {
    game.UpdateScore(-Score_Foundation_To_Table);
  }
  if (IsTableauType(to) && !ctf.to.faceUp && ctf.NeedFlip()) {
    game.UpdateScore(-Score_Table_FaceUp);
  }
}

// The records are reversed: from is where the card was after the undone operation.
// Taking a card back from a foundation returns 10 of the 15 it cost to take it down.
void ScoreStrategy::ScoreUndo(KlondikeGame& game, const CardTransform& ctf) const {
  const ParentType from = ctf.from.type;
  const ParentType to = ctf.to.type;
  if (ctf.NeedFlip() && ctf.from.faceUp && IsTableauType(from)) {
    game.UpdateScore(-Score_Table_FaceUp);
  }
  if (IsFoundationType(from) && IsTableauType(to)) {
    game.UpdateScore(-Score_Table_To_Foundation);
  }
  if (IsFoundationType(from) && to == ParentType::Waste) {
    game.UpdateScore(-Score_Waste_To_Foundation);
  }
  if (IsTableauType(from) && to == ParentType::Waste) {
    game.UpdateScore(-Score_Waste_To_Table);
  }
  if (IsTableauType(from) && IsFoundationType(to)) {
    game.UpdateScore(Score_Table_To_Foundation);
  }
}

void ScoreStrategy::UpdateToFoundationScoreNormal(KlondikeGame& game) const {
  game.UpdateScore(auto_collect_score);
}

void ScoreStrategy::RecycleWaste(KlondikeGame& game) const {
  if (game.draw == 1) {
    game.UpdateScore(-recycle_charge_draw1);
  } else if (game.draw == 3 && game.StockRecycleCount() >= first_charged_recycle_draw3) {
    game.UpdateScore(-recycle_charge_draw3);
  }
}

// The clock adds its first second as soon as it starts, so a won deal has at least one
// second; a shorter time (a deal won by a tool, a damaged value) counts as one second
// rather than dividing by zero.
int ScoreStrategy::TimeBonus(float time) {
  const float seconds = std::isnan(time) || time < 1.0F ? 1.0F : time;
  return static_cast<int>(time_bonus_dividend / seconds);
}

void ScoreStrategy::SettleScore(KlondikeGame& game) const {
  game.UpdateScore(TimeBonus(game.time));
}

}  // namespace Dev::Klondike
