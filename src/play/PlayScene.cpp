#include "PlayScene.h"

#include "GameCard.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Dev::Klondike {

namespace {

constexpr Engine::Color kBarColour{0.05f, 0.18f, 0.12f, 0.85f};
constexpr Engine::Color kButtonColour{0.95f, 0.86f, 0.55f, 1};
constexpr Engine::Color kLabelColour{1, 1, 1, 1};

// A child stretched across the width of its parent, hugging its top or bottom edge.
Engine::GameObject* Bar(Engine::World& world, Engine::GameObject* parent, const char* name, bool top, float height) {
  Engine::GameObject* bar = world.CreateObject(name, parent);
  Engine::RectTransform& rect = bar->rectTransform();
  rect.SetAnchorMin({0, top ? 1.0f : 0.0f});
  rect.SetAnchorMax({1, top ? 1.0f : 0.0f});
  rect.SetPivot({0.5f, top ? 1.0f : 0.0f});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
  auto* image = bar->AddComponent<Engine::Image>();
  image->SetColor(kBarColour);
  return bar;
}

}  // namespace

Engine::Text* PlayScene::MakeLabel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 pos,
                                   Engine::TextAnchor alignment, int size) {
  Engine::GameObject* object = world().CreateObject(name, parent);
  object->rectTransform().SetSizeDelta({330, 80});
  object->rectTransform().SetAnchoredPosition(pos);
  auto* text = object->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(alignment);
  text->SetColor(kLabelColour);
  return text;
}

Engine::GameObject* PlayScene::MakeButton(Engine::GameObject* parent, const std::string& name,
                                          const std::string& label, Engine::Vector2 pos,
                                          std::function<void()> onClick) {
  Engine::GameObject* object = world().CreateObject(name, parent);
  object->rectTransform().SetSizeDelta({220, 120});
  object->rectTransform().SetAnchoredPosition(pos);
  object->AddComponent<Engine::Image>()->SetColor(kButtonColour);
  object->AddComponent<Engine::Button>()->onClick.Add(std::move(onClick));
  Engine::Text* text = MakeLabel(object, "Label", {0, 0}, Engine::TextAnchor::MiddleCenter, 44);
  text->SetColor({0.15f, 0.12f, 0.05f, 1});
  text->gameObject()->rectTransform().SetSizeDelta({220, 120});
  text->SetText(label);
  return object;
}

void PlayScene::BuildContent(bool isPortrait, bool isLeftHand) {
  portrait = isPortrait;
  leftHand = isLeftHand;
  Engine::GameObject* self = gameObject();
  const Engine::Vector2 size = self->rectTransform().rect().Size();

  Engine::GameObject* panel = world().CreateObject("CardPanel", self);
  panel->rectTransform().SetSizeDelta(size);
  layoutInfo.parentSize = size;
  layoutInfo.topPanelHeight = kTopBarHeight;
  layoutInfo.bottomPanelHeight = kToolBarHeight + 10;
  if (!portrait) layoutInfo.targetScreenSize = {size.y, size.x};
  layoutResolve.Resolve(layoutInfo, portrait);
  layoutResolve.ComputePos(leftHand, portrait);

  playGameScene = panel->AddComponent<PlayGameScene>();
  playGameScene->cardPanel = panel;
  playGameScene->layoutResolve = &layoutResolve;
  playGameScene->klondikeGame = klondikeGame;
  playGameScene->gameSceneEventHandler = this;
  playGameScene->random = random;
  playGameScene->playSound = playSound;
  playGameScene->BuildContent();
  // A tap on the empty stock's place recycles the waste.
  Engine::GameObject* stockFrame = playGameScene->stockRtf->gameObject();
  stockFrame->GetComponent<Engine::Image>()->SetRaycastTarget(true);
  stockFrame->AddComponent<Engine::Button>()->onClick.Add([this] { OnStockPosClick(); });

  Engine::GameObject* top = Bar(world(), self, "TopBar", true, kTopBarHeight);
  scoreText = MakeLabel(top, "Score", {-size.x / 2 + 190, 0}, Engine::TextAnchor::MiddleLeft, 44);
  timeText = MakeLabel(top, "Time", {0, 0}, Engine::TextAnchor::MiddleCenter, 44);
  movesText = MakeLabel(top, "Moves", {size.x / 2 - 190, 0}, Engine::TextAnchor::MiddleRight, 44);
  Engine::GameObject* bottom = Bar(world(), self, "ToolBar", false, kToolBarHeight);
  MakeButton(bottom, "NewButton", "New", {-size.x / 4, 0}, [this] { NewGame(); });
  MakeButton(bottom, "ReplayButton", "Replay", {0, 0}, [this] { ReplayCurrentGame(); });
  MakeButton(bottom, "UndoButton", "Undo", {size.x / 4, 0}, [this] { OnUndoBtn(); });
  messageText = MakeLabel(self, "Message", {0, 0}, Engine::TextAnchor::MiddleCenter, 72);
  messageText->gameObject()->rectTransform().SetSizeDelta({size.x, 200});
}

void PlayScene::DisplayGame() {
  layoutResolve.ComputePos(leftHand, portrait);
  playGameScene->LayoutFixedTransform();
  playGameScene->MapCardAndGameCard(*klondikeGame);
  playGameScene->UpdateCardsLayout(*klondikeGame);
  messageText->SetText(klondikeGame->complete ? "Solved!" : "");
  if (klondikeGame->time > 0) StartTimeRecord();
}

void PlayScene::NewGame() {
  if (!random || GameCard::IsProcessingGameCard()) return;
  StopTimeRecord();
  if (klondikeGame->IsEmpty()) klondikeGame->draw = 1;
  klondikeGame->RandomGame(*random);
  klondikeGame->gameTipComputer.OnNewGame();
  DisplayGame();
  playGameScene->DealAnimation(false);
}

void PlayScene::ReplayCurrentGame() {
  if (GameCard::IsProcessingGameCard()) return;
  StopTimeRecord();
  klondikeGame->ReplayGame();
  klondikeGame->gameTipComputer.OnNewGame();
  DisplayGame();
  playGameScene->DealAnimation(false);
}

void PlayScene::OnStockPosClick() {
  if (!klondikeGame->stock.Empty()) return;
  if (playGameScene->RecycleUseWaste()) scoreStrategy.RecycleWast(*klondikeGame);
}

void PlayScene::OnUndoBtn() {
  if (GameCard::IsProcessingGameCard()) return;
  playGameScene->Undo();
}

// ---- deal clock ---------------------------------------------------------------------

Engine::Routine PlayScene::DealClock() {
  while (true) {
    klondikeGame->AddTime();
    co_await Engine::Wait(1.0f);
  }
}

void PlayScene::StartTimeRecord() {
  StopTimeRecord();
  if (!klondikeGame->complete) clock = StartRoutine(DealClock());
}

void PlayScene::StopTimeRecord() { clock = SafeStopRoutine(clock); }

// ---- table notifications --------------------------------------------------------------

void PlayScene::OnCardTransformAnimationBegin(const Operation& transforms, bool undo) {
  if (clock.IsEmpty()) StartTimeRecord();
  scoreStrategy.UpdateNormalScore(*klondikeGame, transforms, undo);
}

void PlayScene::OnCardTransformAnimationComplete(const Operation& transforms, bool undo) {
  if (klondikeGame->IsAllCollectToFoundation() && !klondikeGame->complete) RunWin();
  klondikeGame->gameTipComputer.OnCardTransformAnimationComplete(transforms, undo);
  klondikeGame->RecordNoMoveWastTop();
}

void PlayScene::OnUserOperate(bool) {}

void PlayScene::RunWin() {
  klondikeGame->complete = true;
  StopTimeRecord();
  scoreStrategy.SettleScore(*klondikeGame);
  messageText->SetText("Solved!");
  if (playSound) playSound("win");
}

void PlayScene::Update() {
  if (!klondikeGame || !scoreText) return;
  const int seconds = static_cast<int>(klondikeGame->time);
  char clockText[16];
  std::snprintf(clockText, sizeof clockText, "%d:%02d", seconds / 60, seconds % 60);
  scoreText->SetText("Score " + std::to_string(klondikeGame->ShowScore()));
  timeText->SetText(clockText);
  movesText->SetText("Moves " + std::to_string(klondikeGame->MoveCount()));
}

}  // namespace Dev::Klondike
