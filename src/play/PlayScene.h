// The play screen around the table: lays the table out for its panel, shows deals, runs
// the deal clock, scores every animated list of records, recycles from the stock spot,
// undoes, and settles the win. Receives the table's notifications. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "EasyBehaviour.h"
#include "GameLayoutResolve.h"
#include "IGameSceneEventHandler.h"
#include "PlayGameScene.h"
#include "ScoreStrategy.h"
#include "engine/Text.h"

namespace Dev::Klondike {

class PlayScene : public Zara::Dev::EasyBehaviour, public IGameSceneEventHandler {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<PlayScene>(); }

  KlondikeGame* klondikeGame = nullptr;
  PlayGameScene* playGameScene = nullptr;
  SingleGameLayoutInfo layoutInfo;
  GameLayoutResolve layoutResolve;
  ScoreStrategy scoreStrategy;
  IRandom* random = nullptr;
  Engine::Text* scoreText = nullptr;
  Engine::Text* timeText = nullptr;
  Engine::Text* movesText = nullptr;
  Engine::Text* messageText = nullptr;
  std::function<void(std::string_view)> playSound;

  // Builds the screen under this object: top bar, card panel with the table, tool bar.
  void BuildContent(bool portrait, bool leftHand);
  // Shows the board as it stands, without animation.
  void DisplayGame();
  // A new random deal of the same draw mode, dealt with its animation.
  void NewGame();
  void ReplayCurrentGame();
  void OnStockPosClick();
  void OnUndoBtn();
  void StartTimeRecord();
  void StopTimeRecord();

  void OnCardTransformAnimationBegin(const Operation& transforms, bool undo) override;
  void OnCardTransformAnimationComplete(const Operation& transforms, bool undo) override;
  void OnUserOperate(bool correct) override;
  void OnDealCardAnimationComplete() override {}

 protected:
  void Update() override;

 private:
  Engine::GameObject* MakeButton(Engine::GameObject* parent, const std::string& name, const std::string& label,
                                 Engine::Vector2 pos, std::function<void()> onClick);
  Engine::Text* MakeLabel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 pos,
                          Engine::TextAnchor alignment, int size);
  void RunWin();
  Engine::Routine DealClock();

  bool leftHand = false;
  bool portrait = true;
  Engine::RoutineHandle clock;
  static constexpr float kTopBarHeight = 150;
  static constexpr float kToolBarHeight = 190;
};

}  // namespace Dev::Klondike
