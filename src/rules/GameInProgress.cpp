/*
 * Wraps the board's operations in the bookkeeping of a game: scoring, settling the win, counting
 * tools and dropping the hint plan when it no longer fits. An applied operation goes first through
 * OperationBegins, which scores it, and then through OperationLands, which settles a win before
 * the hint search hears of the move. The shared state lives in the board; its complete flag keeps
 * a win from being settled twice and bars automatic completion.
 */
#include "GameInProgress.h"

#include "KlondikeGame.h"

namespace Dev::Klondike {

bool GameInProgress::NewRandomDeal(IRandom& random) {
  const DrawMode mode = ToDrawMode(game->draw).value_or(DrawMode::None);
  return NewDeal(KlondikeGame::RandomBoard(random), mode == DrawMode::None ? DrawMode::One : mode);
}

bool GameInProgress::NewDeal(const std::vector<int>& board, DrawMode mode) {
  // Checked before anything is written, so a refused board leaves the draw mode, the cards and the
  // hint plan as they were.
  if (!KlondikeGame::IsValidBoard(board)) return false;
  game->draw = StoredDraw(mode);
  game->NewGame(board);
  game->gameTipComputer.OnNewGame();
  return true;
}

bool GameInProgress::Replay() {
  if (!game->ReplayGame()) return false;
  game->gameTipComputer.OnNewGame();
  return true;
}

void GameInProgress::OperationBegins(const Operation& records, bool undo) {
  if (records.empty()) return;
  scoring.UpdateNormalScore(*game, records, undo);
  // The charge counts the recycles in the history, this one included.
  const bool recycle = CardTransform::GetMainTransform(records).GetTransformType() ==
                       CardTransformType::waste_to_stock;
  if (recycle && !undo) scoring.RecycleWaste(*game);
}

bool GameInProgress::OperationLands(const Operation& records) {
  const bool won = SettleWin();
  game->gameTipComputer.OnCardTransformAnimationComplete(records);
  game->RecordNoMoveWasteTop();
  return won;
}

bool GameInProgress::SettleWin() {
  // Landings after the winning one stop here, so they return false and add no second bonus.
  if (game->complete || !game->IsAllCollectToFoundation()) return false;
  game->complete = true;
  scoring.SettleScore(*game);
  return true;
}

Operation GameInProgress::UseMagicWand() {
  Operation records = game->MagicWand();
  if (!records.empty()) game->useMagicCount = SaturatingAdd(game->useMagicCount, 1);
  return records;
}

bool GameInProgress::UseShuffle(IRandom& random) { return game->Shuffle(random); }

bool GameInProgress::CanHint() { return !game->IsNoMove(); }

void GameInProgress::CountHint() { game->hintCount = SaturatingAdd(game->hintCount, 1); }

bool GameInProgress::BeginAutoComplete() {
  if (game->complete || !game->CouldAutoComplete()) return false;
  game->opHistoryCountBeforeAutoComplete = static_cast<int>(game->opHistory.size());
  // The steps move cards outside any operation, so a stored plan no longer fits.
  game->gameTipComputer.OnNewGame();
  return true;
}

AutoCompleteStep GameInProgress::PlayAutoCompleteStep() {
  const AutoCompleteStep step = AutoCompleteStep::Next(*game);
  step.Apply(*game);
  // Scored after the step is applied, and only for a Collect; other kinds leave the score alone.
  if (step.kind == AutoCompleteStepKind::Collect) scoring.UpdateToFoundationScore(*game);
  return step;
}

}  // namespace Dev::Klondike
