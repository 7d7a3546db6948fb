// Keeps the player's game counters as deals start and end: games played, wins and the
// win streak. What a finished deal also feeds (statistics, analytics, the win milestone
// reporter) is handed in by the application as hooks.
#pragma once

#include <functional>

namespace Dev::Klondike {

class KlondikeGame;

class GameLifeEvent {
 public:
  static GameLifeEvent& Instance();

  void OnNewGame(KlondikeGame* game, bool replay);
  void OnGameWin(KlondikeGame* game);
  void OnGameEnd(KlondikeGame* game, bool replay);

  std::function<void(KlondikeGame&)> logGameState;     // analytics of the finished deal
  std::function<void(KlondikeGame&)> addToStatistics;  // statistics of its draw mode
  std::function<void(int winCount)> reportWinCount;    // win milestones
};

}  // namespace Dev::Klondike
