/*
 * Times frames of the play screen while a run is dragged and while stock cards turn, and counts
 * the frames between a pointer movement and the cards' motion. Each benchmark builds its own
 * Screen, puts input into the world's event system and then calls Frame, which ticks the world and
 * may draw it. GameCard::pictures is static and points into the living Screen, so two Screens must
 * not overlap. Setup and the first press stay outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "GameTheme.h"
#include "KlondikeGame.h"
#include "Pcg32.h"
#include "PlayScene.h"
#include "ThemeCardPictures.h"
#include "engine/AssetSources.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Renderer.h"
#include "engine/SpriteRegistry.h"
#include "engine/World.h"

namespace Dev::Klondike {
namespace {

constexpr float kFrame = 1.0f / 60;

// The play screen as the game builds it, drawn offscreen with the built pictures.
struct Screen {
  // The order matters: the theme needs the renderer's sprites, GameCard::pictures is set before
  // the play scene exists, and the game is dealt before BuildContent and DisplayGame show it.
  explicit Screen(int draw) {
    const std::filesystem::path assets = KLONDIKE_BENCH_ASSETS;
    for (const char* id : {"cardface0", "cardback", "common"})
      sources.Add(id, assets / "GameBundles" / id);
    render = Engine::RenderSystem::Create(Engine::BackendKind::Offscreen, {1080, 1920},
                                          sources.Reader());
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<Engine::Canvas>();
    world.StepFrames(1);
    theme = GameTheme(nullptr, &render->sprites(), nullptr, {});
    theme.LoadFace();
    theme.LoadBack();
    GameCard::pictures = &pictures;
    Engine::GameObject* object = world.CreateObject("PlayScene", canvas);
    // Anchors on the parent's opposite corners with zero offsets make the object fill the canvas.
    object->rectTransform().SetAnchorMin({0, 0});
    object->rectTransform().SetAnchorMax({1, 1});
    object->rectTransform().SetOffsetMin({0, 0});
    object->rectTransform().SetOffsetMax({0, 0});
    world.StepFrames(1);
    play = object->AddComponent<PlayScene>();
    play->klondikeGame = &game;
    play->random = &random;
    // The draw mode is set before the deal, and the generator starts from the same seed in each
    // Screen, so runs can be compared.
    game.draw = draw;
    game.RandomGame(random);
    play->BuildContent(PlayLayout(*object), true, false);
    play->DisplayGame();
    world.StepFrames(2);
  }
  // The static pointer would otherwise outlive the pictures member it points to.
  ~Screen() { GameCard::pictures = nullptr; }
  // The screen's layout as the art tool writes it, its pictures from the built bundles.
  Engine::GameObject& PlayLayout(Engine::GameObject& screen) {
    std::ifstream in(std::string(KLONDIKE_BENCH_LAYOUTS) + "/play.layout.json");
    std::stringstream text;
    text << in.rdbuf();
    Engine::LayoutOptions options;
    options.sprites = &render->sprites();
    Engine::LayoutLoader loader(world, options);
    auto built = loader.Load(text.str(), "play.layout.json", &screen);
    // A failed load still gives the caller an object to refer to: an empty one under the screen,
    // without the layout's contents.
    return built ? *built.Value() : *world.CreateObject("EmptyLayout", &screen);
  }
  void Frame(bool draw = true) {
    world.Tick(kFrame);
    if (draw) render->RenderFrame(world);
  }
  // Needs a card that playGameScene has already mapped to its object, since the result is
  // dereferenced.
  GameCard& Object(const Card& card) { return *play->playGameScene->GetGameCard(card); }

  // Declaration order counts: pictures is built from theme, and destruction in reverse takes the
  // world away before the renderer, and the renderer before the sources whose reader it was given.
  Engine::AssetSources sources;
  std::unique_ptr<Engine::RenderSystem> render;
  Engine::World world{{.fixedStep = true, .screenSize = {1080, 1920}}};
  GameTheme theme;
  ThemeCardPictures pictures{theme};
  KlondikeGame game;
  Pcg32 random{7};
  PlayScene* play = nullptr;
};

// Lays a run of six alternating cards, king first, face up on the last column.
Card& LayRun(Screen& screen) {
  KlondikeGame& game = screen.game;
  Pile& column = game.tableaus[6];
  std::vector<Card*> run{game.GetCard(13)};
  // Each pass appends the first unused card that fits on the last one, giving ranks 13, 12, 11,
  // 10, 9, 8. This relies on allCards holding a fitting card each time, because a pass that finds
  // none would repeat unchanged.
  while (run.size() < 6) {
    for (Card* card : game.allCards) {
      if (std::find(run.begin(), run.end(), card) == run.end() &&
          Card::IsTableauOrder(run.back(), *card)) {
        run.push_back(card);
        break;
      }
    }
  }
  // Moving the king first puts each later card above the one before, so SelfAndAbove on the king
  // yields the run.
  for (Card* card : run) {
    card->faceUp = true;
    card->MoveTo(column);
  }
  // The piles were changed behind the scene's back, so the card objects must be mapped and laid
  // out again before their positions are read.
  screen.play->playGameScene->MapCardAndGameCard(game);
  screen.play->playGameScene->UpdateCardsLayout(game);
  return *run.front();
}

// Grabs near the edge of greater y, the strip of a king that the cards laid over it leave showing.
// A rect at (100, 500) of 160 by 240 gives (180, 720).
Engine::Vector2 GrabPoint(GameCard& card) {
  const Engine::Rect rect = card.rectTransform().worldRect();
  return {rect.x + rect.width / 2, rect.y + rect.height - 20};
}

void BM_FrameWhileDraggingARun(benchmark::State& state) {
  Screen screen(1);
  Card& king = LayRun(screen);
  GameCard& object = screen.Object(king);
  const Engine::Vector2 grab = GrabPoint(object);
  Engine::EventSystem& input = screen.world.eventSystem();
  input.PointerDown(0, grab);
  // Lets the press be taken in before the first timed movement.
  screen.Frame();
  int step = 0;
  for (auto _ : state) {
    // The phase runs from 0 to 119, so the offset from the grab goes from (-300, -400) to (295,
    // -43) and then jumps back; the pointer is somewhere new in each frame.
    const float phase = static_cast<float>(step++ % 120);
    input.PointerMove(0, {grab.x - 300 + 5 * phase, grab.y - 400 + 3 * phase});
    screen.Frame(state.range(0) != 0);
  }
  state.counters["cardsDragged"] = static_cast<double>(king.SelfAndAbove().size());
  // With argument 0 the loop draws nothing, so this figure then comes from the frame drawn after
  // the press.
  state.counters["drawCalls"] = screen.render->renderer().stats().drawCalls;
}
// Argument 0: the frame's logic only; 1: with the offscreen drawing.
BENCHMARK(BM_FrameWhileDraggingARun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameWhileDrawThreeAnimates(benchmark::State& state) {
  Screen screen(3);
  Engine::EventSystem& input = screen.world.eventSystem();
  int animating = 0;
  int frames = 0;
  for (auto _ : state) {
    // A new action waits until both counts are zero, so animations never overlap by a second tap.
    // An empty stock has no card to tap, hence the direct call to OnStockPosClick.
    if (GameCard::flipping_to_waste_card_count() == 0 && GameCard::moving_card_count() == 0) {
      if (const Card* top = screen.game.StockTop()) {
        input.TapCenterOf(*screen.Object(*top).gameObject());
      } else {
        screen.play->OnStockPosClick();
      }
    }
    screen.Frame(state.range(0) != 0);
    ++frames;
    // Counted after the frame, as one or nothing however many cards move: 45 such frames out of 60
    // give a share of 0.75.
    animating += GameCard::flipping_to_waste_card_count() > 0 || GameCard::moving_card_count() > 0;
  }
  state.counters["animatingShare"] = frames ? static_cast<double>(animating) / frames : 0;
}
BENCHMARK(BM_FrameWhileDrawThreeAnimates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Frames from a pointer movement until the dragged cards stand at the new place: 1 means
// they move in the very frame that takes the movement in (and is then drawn).
int FramesUntilMoved(Screen& screen, GameCard& card, Engine::Vector2 to) {
  // The target must differ from the card's present place, or no motion can be seen.
  const Engine::Vector3 before = card.rectTransform().localPosition();
  screen.world.eventSystem().PointerMove(0, to);
  for (int frames = 1; frames <= 10; ++frames) {
    screen.Frame();
    const Engine::Vector3 now = card.rectTransform().localPosition();
    if (now.x != before.x || now.y != before.y) return frames;
  }
  // No motion within ten frames: a value far above the real results, so that it stands out in the
  // maximum the caller keeps.
  return 99;
}

void BM_DragInputToMotionFrames(benchmark::State& state) {
  Screen screen(1);
  Card& king = LayRun(screen);
  GameCard& object = screen.Object(king);
  // The card furthest from the king is watched, so the figures cover the whole run following and
  // not just the card under the pointer.
  GameCard& top = screen.Object(*king.SelfAndAbove().back());
  int firstMotion = 0;
  int worst = 0;
  int samples = 0;
  for (auto _ : state) {
    const Engine::Vector2 grab = GrabPoint(object);
    screen.world.eventSystem().PointerDown(0, grab);
    screen.Frame();
    firstMotion = std::max(firstMotion, FramesUntilMoved(screen, top, {grab.x + 40, grab.y - 40}));
    // Each step goes 7 right and 5 towards lower y: k = 1 aims at (+47, -45) from the grab and k =
    // 20 at (+180, -140), where the pointer is then released.
    for (int k = 1; k <= 20; ++k) {
      worst = std::max(worst, FramesUntilMoved(screen, top,
                                               {grab.x + 40 + 7.0f * static_cast<float>(k),
                                                grab.y - 40 - 5.0f * static_cast<float>(k)}));
      ++samples;
    }
    screen.world.eventSystem().PointerUp(0, {grab.x + 180, grab.y - 140});
    // Half a second for the cards to settle, because the next round reads the king's place afresh
    // for its grab point.
    for (int k = 0; k < 30; ++k) screen.Frame();
  }
  state.counters["firstMotionFrames"] = firstMotion;
  state.counters["worstFollowFrames"] = worst;
  state.counters["samples"] = samples;
}
BENCHMARK(BM_DragInputToMotionFrames)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace Dev::Klondike
