/*
 * Sets up the parts of the game that last for the whole run, in one fixed sequence at awake, and
 * keeps the player's progress on disk. The sequence leads from random numbers, texts and stored
 * settings through levels, bundles and theme to the restored board. Afterwards the board is
 * written whenever its signature differs from the last saved one and the table is idle, while
 * settings, statistics and rating are saved together at pause, quit and destroy. Pointers and
 * callbacks lent to dialogs and other shared objects are withdrawn at destroy, since they lead
 * back into this object.
 */
#include "GameContext.h"

#include <chrono>
#include <filesystem>
#include <numeric>

#include <nlohmann/json.hpp>

#include "AskExitDialog.h"
#include "AtomicFile.h"
#include "BaseDialog.h"
#include "BoundedJson.h"
#include "CallbackTasks.h"
#include "CanvasController.h"
#include "DateTime.h"
#include "GameData.h"
#include "GameDialogManager.h"
#include "GameGuidanceStrategy.h"
#include "GameLifeEvent.h"
#include "JsonRange.h"
#include "LanguageDialog.h"
#include "LevelManager.h"
#include "SaveFailureNotice.h"
#include "SightDetailsDialog.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/StartTrace.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

// A saved game that exists but yields no deal, unless it is a placeholder saved as such.
bool IsDamagedSave(const std::string& path) {
  // The error_code overloads keep a file system failure from throwing. A file whose size cannot be
  // read does not count as empty, so it goes on to the read below, and a failed read means
  // damaged.
  std::error_code error;
  if (!std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0)
    return false;
  const auto text = ReadWholeFile(path);
  if (!text) return true;
  std::string problem;
  const auto json = Zara::Dev::IO::ParseJson(*text, problem);
  if (!json || !json->is_object() || !json->contains("draw")) return true;
  return Zara::Dev::IO::IntegerIn((*json)["draw"], -1, -1) != -1;
}

// What decides whether the board must be written again: everything an operation changes,
// not the clock.
std::string BoardSignature(const KlondikeGame& game) {
  // Multiplying before each addition makes the order of cards count: ids 1, 2 give 1 * 131 + 2 =
  // 133, while 2, 1 give 263. The unsigned type lets long boards wrap around without harm.
  const std::size_t deal =
      std::accumulate(game.gameBoard.begin(), game.gameBoard.end(), std::size_t{0},
                      [](std::size_t hash, int id) { return hash * 131 + std::size_t(id); });
  std::string signature;
  for (const long value :
       {long(deal), long(game.opHistory.size()), long(game.transformCount), long(game.undoCount),
        long(game.useMagicCount), long(game.shuffleCount), long(game.hintCount),
        long(game.complete), long(game.draw), long(game.levelId), long(game.score)}) {
    // The comma keeps neighbouring numbers apart; without it 1 and 12 would read the same as 11
    // and 2.
    signature += std::to_string(value) + ",";
  }
  return signature;
}

}  // namespace

// Callers need no null test: a run set up without services gets one shared default object instead.
AppServices& GameContext::services() const {
  static AppServices none;
  return setup.services ? *setup.services : none;
}

std::string GameContext::SavedGamePath() const {
  return (setup.paths.dataDir / saved_game_name).string();
}

// The order matters. Random numbers must be seeded before the experiment and the board draw from
// them, stored settings must be launched before the experiment and theme read them, and the levels
// must stand before the theme and board look them up.
void GameContext::OnSingletonAwake() {
  exceptionHandler.emplace(setup.paths.dataDir);
  // Step 1, the frame rate, is the main loop's: it paces frames at target_frame_rate.
  services().SetupAds(*this);    // step 2
  SetupRandom();                 // step 3
  boardEncodeDecode.SetIndexes(  // step 4
      {IndexMoveEncodeDecode::indexSwapper_1.begin(), IndexMoveEncodeDecode::indexSwapper_1.end()},
      {IndexMoveEncodeDecode::indexSwapper_2.begin(), IndexMoveEncodeDecode::indexSwapper_2.end()});
  callbackTasks = gameObject()->GetComponent<Zara::Dev::CallbackTasks>();  // step 5
  GameBehaviour::mainLoopTasks = callbackTasks;
  SetupTexts();
  Engine::StartTrace::Mark("context: texts");
  GameData::Instance().Launch(setup.versionCode);  // step 6
  UpdateLanguage();                                // step 7
  DecideExperiment();                              // step 8
  // Needs the experiment group settled in the step before, because the group picks the level text.
  SetupLevels();                                   // step 9
  Engine::StartTrace::Mark("context: levels");
  GameGuidanceStrategy::Instance().SetFolder(setup.paths.dataDir.string());
  services().LogLaunch(Zara::Dev::DateTime::Now().hour);  // step 10
  services().InitNotifications();
  SetupBundles();  // step 11
  SetupTheme();    // step 12
  Engine::StartTrace::Mark("context: bundles and theme");
  RestoreBoard();              // step 13
  RestoreStatistics();         // step 14
  services().RestoreRating();  // step 15
  services().RunConsent();
  GameLifeEvent::Instance().addToStatistics = [this](KlondikeGame& game) { AddToStatistic(game); };
}

void GameContext::SetupRandom() {
  // A given seed makes the run's random choices repeatable; otherwise the clock decides.
  if (setup.randomSeed) {
    random.Seed(*setup.randomSeed);
    return;
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The remainder is the milliseconds since midnight UTC, from 0 to 86,399,999. For example,
  // 90,000,000 ms since the epoch leaves 3,600,000, one hour into the day.
  const auto day = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86'400'000;
  random.Seed(static_cast<uint64_t>(day));
}

void GameContext::SetupTexts() {
  // One filled text is enough to bypass the files; the other is then passed on even if empty.
  if (languageTxt.empty() && themeLocalizationTxt.empty()) {
    texts.LoadTables(setup.paths.streamingAssetsDir);
  } else {
    texts.SetTableTexts(languageTxt, themeLocalizationTxt);
  }
  texts.OverrideLanguage(setup.language);
  texts.Install();
  texts.Localize(UI::BaseDialog::layoutOptions);
  LanguageDialog::texts = &texts;
  LanguageDialog::languageInfoJson = texts.LanguageList(setup.paths.streamingAssetsDir);
}

void GameContext::UpdateLanguage() {
  texts.UpdateLanguage();  // logs "language 1: " with the code
}

void GameContext::DecideExperiment() {
  GameData& data = GameData::Instance();
  // Chosen only while unspecific. Both branches store a result, so an install keeps its group, and
  // one below the minimum version stays at None.
  if (data.DifficultyExperimentType() == DifficultyExperimentEnum::Unspecific) {
    if (data.InstalledVersionCode() >= experiment_min_version_code) {
      const auto group = static_cast<DifficultyExperimentEnum>(random.Range(0, 2));
      data.SetDifficultyExperimentType(group);
      services().LogExperiment(group);
    } else {
      data.SetDifficultyExperimentType(DifficultyExperimentEnum::None);
    }
  }
  static constexpr const char* names[] = {"Unspecific", "None", "C", "D"};
  const int value = static_cast<int>(data.DifficultyExperimentType());
  // The values start at -2, so adding 2 gives the index: 1 reads names[3], "D". Anything outside
  // -2 to 1 prints a question mark instead of reading past the array.
  Engine::Log::Info(std::string("牌局难度实验:") +
                    (value >= -2 && value <= 1 ? names[value + 2] : "?"));
}

void GameContext::SetupLevels() {
  const bool experiment =
      GameData::Instance().DifficultyExperimentType() == DifficultyExperimentEnum::D;
  const std::filesystem::path streaming = setup.paths.streamingAssetsDir;
  // The reader holds its own copy of the folder, so it does not depend on this call's locals. A
  // file that cannot be read is logged and comes back as empty text.
  LevelManager::Instance().Setup(themeConfigTxt,
                                 experiment ? levelInfoTxt_experiment : levelInfoTxt,
                                 [streaming](const std::string& relative) {
                                   const auto text = ReadWholeFile((streaming / relative).string());
                                   if (!text) Engine::Log::Warn("no sight file " + relative);
                                   return text.value_or(std::string());
                                 });
}

void GameContext::SetupBundles() {
  assetBundleManager = std::make_unique<Zara::Dev::AssetBundleManager>(
      this, setup.paths.streamingAssetsDir, setup.themeDownloadEndpoint, setup.fetcher);
  assetBundleManager->Setup(manifest_bundle);
  persistenceDirAssetBundle = std::make_unique<Zara::Dev::PersistenceDirAssetBundleManager>(this);
  UI::BaseDialog::bundleManager = assetBundleManager.get();
}

void GameContext::SetupTheme() {
  LevelManager& levels = LevelManager::Instance();
  // The theme borrows the bundle manager's raw pointer, so SetupBundles has to run first. Restore
  // follows the assignment, which would otherwise replace the restored state.
  gameTheme = GameTheme(assetBundleManager.get(), setup.sprites, &levels.config,
                        [] { return LevelManager::Instance().LatestTheme(); });
  gameTheme.Restore(GameData::Instance().gameThemeStr());
  levels.checkNextThemeBundle = [this] { gameTheme.CheckNextThemeBundle(); };
  UI::SightDetailsDialog::gameTheme = &gameTheme;
}

void GameContext::RestoreBoard() {
  klondikeGame = std::make_unique<KlondikeGame>();
  klondikeGame->SetLevelCatalogue(
      [](int32_t id) -> const Level* { return LevelManager::Instance().GetLevel(id); });
  const std::string path = SavedGamePath();
  klondikeGame->Restore(path);
  // Missing, empty, placeholder and damaged saves all end here and get a random board; only a
  // damaged one is copied aside first.
  if (klondikeGame->IsEmpty()) {
    if (IsDamagedSave(path)) {
      // Kept for recovery by hand before the placeholder deal is ever written over it.
      std::error_code error;
      std::filesystem::copy_file(path, path + ".damaged",
                                 std::filesystem::copy_options::overwrite_existing, error);
      Engine::Log::Warn("the saved game is damaged; kept as " + path + ".damaged");
    }
    klondikeGame->NewGame(KlondikeGame::RandomBoard(random));
  }
  // Taking the signature now means that merely loading or dealing the first board does not trigger
  // a write; the first change does.
  savedSignature = BoardSignature(*klondikeGame);
}

void GameContext::RestoreStatistics() {
  const std::string folder = setup.paths.dataDir.string();
  klondikeStatistic_draw1.emplace(KlondikeStatistic::save_name_draw1, folder);
  klondikeStatistic_draw3.emplace(KlondikeStatistic::save_name_draw3, folder);
  klondikeStatistic_draw1->Restore();
  klondikeStatistic_draw3->Restore();
}

// A failed save leaves the signature as it was, so the next save point writes again.
bool GameContext::SaveGameBoard() {
  if (!klondikeGame) return false;
  std::string why;
  const bool ok = klondikeGame->Save(SavedGamePath(), &why);
  if (ok) savedSignature = BoardSignature(*klondikeGame);
  return Zara::Dev::SaveFailureNotice::Instance().Report("the game", ok, why);
}

// Leaves the board out; callers that need it written call SaveGameBoard as well.
void GameContext::SaveState() {
  auto& notice = Zara::Dev::SaveFailureNotice::Instance();
  notice.Report("the settings", GameData::Instance().Save(), "the settings file cannot be written");
  std::string why;
  for (auto* record : {&klondikeStatistic_draw1, &klondikeStatistic_draw3}) {
    // The records are empty until RestoreStatistics fills them, and an empty one is skipped.
    if (*record) notice.Report("the statistics", (*record)->Save(&why), why);
  }
  services().SaveRating();
}

void GameContext::AddToStatistic(KlondikeGame& game) {
  // Draw 1 has its own record; every other draw value goes to the draw 3 record.
  auto& record = game.draw == 1 ? klondikeStatistic_draw1 : klondikeStatistic_draw3;
  if (!record) return;
  record->Append(game);
  std::string why;  // a finished deal is never lost to a crash
  Zara::Dev::SaveFailureNotice::Instance().Report("the statistics", record->Save(&why), why);
}

void GameContext::Quit() {
  // The board is saved here because OnApplicationQuit saves only the state around it.
  SaveGameBoard();
  FakeQuit();
}

void GameContext::OnApplicationPause(bool paused) {
  // A paused app may be ended by the system without further notice, so everything is written now.
  if (paused) {
    SaveState();
    SaveGameBoard();
    return;
  }
  services().OnResume();
  // The first resume passes without an ad; later ones may show it.
  if (firstResume) {
    firstResume = false;
    return;
  }
  services().ShowAppOpenAdIfReady();
}

void GameContext::OnApplicationQuit() {
  SaveState();
  if (assetBundleManager) assetBundleManager->Release();
}

void GameContext::OnSingletonDestroy() {
  SaveState();
  // Shared pointers compared like this are cleared only while they still point at this object's
  // parts, so a successor's are left alone.
  if (UI::SightDetailsDialog::gameTheme == &gameTheme) UI::SightDetailsDialog::gameTheme = nullptr;
  gameTheme.Release();
  gameTheme = {};
  LevelManager::Instance().checkNextThemeBundle = nullptr;
  if (UI::BaseDialog::bundleManager == assetBundleManager.get())
    UI::BaseDialog::bundleManager = nullptr;
  GameLifeEvent::Instance().addToStatistics = nullptr;
  if (GameBehaviour::mainLoopTasks == callbackTasks) GameBehaviour::mainLoopTasks = nullptr;
  GameBehaviour::languageTable = nullptr;
  GameBehaviour::themeTable = nullptr;
  if (LanguageDialog::texts == &texts) LanguageDialog::texts = nullptr;
}

void GameContext::OnBackKey() {
  // Open dialogs take the key first. With none open, the key asks about leaving, and the check
  // below keeps a second press from stacking another question.
  UI::GameDialogManager* dialogs = UI::GameDialogManager::Instance();
  if (dialogs && dialogs->GetDialogCount() > 0) {
    dialogs->OnBackPressed();
    return;
  }
  if (UI::AskExitDialog::IsDialogShowing()) return;
  if (UI::AskExitDialog* dialog = UI::AskExitDialog::Build())
    dialog->onConfirm = [this] { Quit(); };
}

void GameContext::Update() {
  if (world().eventSystem().backPressedThisFrame()) OnBackKey();
  services().OnFrame();
}

void GameContext::LateUpdate() { SaveAfterLandedOperation(); }

void GameContext::SaveAfterLandedOperation() {
  // The canvas controller is null before it awakes and after it is destroyed. A won deal is not
  // idle until the canvas has counted it, so the board is written only after that.
  if (!klondikeGame || !canvasController || !canvasController->IsTableIdle()) return;
  // Checked every frame, so after a failed write the signatures still differ and the next idle
  // frame tries again.
  if (BoardSignature(*klondikeGame) != savedSignature) SaveGameBoard();
}

}  // namespace Dev::Klondike
