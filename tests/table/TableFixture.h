// The table as the play screen builds it, for the table tests: a canvas with a 1080x1920
// card panel, the portrait layout, the identity deal and the 52 card objects in place.
#pragma once

#include <numeric>
#include <vector>

#include "GameLayoutResolve.h"
#include "KlondikeGame.h"
#include "PlayGameScene.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike::Testing {

struct TestTable {
  static constexpr float kFrame = Engine::Clock::defaultFixedStep;

  void BuildTable(int draw) {
    GameCard::ClearAnimationStatus();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* panel = world.CreateObject("CardPanel", canvas);
    panel->rectTransform().SetSizeDelta({1080, 1920});
    info.parentSize = {1080, 1920};
    layout.Resolve(info, true);
    layout.ComputePos(false, true);
    game.draw = draw;
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 1);
    game.NewGame(board);
    table = panel->AddComponent<PlayGameScene>();
    table->cardPanel = panel;
    table->layoutResolve = &layout;
    table->klondikeGame = &game;
    table->BuildContent();
    table->MapCardAndGameCard(game);
    table->UpdateCardsLayout(game);
  }

  // Steps until no card of the table animates any more (ten seconds at most).
  void SettleTable() {
    for (int frame = 0; frame < 600 && (frame < 2 || table->AnyCardAnimating()); ++frame)
      world.StepFrames(1);
  }

  Engine::World world{{.fixedStep = true}};
  SingleGameLayoutInfo info;
  GameLayoutResolve layout;
  KlondikeGame game;
  Engine::GameObject* canvas = nullptr;
  PlayGameScene* table = nullptr;
};

}  // namespace Dev::Klondike::Testing
