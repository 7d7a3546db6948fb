// The game's central object for the whole run: brings the game up in a fixed order (player
// data, language, experiment group, levels, services, bundles, theme, board, statistics),
// owns that state for the screens, watches the back key, and saves on pause, after every
// landed operation and on quit. Created in the first scene, kept across scene loads; uses
// the framework, the tour, the themes and the texts. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "AppServices.h"
#include "AssetBundleManager.h"
#include "ExceptionHandler.h"
#include "GameTexts.h"
#include "GameTheme.h"
#include "IndexMoveEncodeDecode.h"
#include "KlondikeGame.h"
#include "KlondikeStatistic.h"
#include "Pcg32.h"
#include "PersistentSingleton.h"
#include "engine/AppPaths.h"

namespace Zara::Dev {
class CallbackTasks;
}

namespace Engine {
class SpriteRegistry;
}

namespace Dev::Klondike {

class CanvasController;

// What the program hands the context before its object is created.
struct GameContextSetup {
  Engine::AppPaths paths;
  int versionCode = 0;
  std::string themeDownloadEndpoint;
  Zara::Dev::BundleFetcher fetcher;
  Engine::SpriteRegistry* sprites = nullptr;  // none: no pictures are taken out of bundles
  std::optional<uint64_t> randomSeed;         // a fixed seed (reproducible runs); else the clock's
  std::optional<std::string> language;        // this run's language, ahead of the player's
  AppServices* services = nullptr;            // none: the do-nothing services
};

class GameContext : public Zara::Dev::Framework::PersistentSingleton<GameContext> {
 public:
  static constexpr const char* saved_game_name = "lastGame.data";
  static constexpr const char* manifest_bundle = "_GameBundles";
  static constexpr int target_frame_rate = 60;
  // In a window, fog, birds, pulses and glows hold still after this long without a touch
  // or a key, so the game left open costs nothing.
  static constexpr float ambient_rest_seconds = 20.0f;
  static constexpr int experiment_min_version_code = 10300;

  static inline GameContextSetup setup;

  // A copy is a second context, which gives way to the first: it starts empty.
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<GameContext>();
  }

  // Set in the scene before the context wakes.
  CanvasController* canvasController = nullptr;
  std::string themeConfigTxt;
  std::string levelInfoTxt;
  std::string levelInfoTxt_experiment;
  std::string languageTxt;  // the two text tables; empty: read from the streaming assets
  std::string themeLocalizationTxt;

  // Made during start-up.
  std::unique_ptr<Zara::Dev::AssetBundleManager> assetBundleManager;
  std::unique_ptr<Zara::Dev::PersistenceDirAssetBundleManager> persistenceDirAssetBundle;
  IndexMoveEncodeDecode boardEncodeDecode;
  GameTexts texts;  // the language tables and the language decider
  Zara::Dev::CallbackTasks* callbackTasks = nullptr;
  GameTheme gameTheme;
  std::unique_ptr<KlondikeGame> klondikeGame;
  std::optional<KlondikeStatistic> klondikeStatistic_draw1;
  std::optional<KlondikeStatistic> klondikeStatistic_draw3;
  std::optional<ExceptionHandler> exceptionHandler;
  Pcg32 random{0};
  bool firstResume = true;
  bool quitRequested = false;  // the program ends after this frame
  int exitCode = 0;            // of the program, once it ends

  void SetupRandom();
  void UpdateLanguage();
  bool SaveGameBoard();
  void SaveState();
  void AddToStatistic(KlondikeGame& game);
  void Quit();
  // On the desktop, ending the program stands for sending it to the background.
  void FakeQuit() { quitRequested = true; }
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  // The back key's rule: close the top dimmed dialog, else ask whether to leave.
  void OnBackKey();
  std::string SavedGamePath() const;
  AppServices& services() const;

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SetupTexts();
  void DecideExperiment();
  void SetupLevels();
  void SetupBundles();
  void SetupTheme();
  void RestoreBoard();
  void RestoreStatistics();
  void SaveAfterLandedOperation();

  std::string savedSignature;  // the board as last written
};

}  // namespace Dev::Klondike
