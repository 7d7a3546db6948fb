/*
 * Maps each player value to one stored key through PersistenceData, so nothing is cached here and
 * a getter reads the store each time. Setters of the coin, tool and intelligence counts go through
 * SetAndAnnounce, which stores and then dispatches an event; the other setters only store. Launch
 * is built from the same getters and setters. Writing to the durable store is left to the caller
 * through Save, which no setter here calls.
 */
#include "GameData.h"

#include "GameEvents.h"
#include "PersistenceData.h"

namespace Dev::Klondike {

using Zara::Dev::PersistenceData;
namespace Events = Zara::Dev::Framework;

namespace {

// These strings identify the values of existing installations: with a changed key, reads no longer
// find the old value and fall back to the default.
constexpr const char* kCoin = "key_coin_count";
constexpr const char* kMagic = "key_magic_count";
constexpr const char* kShuffle = "key_shuffle_count";
constexpr const char* kHint = "key_hint_count";
constexpr const char* kUndo = "key_undo_count";
constexpr const char* kIntelligence = "key_intelligence";
constexpr const char* kSoundEffect = "key_sound_effect";
constexpr const char* kLeftHand = "key_left_hand";
constexpr const char* kGameTheme = "key_game_theme";
constexpr const char* kLanguage = "key_language";
constexpr const char* kDifficultyExperiment = "difficulty_experiment_type_v1.3.0";
constexpr const char* kInterAdShowCount = "inter_ad_show_count";
constexpr const char* kRewardedAdShowCount = "rewarded_ad_show_count";
constexpr const char* kGameCount = "key_game_count";
constexpr const char* kWinCount = "key_win_count";
constexpr const char* kCurrentWinStreak = "key_current_win_streak";
constexpr const char* kLaunchCount = "key_launch_app_count";
constexpr const char* kInstalledVersionCode = "key_installed_version_code";

// What a player without a stored value has of each of the four tools: magic, shuffle, hint and
// undo.
constexpr int kToolDefault = 10;

// The event type is a template argument because the bus matches listeners by exact type.
template <class Event>
void SetAndAnnounce(const char* key, int value) {
  // The store comes first: the events carry no value, so listeners read the getter and must find
  // the new number there. Dispatch is synchronous, so every listener has run before the setter
  // returns.
  PersistenceData::SetInt(key, value);
  Events::EventBusEx::Instance().Dispatch(Event{});
}

}  // namespace

GameData& GameData::Instance() {
  static GameData instance;
  return instance;
}

int GameData::CoinCount() const { return PersistenceData::GetInt(kCoin, 0); }
// Takes the new total, not a change, and does not clamp it: to add 5 coins a caller passes
// CoinCount() + 5.
void GameData::SetCoinCount(int value) { SetAndAnnounce<Events::CoinCountUpdateEvt>(kCoin, value); }
int GameData::MagicCount() const { return PersistenceData::GetInt(kMagic, kToolDefault); }
void GameData::SetMagicCount(int value) {
  SetAndAnnounce<Events::MagicCountUpdateEvt>(kMagic, value);
}
int GameData::ShuffleCount() const { return PersistenceData::GetInt(kShuffle, kToolDefault); }
void GameData::SetShuffleCount(int value) {
  SetAndAnnounce<Events::ShuffleCountUpdateEvt>(kShuffle, value);
}
int GameData::HintCount() const { return PersistenceData::GetInt(kHint, kToolDefault); }
void GameData::SetHintCount(int value) { SetAndAnnounce<Events::HintCountUpdateEvt>(kHint, value); }
int GameData::UndoCount() const { return PersistenceData::GetInt(kUndo, kToolDefault); }
void GameData::SetUndoCount(int value) { SetAndAnnounce<Events::UndoCountUpdateEvt>(kUndo, value); }
int GameData::Intelligence() const { return PersistenceData::GetInt(kIntelligence, 0); }
void GameData::SetIntelligence(int value) {
  SetAndAnnounce<Events::IntelligenceUpdateEvt>(kIntelligence, value);
}

bool GameData::SoundEffect() const { return PersistenceData::GetBool(kSoundEffect, true); }
// Stores without any event, unlike the counts above; whoever changes the setting has to tell the
// listeners.
void GameData::SetSoundEffect(bool value) { PersistenceData::SetBool(kSoundEffect, value); }
bool GameData::LeftHand() const { return PersistenceData::GetBool(kLeftHand, false); }
void GameData::SetLeftHand(bool value) { PersistenceData::SetBool(kLeftHand, value); }

std::string GameData::gameThemeStr() const {
  return PersistenceData::GetString(kGameTheme, "0,cardback0");
}
void GameData::SetGameThemeStr(const std::string& value) {
  PersistenceData::SetString(kGameTheme, value);
}
std::string GameData::Language() const {
  // The argument is evaluated before the call, so defaultLanguage runs on every read, even when a
  // language is stored. The check avoids calling an empty std::function, which would throw.
  return PersistenceData::GetString(kLanguage, defaultLanguage ? defaultLanguage() : std::string());
}
void GameData::SetLanguage(const std::string& value) {
  PersistenceData::SetString(kLanguage, value);
}

DifficultyExperimentEnum GameData::DifficultyExperimentType() const {
  // The default -2 is Unspecific, which keeps "never assigned" apart from a stored None (-1). The
  // cast does not check the range, so a stored number outside the enum comes through as an unnamed
  // value.
  return static_cast<DifficultyExperimentEnum>(PersistenceData::GetInt(kDifficultyExperiment, -2));
}
void GameData::SetDifficultyExperimentType(DifficultyExperimentEnum value) {
  PersistenceData::SetInt(kDifficultyExperiment, static_cast<int32_t>(value));
}

int GameData::InterAdShowCount() const { return PersistenceData::GetInt(kInterAdShowCount, 0); }
void GameData::SetInterAdShowCount(int value) { PersistenceData::SetInt(kInterAdShowCount, value); }
int GameData::RewardedAdShowCount() const {
  return PersistenceData::GetInt(kRewardedAdShowCount, 0);
}
void GameData::SetRewardedAdShowCount(int value) {
  PersistenceData::SetInt(kRewardedAdShowCount, value);
}
int GameData::GameCount() const { return PersistenceData::GetInt(kGameCount, 0); }
void GameData::SetGameCount(int value) { PersistenceData::SetInt(kGameCount, value); }
int GameData::WinCount() const { return PersistenceData::GetInt(kWinCount, 0); }
void GameData::SetWinCount(int value) { PersistenceData::SetInt(kWinCount, value); }
int GameData::CurrentWinStreak() const { return PersistenceData::GetInt(kCurrentWinStreak, 0); }
void GameData::SetCurrentWinStreak(int value) { PersistenceData::SetInt(kCurrentWinStreak, value); }
int GameData::LaunchCount() const { return PersistenceData::GetInt(kLaunchCount, 0); }
void GameData::SetLaunchCount(int value) { PersistenceData::SetInt(kLaunchCount, value); }
int GameData::InstalledVersionCode() const {
  // The default -1 falls under the "not recorded yet" test in Launch.
  return PersistenceData::GetInt(kInstalledVersionCode, -1);
}
void GameData::SetInstalledVersionCode(int value) {
  PersistenceData::SetInt(kInstalledVersionCode, value);
}

void GameData::Launch(int runningVersionCode) {
  // Zero and negative codes count as not recorded. On a fresh installation Launch(42) stores 42
  // and makes the launch count 1; a later Launch(43) keeps 42 and makes the count 2.
  if (InstalledVersionCode() <= 0) SetInstalledVersionCode(runningVersionCode);
  SetLaunchCount(LaunchCount() + 1);
}

bool GameData::Save() { return PersistenceData::Save(); }

}  // namespace Dev::Klondike
