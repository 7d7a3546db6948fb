/*
 * Updates the persisted counters when a deal starts or ends, with wins and replays both ending in
 * OnGameEnd, where the game's complete flag alone separates a win from a loss.
 */
#include "GameLifeEvent.h"

#include "GameData.h"
#include "KlondikeGame.h"

namespace Dev::Klondike {

GameLifeEvent& GameLifeEvent::Instance() {
  static GameLifeEvent instance;
  return instance;
}

void GameLifeEvent::OnNewGame(KlondikeGame* game, bool replay) {
  GameData& data = GameData::Instance();
  data.SetGameCount(data.GameCount() + 1);
  if (replay) OnGameEnd(game, false);
}

void GameLifeEvent::OnGameWin(KlondikeGame* game) { OnGameEnd(game, false); }

void GameLifeEvent::OnGameEnd(KlondikeGame* game, bool /*replay*/) {
  if (!game) return;
  if (logGameState) logGameState(*game);
  if (addToStatistics) addToStatistics(*game);
  GameData& data = GameData::Instance();
  // Replaying an unfinished deal lands here and resets the streak; the hooks above have already
  // run.
  if (!game->complete) {
    data.SetCurrentWinStreak(0);
    return;
  }
  data.SetWinCount(data.WinCount() + 1);
  data.SetCurrentWinStreak(data.CurrentWinStreak() + 1);
  // Read after the increment, so the first win reports 1.
  if (reportWinCount) reportWinCount(data.WinCount());
}

}  // namespace Dev::Klondike
