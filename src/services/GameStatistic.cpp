/*
 * Turns game moments into named analytics events with numbered text parameters. A Log method
 * chains values onto a Params object, Send passes its list to LogEvent, and LogEvent forwards it
 * to the sink if one is set. A value is identified by its position alone, so the order of the Add
 * calls must stay as it is. Some events read the current level from the shared facts when they are
 * sent, others take the level or sight from the caller. The Str helpers turn enums, ids and null
 * pointers into the texts sent.
 */
#include "GameStatistic.h"

#include "KlondikeGame.h"
#include "Sight.h"

namespace Dev::Klondike {

namespace {

// Numbers the parameters in the order they are added.
class Params {
 public:
  Params& Add(std::string value) {
    // The size is read before the entry is added, so the first value becomes "para_1" and the
    // second "para_2"; an empty text takes up a number too.
    list.emplace_back("para_" + std::to_string(list.size() + 1), std::move(value));
    return *this;
  }
  Params& Add(int value) { return Add(std::to_string(value)); }
  // The player's experiment group, only for the groups that have a name.
  Params& AddExperiment(const std::string& prefix) {
    const auto group = static_cast<int32_t>(GameData::Instance().DifficultyExperimentType());
    // Other groups add nothing, so the event is then one parameter shorter. Callers chain this
    // last so that no later number shifts. Group 0 with the prefix "inter_difficulty_" gives
    // "inter_difficulty_C".
    if (group == 0 || group == 1) Add(prefix + GameStatistic::DifficultyExperimentStr(group));
    return *this;
  }
  Zara::Dev::EventParams list;
};

std::string CurrentLevelStr() {
  return GameStatistic::LevelStr(GameStatistic::facts.CurrentLevel());
}

void Send(const std::string& name, const Params& params) {
  GameStatistic::LogEvent(name, params.list);
}

// Puts the tool first and the current level second for the four tool events.
void LogToolUsed(const char* tool) { Send("tool_used", Params().Add(tool).Add(CurrentLevelStr())); }

}  // namespace

void GameStatistic::LogEvent(const std::string& name, const Zara::Dev::EventParams& dic) {
  if (sink) sink->LogEvent(name, dic);
}

void GameStatistic::LogGameFinish(const KlondikeGame& game) {
  const GameData& data = GameData::Instance();
  Params params;
  // Eight values go out in every case, para_1 to para_8; the experiment, if there is one, becomes
  // para_9.
  params.Add(BoolStr(game.complete)).Add(LevelStr(game.level)).Add(game.useMagicCount);
  params.Add(game.shuffleCount).Add(game.undoCount).Add(game.hintCount);
  params.Add(BoolStr(data.SoundEffect())).Add(BoolStr(data.LeftHand()));
  Send("game_state_1", params.AddExperiment("game_difficulty_"));
}

void GameStatistic::LogInterShow(InterAdType type) {
  // With group 1 this sends type, level and "inter_difficulty_D" as para_1 to para_3; the click
  // event below stops at the level.
  Send("inter_play",
       Params().Add(InterStr(type)).Add(CurrentLevelStr()).AddExperiment("inter_difficulty_"));
}

void GameStatistic::LogInterClick(InterAdType type) {
  Send("inter_click", Params().Add(InterStr(type)).Add(CurrentLevelStr()));
}

void GameStatistic::LogRewardVideoPlay(RewardVideoType type) {
  Send("reward_play", Params()
                          .Add(RewardVideoStr(type))
                          .Add(CurrentLevelStr())
                          .AddExperiment("reward_difficulty_"));
}

void GameStatistic::LogRewardVideoComplete(RewardVideoType type) {
  Send("reward_complete", Params().Add(RewardVideoStr(type)).Add(CurrentLevelStr()));
}

void GameStatistic::LogRewardVideoClick(RewardVideoType type) {
  Send("reward_click", Params().Add(RewardVideoStr(type)).Add(CurrentLevelStr()));
}

void GameStatistic::LogWinPageCoinBtnShow() {
  Send("win_page_coin_btn_show", Params().Add(CurrentLevelStr()));
}

void GameStatistic::LogWinPageCoinBtnClick() {
  Send("win_page_coin_btn_click", Params().Add(CurrentLevelStr()));
}

void GameStatistic::LogInsufficientCoinDialogShow(int32_t type) {
  Send("insufficient_coin_dlg_show", Params().Add(InsufficientCoinStr(type)));
}

void GameStatistic::LogInsufficientCoinDialogClick(int32_t type) {
  Send("insufficient_coin_dlg_click", Params().Add(InsufficientCoinStr(type)));
}

void GameStatistic::LogUseMagic() { LogToolUsed("magic"); }
void GameStatistic::LogUseShuffle() { LogToolUsed("shuffle"); }
void GameStatistic::LogUseHint() { LogToolUsed("hint"); }
void GameStatistic::LogUseUndo() { LogToolUsed("undo"); }

void GameStatistic::LogLaunch(int hour) { Send("App_Launch", Params().Add(hour)); }

void GameStatistic::LogOpenFromNotification(int hour, int type) {
  Send("Open_from_notification", Params().Add(hour).Add(type));
}

void GameStatistic::LogDifficultyExperiment(DifficultyExperimentEnum group) {
  // Unlike AddExperiment this reports any group, one without a name as "user_difficulty_Unknown".
  const std::string text = DifficultyExperimentStr(static_cast<int32_t>(group));
  Send("experiment", Params().Add("user_difficulty_" + text));
}

void GameStatistic::LogVictoryDialogContinueBtnClick(const Level* level) {
  // The level comes from the caller, not from the facts, so the report doesn't depend on which
  // level the facts give as current at that moment.
  Send("next_level_click", Params().Add(LevelStr(level)));
}

void GameStatistic::LogVictoryDialogRewardBtnClick(const Level* level) {
  Send("double_btn_click", Params().Add(LevelStr(level)));
}

void GameStatistic::LogStartGame(const Level* level) {
  Send("start_game", Params().Add(LevelStr(level)));
}

void GameStatistic::LogSaveSceneShow(const Sight* sight) {
  Send("save_scene_show", Params().Add(SightStr(sight)));
}

void GameStatistic::LogSaveSceneClick(const Sight* sight) {
  Send("save_scene_click", Params().Add(SightStr(sight)));
}

void GameStatistic::LogSetWallpaperShow(const Sight* sight) {
  Send("set_wallpaper_show", Params().Add(SightStr(sight)));
}

void GameStatistic::LogSetWallpaperClick(const Sight* sight) {
  Send("set_wallpaper_click", Params().Add(SightStr(sight)));
}

void GameStatistic::LogPassLevel(const Level* level, int interShowCount, int rewardedShowCount) {
  Send("pass_level", Params().Add(LevelStr(level)).Add(interShowCount).Add(rewardedShowCount));
}

void GameStatistic::FirstPurchaseAttribution(bool isOfferWallUser) {
  Send("offerwall_attribution", Params().Add(isOfferWallUser ? "yes" : "no"));
}

void GameStatistic::OfferwallAttributionChanged(bool isOfferWallUser) {
  // Only the new value is known here and the old one is taken to be its opposite, so call this on
  // a real change only.
  Send("offerwall_attribution_changed", Params().Add(isOfferWallUser ? "no2yes" : "yes2no"));
}

void GameStatistic::AttributionPlatform(const std::string& platform) {
  Send("attribution_platform", Params().Add(platform));
}

std::string GameStatistic::LevelStr(const Level* level) {
  // The reported number is one above the id: id 0 is sent as "1", id 41 as "42".
  return level ? std::to_string(level->id + 1) : "unknown";
}

std::string GameStatistic::DifficultyExperimentStr(int32_t value) {
  if (value == 0) return "C";
  if (value == 1) return "D";
  return "Unknown";
}

std::string GameStatistic::InterStr(InterAdType type) {
  switch (type) {
    case InterAdType::_1_3s_after_win_page:
      return "1.3s_after_win_page";
    case InterAdType::win_to_game:
      return "win_to_game";
    case InterAdType::restart_game:
      return "restart_game";
    default:
      // The value none lands here; its empty text is still sent, which keeps the level at para_2.
      return "";
  }
}

std::string GameStatistic::RewardVideoStr(RewardVideoType type) {
  switch (type) {
    case RewardVideoType::win_page:
      return "win_page";
    case RewardVideoType::insufficient_coin_magic:
      return "insufficient_coin_magic";
    case RewardVideoType::insufficient_coin_shuffle:
      return "insufficient_coin_shuffle";
    case RewardVideoType::insufficient_coin_hint:
      return "insufficient_coin_hint";
    case RewardVideoType::insufficient_coin_undo:
      return "insufficient_coin_undo";
    default:
      return "";
  }
}

std::string GameStatistic::InsufficientCoinStr(int32_t type) {
  // These numbers are one below those of RewardVideoType for the same tool: magic is 1 here and 2
  // there, so a value of one must not be passed as the other.
  switch (type) {
    case 1:
      return "insufficient_coin_magic";
    case 2:
      return "insufficient_coin_shuffle";
    case 3:
      return "insufficient_coin_hint";
    case 4:
      return "insufficient_coin_undo";
    default:
      return "";
  }
}

std::string GameStatistic::SightStr(const Sight* sight) {
  // One above idInAll, so 0 is sent as "1".
  return sight ? std::to_string(sight->idInAll + 1) : "unknown";
}

}  // namespace Dev::Klondike
