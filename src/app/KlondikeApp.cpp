/*
 * Takes the program from parsed options to its exit code. RunKlondike checks the content folder,
 * locks the data folder, opens the log and preferences and catches what the run throws. RunWorld
 * builds the render system, world, services and scenes, runs the loop and leaves the picture,
 * report and saving to Finish. What the scenes need travels in SceneAssets and the static
 * GameContext::setup, both filled before the splash scene loads. The order of construction
 * matters, because later objects are built on earlier ones and locals are destroyed in reverse.
 */
#include "KlondikeApp.h"

#include <cstdio>
#include <exception>
#include <tuple>

#include "AppContext.h"
#include "AppScenes.h"
#include "AppVersion.h"
#include "AtomicFile.h"
#include "BaseDialog.h"
#include "CacheBundleFetcher.h"
#include "DataFolderLock.h"
#include "DeviceAudioCenter.h"
#include "EnginePreferenceStore.h"
#include "GameContext.h"
#include "GameServices.h"
#include "GameTexts.h"
#include "LevelSource.h"
#include "MainLoop.h"
#include "MemoryTuning.h"
#include "PreviousGame.h"
#include "RulesLog.h"
#include "ScriptedDriver.h"
#include "SessionReport.h"
#include "SightPictureServices.h"
#include "ToastStrip.h"
#include "engine/AppPaths.h"
#include "engine/DownloadCache.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RenderSystem.h"
#include "engine/SceneManager.h"
#include "engine/StartTrace.h"
#include "engine/WebClient.h"
#include "engine/WindowBackend.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

// Caps an offscreen run that names no frame count: 108000 frames, or 1800 seconds at 60 a second.
constexpr int kOffscreenFrameLimit = 60 * 60 * 30;  // half an hour of game time
// Where the later themes' bundles are fetched from unless a setting says otherwise: the
// bundles the build leaves beside the packaged ones, as a server would hold them.
constexpr const char* kThemeDownloads = "ThemeDownloads";

// Pictures and layouts come only from the bundles the bundle manager has open.
Engine::AssetReader BundleReader() {
  // The render system takes this reader before a context exists, so the context is looked up on
  // each read instead of being captured. A read that comes too early is answered with a failure.
  return [](std::string_view bundle, std::string_view path) -> Engine::IoResult<Engine::Bytes> {
    GameContext* context = GameContext::Instance();
    if (!context || !context->assetBundleManager)
      return Engine::IoResult<Engine::Bytes>::Failure("the bundles are not open yet");
    auto bytes = context->assetBundleManager->LoadAsset(std::string(bundle), std::string(path));
    if (!bytes)
      return Engine::IoResult<Engine::Bytes>::Failure(
          std::string(bundle) + " is not open or has no " + std::string(path));
    return Engine::IoResult<Engine::Bytes>::Success(std::move(*bytes));
  };
}

std::string StreamingText(const Engine::AppPaths& paths, const char* relative) {
  const auto text = ReadWholeFile((paths.streamingAssetsDir / relative).string());
  if (!text) Engine::Log::Warn(std::string("no text ") + relative + " in the streaming assets");
  return text.value_or(std::string());
}

// The first deal a run asks for; false (logged) when its level cannot be read.
bool FirstDeal(const DealOptions& deal, FirstDealRequest& request) {
  request.draw = deal.draw;
  request.randomSeed = deal.seed;
  request.onTable = deal.table;
  request.leftHand = deal.leftHand;
  if (!deal.level) return true;
  // A level number alone is passed on as an id. With a level text the level is read at once, so a
  // bad text stops the start; a text without a number is ignored, because the line above has
  // already returned.
  if (!deal.levelText) {
    request.levelId = deal.level;
    return true;
  }
  std::string problem;
  request.textLevel = ReadLevel(*deal.levelText, *deal.level, problem);
  if (!request.textLevel) Engine::Log::Error(problem);
  return request.textLevel.has_value();
}

// What the scenes are built from; none when the first deal asked for cannot be read.
std::optional<SceneAssets> MakeSceneAssets(const AppOptions& options,
                                           const Engine::AppPaths& paths) {
  SceneAssets assets;
  if (!FirstDeal(options.deal, assets.firstDeal)) return std::nullopt;
  assets.themeConfigTxt = StreamingText(paths, "levels/theme_config.json");
  assets.levelInfoTxt = StreamingText(paths, "levels/level_info.json");
  assets.levelInfoTxt_experiment = StreamingText(paths, "levels/level_info_experiment.json");
  assets.safeArea = options.screen.safeArea;
  if (options.deal.table) assets.firstScene = AppContext::single_game_scene;
  return assets;
}

std::string ThemeEndpoint(const AppOptions& options, const Engine::AppPaths& paths) {
  if (!options.themeEndpoint.empty()) return options.themeEndpoint;
  const std::filesystem::path folder = std::filesystem::absolute(paths.streamingAssetsDir);
  return "file://" + (folder / kThemeDownloads).string();
}

// Offscreen runs are reproducible: their random generator starts from a fixed seed.
GameContextSetup MakeContextSetup(const AppOptions& options, const Engine::AppPaths& paths,
                                  Zara::Dev::BundleFetcher fetcher, AppServices& services) {
  // A given seed wins in both kinds of run; with none, an offscreen run gets 1 and a window run
  // gets no seed. The sprites stay null here and are filled in by RunWorld.
  const bool offscreen = options.screen.backend != Engine::BackendKind::Window;
  return {.paths = paths,
          .versionCode = app_version_code,
          .themeDownloadEndpoint = ThemeEndpoint(options, paths),
          .fetcher = std::move(fetcher),
          .randomSeed = options.deal.seed ? options.deal.seed
                                          : (offscreen ? std::optional<uint64_t>(1) : std::nullopt),
          .language = options.language,
          .services = &services};
}

// The last picture, the report, and the saving on the way out; the program's exit code.
int Finish(const AppOptions& options, Engine::World& world, Engine::RenderSystem& render,
           const ScriptedDriver& driver, const GameServices& services,
           const SightPictureServices& pictures) {
  if (options.screen.screenshot) {
    render.RenderFrame(world);
    render.backend().SaveScreenshot(*options.screen.screenshot);
  }
  if (options.script.report) {
    auto report = SessionReport::Make(world, driver.Played(), driver.Total());
    services.AddToReport(report);
    pictures.AddToReport(report);
    std::printf("%s\n", report.dump().c_str());
  }
  GameContext* context = GameContext::Instance();
  if (!context) return 0;
  // SaveGameBoard is called on its own because its result affects the exit code, which is read
  // only after OnApplicationQuit. A failed save turns 0 into 1 but leaves a code such as 3 as it
  // is.
  const bool saved = context->SaveGameBoard();
  context->OnApplicationQuit();
  // The player's game was not kept: not a success, whatever else went well.
  return !saved && context->exitCode == 0 ? 1 : context->exitCode;
}

int RunWorld(const AppOptions& options, const Engine::AppPaths& paths,
             Engine::Preferences& preferences) {
  std::optional<SceneAssets> scenes = MakeSceneAssets(options, paths);
  if (!scenes) return 1;
  const bool offscreen = options.screen.backend != Engine::BackendKind::Window;
  Engine::BackendOptions backend{.width = options.screen.width, .height = options.screen.height};
  // The script is split before the back end is made, because the back end takes its capacity at
  // creation and that has to cover the largest resize the script asks for.
  const std::vector<std::string> actions = ScriptedDriver::Tokens(options.script.actions);
  std::tie(backend.capacityWidth, backend.capacityHeight) = ScriptedDriver::LargestResize(actions);
  backend.fitToScreen = !options.screen.sizeGiven;
  if (!options.screen.sizeGiven) backend.placement = Engine::WindowPlacement::Load(preferences);
  auto render = Engine::RenderSystem::Create(options.screen.backend, backend, BundleReader());
  if (!render) return 1;  // the back end said why
  Engine::StartTrace::Mark("render system");
  scenes->sprites = &render->sprites();
  Zara::Dev::DeviceAudioCenter audioCenter(paths.streamingAssetsDir);
  scenes->audioCenter = &audioCenter;
  Engine::StartTrace::Mark("sound bridge (its device opens with the first sound)");
  // Declared before the web client, services, pictures and driver, which are built on it or its
  // task queue, so it is destroyed after them. The size is the one the back end really got, which
  // may differ from the one asked for.
  Engine::World world({.fixedStep = offscreen, .screenSize = render->backend().pixelSize()});
  Engine::WebClient web(world.mainLoopTasks());
  ToastStrip::Create(world);
  ServiceOptions serviceOptions = options.services;
  serviceOptions.safeArea = options.screen.safeArea;
  GameServices services(world, paths, serviceOptions);
  SightPictureServices pictures(world.mainLoopTasks(), render->textures());
  constexpr std::size_t limit = Zara::Dev::AssetBundleManager::kDefaultDownloadLimit;
  Engine::DownloadCache cache(paths.DownloadCacheDir(), web, [](const Engine::Bytes& bytes) {
    return Zara::Dev::CheckDownloadedBundle(bytes, limit);
  });
  // Filled before a scene is loaded, because the context that reads it is created in the first
  // scene.
  GameContext::setup =
      MakeContextSetup(options, paths, Zara::Dev::MakeCacheBundleFetcher(cache, limit), services);
  GameContext::setup.sprites = &render->sprites();
  UI::BaseDialog::layoutOptions.sprites = &render->sprites();
  // Captures the local render by reference, so it is set back to null before this function
  // returns.
  GameTexts::onLanguageApplied = [&render](const std::string& code) {
    render->fonts().SetHanPreference(code);
  };
  RegisterScenes(world.sceneManager(), *scenes);
  Engine::StartTrace::Mark("services");
  world.sceneManager().LoadScene(AppContext::splash_scene);
  Engine::StartTrace::Mark("splash scene built");
  AppContext::Instance().localInformationEndpoint = options.countryEndpoint;
  AppContext::Instance().AsyncDownloadLocalInformation(web);

  ScriptedDriver driver(world, actions);
  driver.resizeScreen = [&render](int width, int height) {
    return render->backend().Resize(width, height);
  };
  MainLoop loop(world, *render, driver);
  loop.screenshotDir = options.screen.screenshotDir;
  // Only a window has a focus to lose; an offscreen back end fails the cast and is not paused this
  // way.
  if (auto* window = dynamic_cast<Engine::WindowBackend*>(&render->backend()))
    window->onFocusChange = [&loop](bool focused) { loop.SetPaused(!focused); };
  const int frames = options.screen.frames;
  // An explicit count wins: 120 stays 120. With none, an offscreen run gets the cap and a window
  // run gets 0.
  loop.Run(frames ? frames : (offscreen ? kOffscreenFrameLimit : 0), offscreen);
  if (auto* window = dynamic_cast<Engine::WindowBackend*>(&render->backend())) {
    window->Placement().Save(preferences);
    preferences.Flush();
  }
  const int code = Finish(options, world, *render, driver, services, pictures);
  UI::BaseDialog::layoutOptions = {};
  GameTexts::onLanguageApplied = nullptr;
  return code;
}

}  // namespace

int RunKlondike(const AppOptions& options) {
  if (options.screen.traceStart) Engine::StartTrace::Enable();
  Engine::StartTrace::Mark("main");
  Zara::Dev::ReturnLargeBlocksToSystem();
  SetLogSink([](std::string_view line) { Engine::Log::Info(line); });
  const Engine::AppPaths paths =
      Engine::AppPaths::Resolve(Engine::AppPathOptions::FromArguments(options.pathArguments));
  // The error code overload answers a bad path with false instead of throwing, which matters
  // because the try block starts further down.
  std::error_code missing;
  if (!std::filesystem::is_directory(paths.streamingAssetsDir, missing)) {
    Engine::Log::Error("the streaming assets folder " + paths.streamingAssetsDir.string() +
                       " is missing: build the content, or name it with --assets-dir");
    return 1;
  }
  if (const std::string problem = paths.CreateFolders(); !problem.empty())
    Engine::Log::Warn(problem);
  std::string locked;
  // Taken before the log file is opened and the saved game is touched, and held by this local
  // until the function returns.
  const auto lock = Zara::Dev::DataFolderLock::Acquire(paths.dataDir, locked);
  if (!lock) {
    Engine::Log::Error(locked);
    return 1;
  }
  Engine::Log::OpenFile(paths.dataDir);
  AppContext::Instance().dataDir = paths.dataDir;
  if (options.screen.screenshotDir) {
    std::error_code made;
    std::filesystem::create_directories(*options.screen.screenshotDir, made);
  }

  // A run with its own seed or level uses the same save file, so the player's unfinished game is
  // dealt with before the context can overwrite it.
  if (options.deal.seed || options.deal.level)
    KeepUnfinishedGame((paths.dataDir / GameContext::saved_game_name).string());

  // Preferences and store live outside the try block, so they outlast what RunWorld builds, and
  // PersistenceData is detached from the store after a normal end and after a caught exception
  // alike.
  Engine::Preferences preferences(paths.PreferencesFile());
  Zara::Dev::EnginePreferenceStore store(preferences);
  Zara::Dev::PersistenceData::Attach(&store);
  Engine::StartTrace::Mark("folders and preferences");
  // Starts as a failure: an exception skips the assignment below, and 1 is then what the program
  // returns.
  int code = 1;
  try {
    code = RunWorld(options, paths, preferences);
  } catch (const std::exception& error) {
    ExceptionHandler(paths.dataDir).Handler(error.what(), "", LogType::Exception);
    Engine::Log::Error(std::string("the game stopped: ") + error.what());
  }
  Zara::Dev::PersistenceData::Attach(nullptr);
  SetLogSink(nullptr);
  return code;
}

}  // namespace Dev::Klondike
