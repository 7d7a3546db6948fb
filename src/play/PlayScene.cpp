#include "PlayScene.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "AdStrategy.h"
#include "GameBehaviour.h"
#include "GameCard.h"
#include "GameData.h"
#include "GameLifeEvent.h"
#include "GameStatistic.h"
#include "LevelManager.h"
#include "LocalizeText.h"
#include "RtDialogHighStars.h"
#include "RtStrategy.h"
#include "RulesLog.h"
#include "ToolBarEntry.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/World.h"

namespace Dev::Klondike {

// A layer over the card panel with its geometry, so card-panel positions hold in it.
Engine::GameObject* PlayScene::SameGeometryLayer(const char* name) {
  Engine::GameObject* layer = world().CreateObject(name, cardPanel);
  Engine::RectTransform& rect = layer->rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return layer;
}

// A stretched child standing in for a part the layout lacks, so the screen still works.
Engine::GameObject* PlayScene::PartOfLayout(Engine::GameObject& layout, const char* name) {
  if (Engine::GameObject* part = UI::FindDescendant(layout, name)) return part;
  Log(std::string("play screen layout: no ") + name);
  Engine::GameObject* part = world().CreateObject(name, &layout);
  Engine::RectTransform& rect = part->rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return part;
}

// The tools of the tool table, the pause and the automatic completion, each to its handler.
void PlayScene::WireButtons() {
  auto wire = [this](Engine::Button* button, std::function<void()> action) {
    if (button) wired.emplace_back(button, button->onClick.Add(std::move(action)));
  };
  for (std::size_t i = 0; i < ToolBarEntries().size(); ++i) {
    const ToolBarEntry& entry = ToolBarEntries()[i];
    Engine::Button* button = gameUI->toolItems[i] ? gameUI->toolItems[i]->button : nullptr;
    this->*entry.button = button;
    wire(button, [this, handler = entry.handler] { (this->*handler)(); });
  }
  autoCompleteBtn = gameUI->autoCompleteBtn;
  wire(autoCompleteBtn, [this] { OnAutoComplete(); });
  wire(gameUI->pauseBtn, [this] { OnPauseBtn(); });
  if (autoCompleteBtn) autoCompleteBtn->gameObject()->SetActive(false);
}

PlayScene::TableDecor PlayScene::ReadTableDecor(Engine::GameObject& layout) const {
  TableDecor read;
  auto image = [this, &layout](const char* name) -> const Engine::Image* {
    Engine::GameObject* part = UI::FindDescendant(layout, name);
    if (!part) Log(std::string("play screen layout: no ") + name);
    return part ? part->GetComponent<Engine::Image>() : nullptr;
  };
  if (const Engine::Image* tint = image("pileTint")) read.pileTint = tint->color();
  if (const Engine::Image* glow = image("stockGlow")) {
    read.stockGlow = glow->color();
    read.stockGlowMargin = glow->rectTransform().sizeDelta();
  }
  return read;
}

// The pile places, the stock's glow, the ghosts' and effects' layers; the hints' prompt
// line is the layout's.
void PlayScene::BuildTableDecor() {
  decor = ReadTableDecor(*layoutRoot);
  auto dress = [this](Engine::RectTransform* rect, const PlaySceneSkin::SpritePtr& sprite) {
    Engine::Image* image = rect ? rect->gameObject()->GetComponent<Engine::Image>() : nullptr;
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    image->SetColor(decor.pileTint);
  };
  for (Engine::RectTransform* rect : playGameScene->foundationRtfs)
    dress(rect, skin.pileFoundation);
  for (Engine::RectTransform* rect : playGameScene->tableauRtfs) dress(rect, skin.pileFrame);
  dress(playGameScene->stockRtf, skin.pileStock);

  Engine::GameObject* tips = SameGeometryLayer("CardTipLayer");
  Engine::GameObject* stockFx = world().CreateObject("StockFx", tips);
  auto* stockGlow = stockFx->AddComponent<Engine::Image>();
  stockGlow->SetRaycastTarget(false);
  if (skin.stockHighlight) {
    stockGlow->SetSprite(skin.stockHighlight);
    stockGlow->SetType(Engine::ImageType::Sliced);
  } else {
    stockGlow->SetColor(decor.stockGlow);
  }
  stockFx->SetActive(false);

  cardTip = tips->AddComponent<GameCardTip>();
  cardTip->klondikeGame = klondikeGame;
  cardTip->gameScene = playGameScene;
  cardTip->tipLayer = tips;
  cardTip->stockFxImg = stockGlow;
  cardTip->cardPromptTxt = gameUI->cardPromptTxt;
  cardTip->promptGroup = gameUI->promptGroup;
  cardTip->glowSprite = skin.ghostGlow;
  cardTip->localize = localize;

  Engine::GameObject* fx = SameGeometryLayer("GameVFX");
  gameVFX = fx->AddComponent<GameVFX>();
  gameVFX->sparkSprite = skin.spark;
  gameVFX->wandSprite = skin.wand;
  gameVFX->BuildContent();
  gameVFX->PlaceOverFoundations(layoutResolve);
  playGameScene->onFoundationLanding = [this](int i) { gameVFX->PlayFoundationCollectFx(i); };
}

void PlayScene::BuildContent(Engine::GameObject& layout, bool isPortrait, bool isLeftHand) {
  layoutRoot = &layout;
  portrait = isPortrait;
  leftHand = isLeftHand;
  cardPanel = PartOfLayout(layout, "cardPanel");
  gameUI = PartOfLayout(layout, "gameUI")->AddComponent<UI::GameUI>();
  gameUI->Bind();
  gameUI->UpdateBottomImmediately(bannerRoom);
  gameUI->Setup(leftHand);
  if (gameUI->coinCountView) gameUI->coinCountView->playSound = playSound;
  WireButtons();
  BuildTable();
  BuildTableDecor();
  PlaceOverPiles();
  if (!eatRaycaster) eatRaycaster = &EatRaycasterView::Create(world(), *gameObject());
  Zara::Dev::Framework::EventBusEx::Instance().AddListener(
      Zara::Dev::Framework::Listener<Zara::Dev::Framework::LeftHandEvt>(
          this, &PlayScene::OnLeftHandChange));
  ShowControls();
}

// The table takes the card panel less what the bars cover of it.
void PlayScene::BuildTable() {
  ResolveLayout(cardPanel->rectTransform().rect().Size());

  playGameScene = cardPanel->AddComponent<PlayGameScene>();
  playGameScene->cardPanel = cardPanel;
  playGameScene->playGameCanvasGroup = cardPanel->AddComponent<Engine::CanvasGroup>();
  playGameScene->layoutResolve = &layoutResolve;
  playGameScene->klondikeGame = klondikeGame;
  playGameScene->gameSceneEventHandler = this;
  playGameScene->playSound = playSound;
  playGameScene->onDealStart = [this] { GameStatistic::LogStartGame(klondikeGame->level); };
  playGameScene->onPanelResize = [this](Engine::Vector2 newSize) { return Relayout(newSize); };
  playGameScene->rimLightSprite = skin.cardHighlight;
  playGameScene->BuildContent();
  for (GameCard* card : playGameScene->gameCards) card->gameCardEventHandlers.push_back(this);
  // A tap on the empty stock's place recycles the waste.
  Engine::GameObject* stockFrame = playGameScene->stockRtf->gameObject();
  stockFrame->GetComponent<Engine::Image>()->SetRaycastTarget(true);
  stockFrame->AddComponent<Engine::Button>()->onClick.Add([this] { OnStockPosClick(); });
}

// On the play screen the side buttons keep away; the coins and the play controls come in.
void PlayScene::ShowControls() {
  if (!gameUI) return;
  gameUI->ShowSettingBtn(false);
  gameUI->ShowExitBtn(false);
  gameUI->ShowThemeBtn(false);
  gameUI->ShowLocateBtn(false);
  gameUI->ShowCoinCountView(true, true);
  gameUI->ShowPlayGameUI(true);
  if (playGameScene) playGameScene->ShowAllCardAndUI(true, false);
  if (klondikeGame) UpdateToolButtons();
}

void PlayScene::ResolveLayout(Engine::Vector2 size) {
  const Engine::RectTransform& panelRect = cardPanel->rectTransform();
  layoutInfo.parentSize = size;
  layoutInfo.topPanelHeight = std::max(0.0f, gameUI->TopPanelHeight() + panelRect.offsetMax().y);
  layoutInfo.bottomPanelHeight = std::max(0.0f, gameUI->BottomRoom() - panelRect.offsetMin().y);
  layoutResolve.Resolve(FittedToPanel(layoutInfo, size, portrait), portrait);
  layoutResolve.ComputePos(leftHand, portrait);
}

// A resized window or a turned phone: the bars keep to their anchors, the layout of the
// table is resolved again for the card panel's new size and every card takes its place at
// once. Not while a tool's sequence runs its cards.
bool PlayScene::Relayout(Engine::Vector2) {
  if (autoCompleting || usingMagic || ignoreBottomBtns ||
      (eatRaycaster && eatRaycaster->IsEating()))
    return false;
  const Engine::Vector2 screen = world().screenSize();
  const bool nowPortrait = screen.y >= screen.x;
  if (nowPortrait != portrait && loadLayout) {
    if (victoryDialog.Get()) return false;  // the controls stay away until the way on
    Rebuild(nowPortrait);
    return true;
  }
  if (measureBannerRoom) bannerRoom = measureBannerRoom();
  gameUI->UpdateBottomImmediately(bannerRoom);
  StopHint();
  ResolveLayout(cardPanel->rectTransform().rect().Size());
  PlaceOverPiles();
  playGameScene->UpdateCardsLayout(*klondikeGame);
  return true;
}

// The other orientation has its own layout: the screen is built again from it around the
// deal as it stands.
void PlayScene::Rebuild(bool nowPortrait) {
  StopHint();
  if (measureBannerRoom) bannerRoom = measureBannerRoom();
  for (auto& [button, id] : wired) button->onClick.Remove(id);
  wired.clear();
  Zara::Dev::Framework::EventBusEx::Instance().RemoveListener(
      Zara::Dev::Framework::Listener<Zara::Dev::Framework::LeftHandEvt>(
          this, &PlayScene::OnLeftHandChange));
  layoutRoot->SetActive(false);
  world().Destroy(layoutRoot);
  cardTip = nullptr;
  gameVFX = nullptr;
  BuildContent(loadLayout(nowPortrait), nowPortrait, leftHand);
  DisplayGame();
}

void PlayScene::PlaceOverPiles() {
  layoutResolve.ComputePos(leftHand, portrait);
  playGameScene->LayoutFixedTransform();
  if (gameVFX) gameVFX->PlaceOverFoundations(layoutResolve);
  if (cardTip && cardTip->stockFxImg) {
    Engine::RectTransform& glow = cardTip->stockFxImg->rectTransform();
    glow.SetLocalPosition(layoutResolve.GetStockPos());
    glow.SetSizeDelta(layoutResolve.cardSize + decor.stockGlowMargin);
  }
}

void PlayScene::OnLeftHandChange(const Zara::Dev::Framework::LeftHandEvt&) {
  leftHand = GameData::Instance().LeftHand();
  StopHint();
  PlaceOverPiles();
  gameUI->UpdateWithHand(leftHand);
  playGameScene->UpdateCardsLayout(*klondikeGame);
}

void PlayScene::OnDestroy() {
  for (auto& [button, id] : wired) button->onClick.Remove(id);
  wired.clear();
  Zara::Dev::Framework::EventBusEx::Instance().RemoveListener(
      Zara::Dev::Framework::Listener<Zara::Dev::Framework::LeftHandEvt>(
          this, &PlayScene::OnLeftHandChange));
}

void PlayScene::DisplayGame() {
  if (cardTip) cardTip->StopPlayTipCardTransform();
  PlaceOverPiles();
  playGameScene->MapCardAndGameCard(*klondikeGame);
  playGameScene->UpdateCardsLayout(*klondikeGame);
  ShowMessage(klondikeGame->complete ? GameBehaviour::Language("play_solved") : "");
  const Level* level = klondikeGame->level;
  gameUI->ShowLevel(level ? GameBehaviour::Language("Level") + " " + std::to_string(level->id + 1)
                          : "");
  winCounted = klondikeGame->complete;  // a deal restored as won was counted when it was won
  if (klondikeGame->time > 0) StartTimeRecord();
  UpdateToolButtons();
}

bool PlayScene::NewGame(const Level& level) {
  if (!boardCodec || GameCard::IsProcessingGameCard() || autoCompleting || ignoreBottomBtns ||
      usingMagic)
    return false;
  Log("NewGame:" + std::to_string(level.id));
  OnNewGame(false);
  if (!klondikeGame->NewGame(level, *boardCodec)) return false;
  klondikeGame->gameTipComputer.OnNewGame();
  DisplayGame();
  playGameScene->DealAnimation();
  return true;
}

// Counts the game; a replay first ends the deal it gives up, for the statistics.
void PlayScene::OnNewGame(bool replay) {
  GameLifeEvent::Instance().OnNewGame(klondikeGame, replay);
  Sound("ResetCollectBonus");
  StopTimeRecord();
}

void PlayScene::ReplayCurrentGame() {
  if (GameCard::IsProcessingGameCard() || autoCompleting || ignoreBottomBtns || usingMagic) return;
  OnNewGame(true);
  Progress().Replay();
  DisplayGame();
  // A replay may bring an interstitial first; the deal follows when it closes.
  Engine::WeakRef<PlayGameScene> table = playGameScene;
  auto deal = [table] {
    if (PlayGameScene* alive = table.Get()) alive->DealAnimation();
  };
  AdStrategy& ads = AdStrategy::Instance();
  if (!ads.NeedInterstialAd()) return deal();
  ads.ShowInterstial(deal, InterAdType::restart_game);
}

void PlayScene::OnStockPosClick() {
  StopHint();
  // The recycle pays its charge as its animation begins.
  if (klondikeGame->stock.Empty()) playGameScene->RecycleUseWaste();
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

// ---- table and card notifications ---------------------------------------------------

void PlayScene::OnCardTransformAnimationBegin(const Operation& transforms, bool undo) {
  if (clock.IsEmpty()) StartTimeRecord();
  StopHint();
  if (!klondikeGame->complete) ShowMessage("");  // a "no more moves" note is out of date
  Progress().OperationBegins(transforms, undo);
  UpdateToolButtons();
}

void PlayScene::OnCardTransformAnimationComplete(const Operation& transforms, bool) {
  if (Progress().OperationLands(transforms)) RunWin();
  // Foundation arrivals in a row climb the scale; any other move starts it again.
  if (!transforms.empty() && !IsFoundationType(CardTransform::GetMainTransform(transforms).to.type))
    Sound("ResetCollectBonus");
}

void PlayScene::OnUserOperate(bool) {}

void PlayScene::OnSelectChange(GameCard&) { StopHint(); }

void PlayScene::OnBeginDrag(GameCard&, Engine::Vector3) {
  StopHint();
  if (clock.IsEmpty()) StartTimeRecord();
}

void PlayScene::StopHint() {
  if (cardTip) cardTip->StopPlayTipCardTransform();
}

void PlayScene::Log(std::string_view line) const { ::Dev::Klondike::Log(line); }

void PlayScene::Update() {
  if (!klondikeGame || !gameUI || !gameUI->scoreTxt) return;
  gameUI->scoreTxt->SetText(
      GameBehaviour::LanFormat("play_score", {std::to_string(klondikeGame->ShowScore())}));
}

void PlayScene::ShowMessage(const std::string& text) const {
  if (gameUI && gameUI->messageTxt) gameUI->messageTxt->SetText(text);
}

}  // namespace Dev::Klondike
