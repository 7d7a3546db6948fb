// The one place that reports what the player does to the analytics service: each
// operation builds its event's parameters "para_1", "para_2", … in their fixed order, adds
// the experiment parameter last for the groups C and D, and hands the event to the sink.
// Holds no state of its own: reads the player data and the facts at each call. Never fails
// towards its callers (no sink: nothing sent). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "GameData.h"
#include "GameFacts.h"
#include "IAnalyticsSink.h"
#include "InterAdType.h"
#include "RewardVideoType.h"

namespace Dev::Klondike {

class KlondikeGame;
class Sight;

class GameStatistic {
 public:
  // Plugged in by the application.
  static inline Zara::Dev::IAnalyticsSink* sink = nullptr;
  static inline GameFacts facts;

  static void LogGameFinish(const KlondikeGame& game);
  static void LogInterShow(InterAdType type);
  static void LogInterClick(InterAdType type);
  static void LogRewardVideoPlay(RewardVideoType type);
  static void LogRewardVideoComplete(RewardVideoType type);
  static void LogRewardVideoClick(RewardVideoType type);
  static void LogWinPageCoinBtnShow();
  static void LogWinPageCoinBtnClick();
  // The shortage is an insufficient-coin type value (1 magic … 4 undo).
  static void LogInsufficientCoinDialogShow(int32_t type);
  static void LogInsufficientCoinDialogClick(int32_t type);
  static void LogUseMagic();
  static void LogUseShuffle();
  static void LogUseHint();
  static void LogUseUndo();
  static void LogLaunch(int hour);
  static void LogOpenFromNotification(int hour, int type);
  static void LogDifficultyExperiment(DifficultyExperimentEnum group);
  static void LogVictoryDialogContinueBtnClick(const Level* level);
  static void LogVictoryDialogRewardBtnClick(const Level* level);
  static void LogStartGame(const Level* level);
  static void LogSaveSceneShow(const Sight* sight);
  static void LogSaveSceneClick(const Sight* sight);
  static void LogSetWallpaperShow(const Sight* sight);
  static void LogSetWallpaperClick(const Sight* sight);
  static void LogPassLevel(const Level* level, int interShowCount, int rewardedShowCount);
  static void FirstPurchaseAttribution(bool isOfferWallUser);
  static void OfferwallAttributionChanged(bool isOfferWallUser);
  static void AttributionPlatform(const std::string& platform);

  // Sends the event with the parameters in their order; by name alone when there are none.
  static void LogEvent(const std::string& name, const Zara::Dev::EventParams& dic);

  // The value texts the events share.
  static std::string LevelStr(const Level* level);
  static std::string BoolStr(bool value) { return value ? "1" : "0"; }
  static std::string DifficultyExperimentStr(int32_t value);
  static std::string InterStr(InterAdType type);
  static std::string RewardVideoStr(RewardVideoType type);
  static std::string InsufficientCoinStr(int32_t type);
  static std::string SightStr(const Sight* sight);
};

}  // namespace Dev::Klondike
