#include "KlondikeApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "EnginePreferenceStore.h"
#include "GameBehaviour.h"
#include "GameData.h"
#include "GameTexts.h"
#include "GameTheme.h"
#include "IndexMoveEncodeDecode.h"
#include "KlondikeGame.h"
#include "LevelSource.h"
#include "Pcg32.h"
#include "PlayScene.h"
#include "RulesLog.h"
#include "ScreenAdaptPanel.h"
#include "ThemeCardPictures.h"
#include "engine/AppPaths.h"
#include "engine/AssetSources.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/SpriteRegistry.h"
#include "engine/WindowBackend.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr const char* kSavedGame = "lastGame.data";
constexpr Engine::Color kFelt{0.09f, 0.38f, 0.24f, 1};

Engine::GameObject* Stretched(Engine::World& world, const char* name, Engine::GameObject* parent) {
  Engine::GameObject* object = world.CreateObject(name, parent);
  Engine::RectTransform& rect = object->rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return object;
}

void OpenBundles(Engine::AssetSources& sources, const std::filesystem::path& assets) {
  for (const char* id : {"cardface0", "cardback", "common"}) {
    if (!sources.Add(id, assets / "GameBundles" / id))
      Engine::Log::Warn(std::string("no bundle ") + id);
  }
}

// The table's picture fills the screen without distortion, cropped at the long side.
void CoverWithPicture(Engine::Image& background, std::shared_ptr<const Engine::Sprite> picture) {
  const Engine::Vector2 size = picture ? picture->size() : Engine::Vector2{};
  if (size.x <= 0 || size.y <= 0) return;
  Engine::GameObject* cover =
      background.gameObject()->world().CreateObject("Picture", background.gameObject());
  const Engine::Vector2 area = background.rectTransform().rect().Size();
  const float scale = std::max(area.x / size.x, area.y / size.y);
  cover->rectTransform().SetSizeDelta({size.x * scale, size.y * scale});
  auto* image = cover->AddComponent<Engine::Image>();
  image->SetSprite(std::move(picture));
  image->SetRaycastTarget(false);
}

// The interface kit's pictures; any that are missing leave a plain shape.
PlaySceneSkin LoadSkin(Engine::SpriteRegistry& sprites) {
  auto ui = [&](const char* name) {
    return sprites.Get("common", std::string("ui/") + name + ".png");
  };
  PlaySceneSkin skin;
  skin.toolWand = ui("tool_wand");
  skin.toolShuffle = ui("tool_shuffle");
  skin.toolHint = ui("tool_hint");
  skin.toolUndo = ui("tool_undo");
  skin.newGame = ui("btn_play");
  skin.replay = ui("btn_replay");
  skin.autoComplete = ui("btn_autocomplete");
  skin.badge = ui("badge_count");
  skin.ghostGlow = ui("ghost_glow");
  skin.stockHighlight = ui("stock_highlight");
  skin.spark = ui("particle_spark");
  skin.wand = ui("wand");
  skin.pileFrame = ui("pile_frame");
  skin.pileFoundation = ui("pile_foundation");
  skin.pileStock = ui("pile_stock");
  return skin;
}

// Desktop shortcuts: Ctrl+Z undo, H hint, W wand, S shuffle, A automatic completion.
// Keys act as the buttons' touches would, so they wait while touches are held back.
void OnKey(PlayScene& play, int key, bool ctrl) {
  if (play.eatRaycaster && play.eatRaycaster->IsEating()) return;
  if (ctrl && key == 'z') return play.OnUndoBtn();
  if (ctrl) return;
  if (key == 'h') return play.OnHintBtn();
  if (key == 'w') return play.OnMagicBtn();
  if (key == 's') return play.OnShuffleBtn();
  if (key == 'a') return play.OnAutoComplete();
}

// Drags a card by its visible top strip onto a pile's top card, or its frame when empty.
void DragTo(Engine::World& world, PlayScene& play, int id, ParentType type) {
  PlayGameScene& table = *play.playGameScene;
  GameCard* card = table.GetGameCard(id);
  Pile* pile = table.klondikeGame->TypeToParent(type);
  if (!card || !pile) return;
  Engine::RectTransform* target = nullptr;
  if (const Card* top = pile->Top()) {
    target = &table.GetGameCard(*top)->rectTransform();
  } else if (IsFoundationType(type)) {
    target = table.foundationRtfs[static_cast<std::size_t>(KlondikeGame::FoundationIndex(type))];
  } else if (IsTableauType(type)) {
    target = table.tableauRtfs[static_cast<std::size_t>(KlondikeGame::TableauIndex(type))];
  }
  if (!target) return;
  const Engine::Rect from = card->rectTransform().worldRect();
  const Engine::Vector2 grab{from.x + from.width / 2, from.y + from.height - 12};
  const Engine::Vector2 goal = target->worldRect().Center();
  world.eventSystem().Drag(grab, {goal.x, goal.y + from.height / 2 - 12}, 8);
}

// Every card object stands where the board says its card belongs.
int CountPlacedCards(const PlayScene& play) {
  int placed = 0;
  for (const GameCard* card : play.playGameScene->gameCards) {
    const Engine::Vector3 want = play.playGameScene->ComputePos(*card->card);
    const Engine::Vector3 at = card->rectTransform().localPosition();
    if (std::abs(want.x - at.x) < 0.5f && std::abs(want.y - at.y) < 0.5f) ++placed;
  }
  return placed;
}

// One scripted action through the same path a finger takes.
void PlayAction(Engine::World& world, PlayScene& play, const std::string& action) {
  Engine::EventSystem& input = world.eventSystem();
  auto tapObject = [&](Engine::GameObject* object, float fromTop) {
    if (!object) return;
    const Engine::Rect rect = object->rectTransform().worldRect();
    input.Tap({rect.x + rect.width / 2, rect.y + rect.height - fromTop});
  };
  if (action == "stock") return tapObject(play.playGameScene->stockRtf->gameObject(), 40);
  if (action == "undo") return tapObject(play.gameObject()->Find("ToolBar/UndoButton"), 40);
  if (action == "new") return tapObject(play.gameObject()->Find("ToolBar/NewButton"), 40);
  if (action == "wait") return;  // half a second with no touch
  if (action == "hint") return tapObject(play.gameObject()->Find("ToolBar/HintButton"), 40);
  if (action == "wand") return tapObject(play.gameObject()->Find("ToolBar/MagicButton"), 40);
  if (action == "shuffle") return tapObject(play.gameObject()->Find("ToolBar/ShuffleButton"), 40);
  if (action == "auto") return tapObject(play.gameObject()->Find("AutoCompleteButton"), 40);
  if (action.rfind("tap:", 0) == 0) {
    int id = 0;
    std::istringstream(action.substr(4)) >> id;
    if (GameCard* card = play.playGameScene->GetGameCard(id)) tapObject(card->gameObject(), 12);
    return;
  }
  if (action.rfind("drop:", 0) == 0) {
    int id = 0;
    int type = 0;
    char colon = 0;
    std::istringstream(action.substr(5)) >> id >> colon >> type;
    DragTo(world, play, id, static_cast<ParentType>(type));
    return;
  }
  Engine::Log::Warn("unknown scripted action " + action);
}

std::vector<std::string> Tokens(const std::vector<std::string>& scripts) {
  std::vector<std::string> tokens;
  for (const std::string& script : scripts) {
    std::istringstream in(script);
    for (std::string token; in >> token;) tokens.push_back(token);
  }
  return tokens;
}

}  // namespace

int RunKlondike(const AppOptions& options) {
  SetLogSink([](std::string_view line) { Engine::Log::Info(line); });
  const Engine::AppPaths paths =
      Engine::AppPaths::Resolve(Engine::AppPathOptions::FromArguments(options.pathArguments));
  if (const std::string problem = paths.CreateFolders(); !problem.empty())
    Engine::Log::Warn(problem);
  Engine::Log::OpenFile(paths.dataDir);

  Engine::Preferences preferences(paths.PreferencesFile());
  Zara::Dev::EnginePreferenceStore store(preferences);
  Zara::Dev::PersistenceData::Attach(&store);
  GameData::Instance().Launch(1);
  GameTexts texts;
  texts.LoadTables(paths.streamingAssetsDir);
  texts.OverrideLanguage(options.language);
  texts.Install();
  texts.UpdateLanguage();

  Engine::AssetSources sources;
  OpenBundles(sources, paths.streamingAssetsDir);
  Engine::BackendOptions backendOptions;
  backendOptions.width = options.width;
  backendOptions.height = options.height;
  auto render = Engine::RenderSystem::Create(options.backend, backendOptions, sources.Reader());
  if (!render) {
    Engine::Log::Error("cannot open the screen");
    return 1;
  }

  Engine::World world({.screenSize = render->backend().pixelSize()});
  Engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvas->AddComponent<Engine::Canvas>();
  Engine::Image* felt = Stretched(world, "Background", canvas)->AddComponent<Engine::Image>();
  felt->SetColor(kFelt);
  world.StepFrames(1);  // the canvas takes the screen's size
  CoverWithPicture(*felt, render->sprites().Get("common", "backgrounds/default.jpg"));

  GameTheme theme;
  theme.LoadFace(render->sprites(), 0);
  theme.LoadBack(render->sprites(), "cardback0");
  ThemeCardPictures pictures(theme);
  GameCard::pictures = &pictures;

  const std::string savedGame = (paths.dataDir / kSavedGame).string();
  KlondikeGame game;
  Pcg32 random(options.seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));
  std::optional<Level> level;
  if (options.levelText) {
    std::string problem;
    level = ReadLevel(*options.levelText, options.level, problem);
    if (!level) {
      Engine::Log::Error(problem);
      return 1;
    }
  }
  IndexMoveEncodeDecode codec;
  codec.SetIndexes(
      {IndexMoveEncodeDecode::indexSwapper_1.begin(), IndexMoveEncodeDecode::indexSwapper_1.end()},
      {IndexMoveEncodeDecode::indexSwapper_2.begin(), IndexMoveEncodeDecode::indexSwapper_2.end()});
  if (!options.seed && !level) game.Restore(savedGame);
  const bool fresh = game.IsEmpty();
  if (level && !game.NewGame(*level, codec)) {
    Engine::Log::Error("level " + std::to_string(options.level) + " does not decode to a deal");
    return 1;
  }
  if (fresh && !level) {
    game.draw = options.draw;
    game.RandomGame(random);
  }

  const Engine::Vector2 screen = render->backend().pixelSize();
  auto* adaptive = canvas->AddComponent<Adaptive::AdaptiveMgr>();
  if (options.safeArea) adaptive->safeArea = Engine::SafeArea(*options.safeArea);
  Engine::GameObject* screenObject = Stretched(world, "PlayScene", canvas);
  auto* safePanel = screenObject->AddComponent<Adaptive::ScreenAdaptPanel>();
  safePanel->safeAreaRtf = &screenObject->rectTransform();
  safePanel->adaptive = adaptive;
  PlayScene* play = screenObject->AddComponent<PlayScene>();
  play->klondikeGame = &game;
  play->random = &random;
  play->skin = LoadSkin(render->sprites());
  play->localize = [](std::string_view key) { return GameBehaviour::Language(std::string(key)); };
  play->logEvent = [](std::string_view event) { Engine::Log::Info("event " + std::string(event)); };
  world.StepFrames(1);
  play->BuildContent(screen.y >= screen.x, options.leftHand);
  play->DisplayGame();
  if (fresh) play->playGameScene->DealAnimation(false);

  if (auto* window = dynamic_cast<Engine::WindowBackend*>(&render->backend())) {
    window->onKeyDown = [play](int key, bool ctrl) { OnKey(*play, key, ctrl); };
  }

  if (options.screenshotDir) {
    std::error_code made;
    std::filesystem::create_directories(*options.screenshotDir, made);
  }
  const std::vector<std::string> actions = Tokens(options.actions);
  std::size_t nextAction = 0;
  std::size_t shotsTaken = 0;
  const int dealFrames = fresh ? 90 : 10;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (!render->backend().PumpEvents(world)) break;
    if (nextAction < actions.size() && frame >= dealFrames && (frame - dealFrames) % 30 == 0) {
      PlayAction(world, *play, actions[nextAction++]);
    }
    const auto now = std::chrono::steady_clock::now();
    world.Tick(options.backend == Engine::BackendKind::Window
                   ? std::chrono::duration<float>(now - last).count()
                   : 1.0f / 60);
    last = now;
    render->RenderFrame(world);
    // A picture of each scripted step just before the next one (or as late as the run allows).
    const bool stepSettled =
        nextAction > 0 && frame >= dealFrames && (frame - dealFrames) % 30 == 28;
    if (options.screenshotDir && stepSettled && nextAction != shotsTaken) {
      shotsTaken = nextAction;
      char name[32];
      std::snprintf(name, sizeof name, "step_%03zu.png", nextAction);
      render->backend().SaveScreenshot(*options.screenshotDir / name);
    }
  }
  if (options.screenshot) render->backend().SaveScreenshot(*options.screenshot);
  if (options.report) {
    std::printf("played %zu of %zu actions; cards in place %d/52; won %s; score %d\n", nextAction,
                actions.size(), CountPlacedCards(*play), game.complete ? "yes" : "no",
                game.ShowScore());
  }

  game.Save(savedGame);
  GameData::Instance().Save();
  Zara::Dev::PersistenceData::Attach(nullptr);
  GameBehaviour::languageTable = nullptr;
  GameBehaviour::themeTable = nullptr;
  GameCard::pictures = nullptr;
  SetLogSink(nullptr);
  return 0;
}

}  // namespace Dev::Klondike
