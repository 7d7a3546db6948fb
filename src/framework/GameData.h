// The player's persisted values, one property per stored key with its default. Holds no
// values itself: every read and write goes to the stored preferences, and writes of the
// coin, tool and intelligence counts announce themselves on the bus (also when unchanged).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Dev::Klondike {

enum class DifficultyExperimentEnum : int32_t { Unspecific = -2, None = -1, C = 0, D = 1 };

class GameData {
 public:
  static GameData& Instance();

  int CoinCount() const;
  void SetCoinCount(int value);
  int MagicCount() const;
  void SetMagicCount(int value);
  int ShuffleCount() const;
  void SetShuffleCount(int value);
  int HintCount() const;
  void SetHintCount(int value);
  int UndoCount() const;
  void SetUndoCount(int value);
  int Intelligence() const;
  void SetIntelligence(int value);
  bool SoundEffect() const;
  void SetSoundEffect(bool value);
  bool LeftHand() const;
  void SetLeftHand(bool value);
  std::string gameThemeStr() const;
  void SetGameThemeStr(const std::string& value);
  std::string Language() const;
  void SetLanguage(const std::string& value);
  DifficultyExperimentEnum DifficultyExperimentType() const;
  void SetDifficultyExperimentType(DifficultyExperimentEnum value);
  int InterAdShowCount() const;
  void SetInterAdShowCount(int value);
  int RewardedAdShowCount() const;
  void SetRewardedAdShowCount(int value);
  int GameCount() const;
  void SetGameCount(int value);
  int WinCount() const;
  void SetWinCount(int value);
  int CurrentWinStreak() const;
  void SetCurrentWinStreak(int value);
  int LaunchCount() const;
  void SetLaunchCount(int value);
  int InstalledVersionCode() const;
  void SetInstalledVersionCode(int value);

  // Once at start-up: keeps the first installed version code and counts the launch.
  void Launch(int runningVersionCode);
  bool Save();

  // The language a fresh installation starts in (the system language as decided by the
  // localization); empty until the localization sets it.
  std::function<std::string()> defaultLanguage;
};

}  // namespace Dev::Klondike
