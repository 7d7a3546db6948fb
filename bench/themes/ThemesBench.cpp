/*
 * Times frames of the tour's backgrounds, the path of a large picture to the screen, and the
 * memory the theme list leaves behind. Each benchmark builds a Stage, a temporary folder of links
 * to the built assets with the bundle manager, renderer and card theme working over it; the
 * background ones then call ShowBackground before they use the BackgroundManager. LevelManager is
 * one instance shared by the whole process, so the levels a benchmark unlocks are changed there
 * and not in its Stage. Frame ticks the world and then draws it.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "BackgroundLayers.h"
#include "BackgroundManager.h"
#include "FloatingRibbon.h"
#include "FloatingRibbon2.h"
#include "LevelManager.h"
#include "MemoryTuning.h"
#include "ThemeListController.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/RenderSystem.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRegistry.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;
const fs::path kAssets = KLONDIKE_BENCH_ASSETS;

// A file that cannot be opened gives an empty string, not an error.
std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The second field of statm counts resident pages: 25600 pages of 4096 bytes are 100 MiB. Where
// the file does not exist, both values stay 0 and so does the result.
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Does nothing itself; it gives the bundle manager a component living in the world.
class Host : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

// The game's bundles with every theme packaged (as if all had been downloaded), the tour's
// catalogue, an offscreen renderer and the card theme over them.
struct Stage {
  // The links must stand before the bundles are loaded, and the bundles, the level manager and the
  // renderer must be ready before the theme that is built over them.
  Stage() {
    for (const char* id : {"_GameBundles", "common", "cardface0", "cardback", "screens"})
      fs::create_symlink(kAssets / "GameBundles" / id, folder / "GameBundles" / id);
    fs::create_symlink(kAssets / "GameBundles/theme/theme_0", folder / "GameBundles/theme/theme_0");
    // Stops at the first missing number: with theme_1 to theme_5 present it links five, and a gap
    // would hide the themes after it. theme_0 lies in another folder and is linked on its own.
    for (int t = 1; fs::exists(kAssets / "ThemeDownloads/themes" / ("theme_" + std::to_string(t)));
         ++t)
      fs::create_symlink(kAssets / "ThemeDownloads/themes" / ("theme_" + std::to_string(t)),
                         folder / "GameBundles/theme" / ("theme_" + std::to_string(t)));
    bundles.Setup("_GameBundles");
    for (const char* id : {"common", "cardface0", "cardback", "screens"}) bundles.LoadBundle(id);
    // The reader captures nothing, since kAssets is a namespace constant, so it stays valid after
    // this Stage is gone.
    LevelManager::Instance().Setup(
        Text(kAssets / "levels/theme_config.json"), Text(kAssets / "levels/level_info.json"),
        [](const std::string& relative) { return Text(kAssets / relative); });
    // The reader captures this and goes through bundles, which is declared before render and
    // therefore destroyed after it. A missing asset becomes a failed result.
    render = Engine::RenderSystem::Create(
        Engine::BackendKind::Offscreen, {1080, 1920},
        [this](std::string_view bundle, std::string_view path) {
          auto bytes = bundles.LoadAsset(std::string(bundle), std::string(path));
          return bytes ? Engine::IoResult<Engine::Bytes>::Success(std::move(*bytes))
                       : Engine::IoResult<Engine::Bytes>::Failure("none");
        });
    theme = GameTheme(&bundles, &render->sprites(), &LevelManager::Instance().config,
                      [] { return LevelManager::Instance().LatestTheme(); });
  }
  ~Stage() {
    // The world goes first, while the renderer, theme and bundles its objects may use still exist;
    // left to the member order it would be destroyed after them.
    world.reset();
    // Removes the links themselves and not the assets they lead to.
    fs::remove_all(folder);
  }
  void Frame() {
    world->Tick(kFrame);
    render->RenderFrame(*world);
  }
  // Gives the first match across the themes, or null; the sight stays owned by its theme.
  const Sight* SightNamed(const std::string& name) const {
    for (const auto& t : LevelManager::Instance().GetThemes())
      for (const auto& s : t->sights)
        if (s->imageName == name) return s.get();
    return nullptr;
  }

  // Declared first because bundles takes it. The process id keeps parallel runs apart, but Stages
  // of one process share the name, so one must be destroyed before the next is built: creating a
  // link that already exists throws.
  fs::path folder = [] {
    const fs::path f =
        fs::temp_directory_path() / ("klondike-themes-bench-" + std::to_string(::getpid()));
    fs::create_directories(f / "GameBundles/theme");
    return f;
  }();
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>(
      Engine::WorldOptions{.fixedStep = true, .screenSize = {1080, 1920}});
  Host* host = world->CreateObject("Host")->AddComponent<Host>();
  Zara::Dev::AssetBundleManager bundles{host, folder, "file:///nowhere", nullptr};
  std::unique_ptr<Engine::RenderSystem> render;
  GameTheme theme;
};

// The background as the game builds it, in a scene of its own.
BackgroundManager& ShowBackground(Stage& stage) {
  auto bytes = stage.bundles.LoadAsset("common", "backgrounds/animations.json");
  const std::string table = bytes ? std::string(bytes->begin(), bytes->end()) : "";
  // The table is captured by value, so the builder does not depend on this function's locals; the
  // stage is held by reference and must outlive the scene.
  stage.world->sceneManager().Register("Bench", [&stage, table](Engine::SceneBuild& build) {
    BuildBackgroundLayers(build, &stage.render->sprites(), &stage.theme, table);
  });
  stage.world->sceneManager().LoadScene("Bench");
  // One frame runs before the manager is fetched, so that the loaded scene is in place.
  stage.Frame();
  return *BackgroundManager::Instance();
}

// Frames of a sight's picture alone, the cost the others add to.
void BM_StillBackgroundFrame(benchmark::State& state) {
  Stage stage;
  BackgroundManager& background = ShowBackground(stage);
  background.ShowSightBg(stage.SightNamed("net_market"), BackgroundManager::screen_fade);
  // Half a second untimed, to keep the start of the fade out of the measurement.
  for (int i = 0; i < 30; ++i) stage.Frame();
  for (auto _ : state) {
    // Nothing moves in a still picture, so the world is marked as changed for each frame to be
    // worth drawing.
    stage.world->MarkVisualChange();
    stage.Frame();
  }
}
BENCHMARK(BM_StillBackgroundFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Frames of a cross-fade every 0.3 s between two sights with fog and birds.
void BM_CrossFadeFrame(benchmark::State& state) {
  Stage stage;
  BackgroundManager& background = ShowBackground(stage);
  const Sight* sights[] = {stage.SightNamed("gull_lighthouse"), stage.SightNamed("glacier_lake")};
  int frame = 0, shown = 0;
  for (auto _ : state) {
    // 18 frames at 60 per second are the 0.3 s. Frame 0 shows the first sight, frame 18 the
    // second, frame 36 the first again.
    if (frame++ % 18 == 0)
      background.ShowSightBg(sights[shown++ % 2], BackgroundManager::screen_fade);
    stage.Frame();
  }
  // Shows whether a fog object existed at the end, and so whether the times can include fog.
  state.counters["fog"] = background.fogAnimation->fogParticleGO ? 1 : 0;
}
BENCHMARK(BM_CrossFadeFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Frames of a sight's background with its fog and a flock or two crossing it.
void BM_FogAndBirdsFrame(benchmark::State& state) {
  Stage stage;
  BackgroundManager& background = ShowBackground(stage);
  background.ShowSightBg(stage.SightNamed("glacier_lake"), BackgroundManager::screen_fade);
  // Three seconds pass untimed before the measurement starts.
  for (int i = 0; i < 180; ++i) stage.Frame();
  int frame = 0;
  std::size_t birds = 0;
  for (auto _ : state) {
    // A flock is released at frames 0, 120, 240 and so on, one every two seconds of world time.
    if (frame++ % 120 == 0) background.birdAnimation->ReleaseFlock();
    stage.Frame();
    birds += background.birdAnimation->birds.size();
  }
  // The mean number of birds present per frame, from the sum taken after each one.
  state.counters["birds"] = double(birds) / double(state.iterations());
}
BENCHMARK(BM_FogAndBirdsFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A large sight picture from its bundle to the screen: decoded, made a texture, drawn.
void BM_LargeSightPicture(benchmark::State& state) {
  Stage stage;
  BackgroundManager& background = ShowBackground(stage);
  const Sight* sight = stage.SightNamed("harbour_bridge");
  Engine::Image* slot = background.CurrentSightImage();
  // ShowSightBg is not called here, so the canvas is switched on by hand for the picture to be
  // drawn.
  background.sightBgCanvas->SetActive(true);
  for (auto _ : state) {
    // The bundle is held before the picture is asked for and let go after the frame, so that it is
    // there while being drawn.
    stage.theme.HoldThemeBundle(0);
    slot->SetSprite(stage.theme.GetSightLarge(sight));
    stage.Frame();
    stage.theme.LetGoThemeBundle(0);  // the next round decodes it again
  }
}
BENCHMARK(BM_LargeSightPicture)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The theme list shown with the first n themes open, scrolled through and put away, for
// n = 1 to every theme: the resident memory after each visit must not grow with n.
void BM_ThemeListMemory(benchmark::State& state) {
  // Comes before the Stage, so that the Stage's own allocations already fall under it.
  Zara::Dev::ReturnLargeBlocksToSystem();  // as the game does
  Stage stage;
  Engine::GameObject* canvas = stage.world->CreateObject("Canvas");
  canvas->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvas->AddComponent<Engine::Canvas>();
  Engine::LayoutOptions options;
  options.sprites = &stage.render->sprites();
  options.defaultBundle = "screens";
  Engine::LayoutLoader loader(*stage.world, options);
  // Both readers must be known to the loader before Load goes through the layout.
  FloatingRibbon::RegisterLayoutReader(loader);
  FloatingRibbon2::RegisterLayoutReader(loader);
  auto layout = stage.bundles.LoadAsset("screens", "themelist.layout.json");
  auto built = loader.Load(std::string(layout->begin(), layout->end()), "themelist", canvas);
  Engine::GameObject* screen = built.Value();
  // Inactive while the controller is added and given its theme and catalogue; Show comes only
  // after both are set.
  screen->SetActive(false);
  auto* list = screen->AddComponent<ThemeListController>();
  list->gameTheme = &stage.theme;
  list->catalogue = &LevelManager::Instance().config;
  const auto& themes = LevelManager::Instance().GetThemes();
  for (auto _ : state) {
    for (std::size_t n = 1; n <= themes.size(); ++n) {
      // Opens the whole first sight of theme n and the first level of its other sights. The locks
      // stay open, so round 3 shows themes 1 and 2 open as well.
      for (const auto& level : themes[n - 1]->sights.front()->levels) level->isLocked = false;
      for (const auto& sight : themes[n - 1]->sights) sight->levels.front()->isLocked = false;
      list->Show();
      Engine::RectTransform& content = *list->themeList->content;
      // The height is read again at each step, so content that grows while scrolling is still
      // covered. A height of 1500 gives stops at 0, 400, 800 and 1200.
      for (float y = 0; y < content.sizeDelta().y; y += 400) {
        content.SetAnchoredPosition({content.anchoredPosition().x, y});
        stage.Frame();
      }
      state.counters["shown_" + std::to_string(n) + "_MiB"] = ResidentMiB();
      list->Hide();
      // A frame passes after Hide, so that the world can finish putting the list away before
      // memory is read.
      stage.Frame();
      state.counters["after_" + std::to_string(n) + "_MiB"] = ResidentMiB();
    }
  }
}
// One iteration already walks through the themes, and a second would begin with them all unlocked.
BENCHMARK(BM_ThemeListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Dev::Klondike
