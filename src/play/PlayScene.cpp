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

namespace {

constexpr Engine::Color kBarColour{0.03f, 0.14f, 0.09f, 0.88f};
constexpr Engine::Color kButtonColour{0.95f, 0.86f, 0.55f, 1};
constexpr Engine::Color kLabelColour{1, 1, 1, 1};
constexpr Engine::Color kPromptColour{1.0f, 0.95f, 0.7f, 1};
constexpr Engine::Color kCountBadgeColour{0.85f, 0.15f, 0.12f, 1};
constexpr Engine::Color kPriceBadgeColour{0.96f, 0.72f, 0.16f, 1};
constexpr float kToolButtonSize = 150;

// A child stretched across the width of its parent, hugging its top or bottom edge.
Engine::GameObject* Bar(Engine::World& world, Engine::GameObject* parent, const char* name,
                        bool top, float height) {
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

Engine::Text* PlayScene::MakeLabel(Engine::GameObject* parent, const std::string& name,
                                   Engine::Vector2 pos, Engine::TextAnchor alignment, int size) {
  Engine::GameObject* object = world().CreateObject(name, parent);
  object->rectTransform().SetSizeDelta({330, 80});
  object->rectTransform().SetAnchoredPosition(pos);
  auto* text = object->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(alignment);
  text->SetColor(kLabelColour);
  text->SetRaycastTarget(false);
  return text;
}

// An icon button with its name under it (a language key, kept in the player's language); a
// plain gold plate when there is no icon.
Engine::GameObject* PlayScene::MakeButton(Engine::GameObject* parent, const std::string& name,
                                          const std::string& label, Engine::Vector2 pos,
                                          const PlaySceneSkin::SpritePtr& icon,
                                          std::function<void()> onClick) {
  Engine::GameObject* object = world().CreateObject(name, parent);
  object->rectTransform().SetSizeDelta({kToolButtonSize, kToolButtonSize});
  object->rectTransform().SetAnchoredPosition({pos.x, pos.y + 22});
  auto* image = object->AddComponent<Engine::Image>();
  if (icon) {
    image->SetSprite(icon);
    image->SetPreserveAspect(true);
  } else {
    image->SetColor(kButtonColour);
  }
  object->AddComponent<Engine::Button>()->onClick.Add(std::move(onClick));
  Engine::Text* text = MakeLabel(object, "Label", {0, -kToolButtonSize / 2 - 26},
                                 Engine::TextAnchor::MiddleCenter, 34);
  text->gameObject()->rectTransform().SetSizeDelta({kToolButtonSize + 40, 48});
  text->gameObject()->AddComponent<LocalizeText>()->key = label;
  text->SetText(GameBehaviour::Language(label));
  return object;
}

// A layer over the card panel with its geometry, so card-panel positions hold in it.
Engine::GameObject* PlayScene::SameGeometryLayer(const char* name, Engine::Vector2 size) {
  Engine::GameObject* layer = world().CreateObject(name, gameObject());
  layer->rectTransform().SetSizeDelta(size);
  return layer;
}

// New and replay, then the tools of the tool table, each an item with its two badges.
void PlayScene::BuildToolBar(Engine::GameObject* bottom, float width) {
  toolBarStep = std::min((width - 40) / 6.0f, 190.0f);  // the badges stay on the screen
  toolBarSlots.clear();
  toolBarSlots.push_back(
      MakeButton(bottom, "NewButton", "play_new", {}, skin.newGame, [this] { NewGame(); }));
  toolBarSlots.push_back(MakeButton(bottom, "ReplayButton", "play_replay", {}, skin.replay,
                                    [this] { ReplayCurrentGame(); }));
  for (std::size_t i = 0; i < ToolBarEntries().size(); ++i) {
    const ToolBarEntry& entry = ToolBarEntries()[i];
    Engine::GameObject* object =
        MakeButton(bottom, entry.name, entry.label, {}, skin.*entry.icon,
                   [this, handler = entry.handler] { (this->*handler)(); });
    this->*entry.button = object->GetComponent<Engine::Button>();
    toolItems[i] = MakeOpBarItem(*object);
    toolItems[i]->SetPrice(entry.price);
    toolBarSlots.push_back(object);
  }
  UpdateWithHand();
}

UI::OpBarItem* PlayScene::MakeOpBarItem(Engine::GameObject& object) {
  auto* item = object.AddComponent<UI::OpBarItem>();
  item->button = object.GetComponent<Engine::Button>();
  item->iconImg = object.GetComponent<Engine::Image>();
  auto badge = [&](const char* name, Engine::Vector2 pos, Engine::Color colour) {
    Engine::GameObject* plate = world().CreateObject(name, &object);
    plate->rectTransform().SetSizeDelta({74, 48});
    plate->rectTransform().SetAnchoredPosition(pos);
    auto* image = plate->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    if (skin.badge) {
      image->SetSprite(skin.badge);
      image->SetType(Engine::ImageType::Sliced);
    }
    image->SetColor(colour);
    Engine::Text* text = MakeLabel(plate, "Count", {0, 1}, Engine::TextAnchor::MiddleCenter, 30);
    text->gameObject()->rectTransform().SetSizeDelta({74, 48});
    return std::pair{plate, text};
  };
  const float corner = kToolButtonSize / 2;
  std::tie(item->countBadge, item->countTxt) =
      badge("Badge", {corner - 24, corner - 18}, skin.badge ? kLabelColour : kCountBadgeColour);
  std::tie(item->priceBadge, item->priceTxt) =
      badge("Price", {corner - 24, -corner + 30}, kPriceBadgeColour);
  return item;
}

// The bar's order mirrors for the left hand, so the tools stay under the same thumb.
void PlayScene::UpdateWithHand() {
  const float x0 = -2.5f * toolBarStep;
  const std::size_t last = toolBarSlots.size() - 1;
  for (std::size_t i = 0; i < toolBarSlots.size(); ++i) {
    const std::size_t slot = leftHand ? last - i : i;
    Engine::RectTransform& rect = toolBarSlots[i]->rectTransform();
    rect.SetAnchoredPosition(
        {x0 + static_cast<float>(slot) * toolBarStep, rect.anchoredPosition().y});
  }
}

// The pile places, the stock's glow, the prompt line and the ghosts' and effects' layers.
void PlayScene::BuildTableDecor() {
  auto dress = [](Engine::RectTransform* rect, const PlaySceneSkin::SpritePtr& sprite) {
    Engine::Image* image = rect ? rect->gameObject()->GetComponent<Engine::Image>() : nullptr;
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    image->SetColor(
        {0.12f, 0.28f, 0.2f, 0.75f});  // dark lines read over light and dark backgrounds alike
  };
  for (Engine::RectTransform* rect : playGameScene->foundationRtfs)
    dress(rect, skin.pileFoundation);
  for (Engine::RectTransform* rect : playGameScene->tableauRtfs) dress(rect, skin.pileFrame);
  dress(playGameScene->stockRtf, skin.pileStock);

  const Engine::Vector2 size = layoutInfo.parentSize;
  Engine::GameObject* tips = SameGeometryLayer("CardTipLayer", size);
  Engine::GameObject* stockFx = world().CreateObject("StockFx", tips);
  stockFx->rectTransform().SetSizeDelta(
      {layoutResolve.cardSize.x + 44, layoutResolve.cardSize.y + 44});
  stockFx->rectTransform().SetLocalPosition(layoutResolve.GetStockPos());
  auto* stockGlow = stockFx->AddComponent<Engine::Image>();
  stockGlow->SetRaycastTarget(false);
  if (skin.stockHighlight) {
    stockGlow->SetSprite(skin.stockHighlight);
    stockGlow->SetType(Engine::ImageType::Sliced);
  } else {
    stockGlow->SetColor({1.0f, 0.93f, 0.45f, 1});
  }
  stockFx->SetActive(false);

  // The prompt sits on a dark plate so that it reads over any background.
  Engine::GameObject* plate = world().CreateObject("CardPrompt", gameObject());
  plate->rectTransform().SetSizeDelta({560, 92});
  plate->rectTransform().SetAnchoredPosition({0, -size.y / 2 + layoutInfo.bottomPanelHeight + 60});
  auto* plateImage = plate->AddComponent<Engine::Image>();
  plateImage->SetColor({0.02f, 0.08f, 0.05f, 0.62f});
  plateImage->SetRaycastTarget(false);
  auto* promptGroup = plate->AddComponent<Engine::CanvasGroup>();
  promptGroup->blocksRaycasts = false;
  Engine::Text* prompt = MakeLabel(plate, "Text", {0, 0}, Engine::TextAnchor::MiddleCenter, 50);
  prompt->gameObject()->rectTransform().SetSizeDelta({560, 92});
  prompt->SetColor(kPromptColour);
  plate->SetActive(false);

  cardTip = tips->AddComponent<GameCardTip>();
  cardTip->klondikeGame = klondikeGame;
  cardTip->gameScene = playGameScene;
  cardTip->tipLayer = tips;
  cardTip->stockFxImg = stockGlow;
  cardTip->cardPromptTxt = prompt;
  cardTip->promptGroup = promptGroup;
  cardTip->glowSprite = skin.ghostGlow;
  cardTip->localize = localize;

  Engine::GameObject* fx = SameGeometryLayer("GameVFX", size);
  gameVFX = fx->AddComponent<GameVFX>();
  gameVFX->sparkSprite = skin.spark;
  gameVFX->wandSprite = skin.wand;
  gameVFX->BuildContent();
  gameVFX->PlaceOverFoundations(layoutResolve);
  playGameScene->onFoundationLanding = [this](int i) { gameVFX->PlayFoundationCollectFx(i); };
}

void PlayScene::BuildContent(bool isPortrait, bool isLeftHand) {
  portrait = isPortrait;
  leftHand = isLeftHand;
  Engine::GameObject* self = gameObject();
  const Engine::Vector2 size = self->rectTransform().rect().Size();

  Engine::GameObject* panel = world().CreateObject("CardPanel", self);
  panel->rectTransform().SetSizeDelta(size);
  ResolveLayout(size);

  playGameScene = panel->AddComponent<PlayGameScene>();
  playGameScene->cardPanel = panel;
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
  BuildTableDecor();

  Engine::GameObject* top = Bar(world(), self, "TopBar", true, kTopBarHeight);
  scoreText = MakeLabel(top, "Score", {}, Engine::TextAnchor::MiddleLeft, 44);
  timeText = MakeLabel(top, "Time", {0, 0}, Engine::TextAnchor::MiddleCenter, 44);
  movesText = MakeLabel(top, "Moves", {}, Engine::TextAnchor::MiddleRight, 44);
  Engine::GameObject* bottom = Bar(world(), self, "ToolBar", false, kToolBarHeight);
  BuildToolBar(bottom, size.x);
  Engine::GameObject* autoButton = MakeButton(self, "AutoCompleteButton", "play_auto", {0, 0},
                                              skin.autoComplete, [this] { OnAutoComplete(); });
  autoCompleteBtn = autoButton->GetComponent<Engine::Button>();
  autoButton->SetActive(false);
  messageText = MakeLabel(self, "Message", {0, 0}, Engine::TextAnchor::MiddleCenter, 72);
  PlaceBars(size);
  PlaceOverPiles();
  eatRaycaster = &EatRaycasterView::Create(world(), *self);
  Zara::Dev::Framework::EventBusEx::Instance().AddListener(
      Zara::Dev::Framework::Listener<Zara::Dev::Framework::LeftHandEvt>(
          this, &PlayScene::OnLeftHandChange));
}

void PlayScene::ResolveLayout(Engine::Vector2 size) {
  layoutInfo.parentSize = size;
  layoutInfo.topPanelHeight = kTopBarHeight;
  layoutInfo.bottomPanelHeight = kToolBarHeight + 10 + bannerRoom;
  layoutResolve.Resolve(FittedToPanel(layoutInfo, size, portrait), portrait);
  layoutResolve.ComputePos(leftHand, portrait);
}

// The bars hug the panel's edges; in landscape the foundations and the stock run the full
// height at the sides, so the top bar spans only the columns between them.
void PlayScene::PlaceBars(Engine::Vector2 size) {
  const float inset = portrait ? 0.0f : layoutInfo.padding.x + layoutResolve.cardSize.x + 24;
  Engine::GameObject* self = gameObject();
  if (Engine::GameObject* top = self->Find("TopBar"))
    top->rectTransform().SetSizeDelta({-2 * inset, kTopBarHeight});
  const float half = size.x / 2 - inset;
  scoreText->rectTransform().SetAnchoredPosition({-half + 190, 0});
  movesText->rectTransform().SetAnchoredPosition({half - 190, 0});
  if (Engine::GameObject* bottom = self->Find("ToolBar"))
    bottom->rectTransform().SetAnchoredPosition({0, bannerRoom});
  toolBarStep = std::min((size.x - 40) / 6.0f, 190.0f);  // the badges stay on the screen
  UpdateWithHand();
  if (Engine::GameObject* prompt = self->Find("CardPrompt"))
    prompt->rectTransform().SetAnchoredPosition(
        {0, -size.y / 2 + layoutInfo.bottomPanelHeight + 60});
  messageText->rectTransform().SetSizeDelta({size.x, 200});
}

// A resized window or a turned phone: the layout is resolved again for the new size and
// every card takes its place at once. Not while a tool's sequence runs its cards.
bool PlayScene::Relayout(Engine::Vector2 size) {
  if (autoCompleting || usingMagic || ignoreBottomBtns ||
      (eatRaycaster && eatRaycaster->IsEating()))
    return false;
  if (measureBannerRoom) bannerRoom = measureBannerRoom();
  const Engine::Vector2 screen = world().screenSize();
  portrait = screen.y >= screen.x;
  StopHint();
  ResolveLayout(size);
  for (const char* layer : {"CardPanel", "CardTipLayer", "GameVFX"}) {
    if (Engine::GameObject* object = gameObject()->Find(layer))
      object->rectTransform().SetSizeDelta(size);
  }
  PlaceBars(size);
  PlaceOverPiles();
  playGameScene->UpdateCardsLayout(*klondikeGame);
  return true;
}

void PlayScene::PlaceOverPiles() {
  layoutResolve.ComputePos(leftHand, portrait);
  playGameScene->LayoutFixedTransform();
  if (gameVFX) gameVFX->PlaceOverFoundations(layoutResolve);
  if (cardTip && cardTip->stockFxImg) {
    Engine::RectTransform& glow = cardTip->stockFxImg->rectTransform();
    glow.SetLocalPosition(layoutResolve.GetStockPos());
    glow.SetSizeDelta({layoutResolve.cardSize.x + 44, layoutResolve.cardSize.y + 44});
  }
  if (autoCompleteBtn) {
    const Engine::Vector2 size = layoutInfo.parentSize;
    autoCompleteBtn->rectTransform().SetAnchoredPosition(
        {leftHand ? -size.x / 2 + 110 : size.x / 2 - 110,
         -size.y / 2 + layoutInfo.bottomPanelHeight + 120});
  }
}

void PlayScene::OnLeftHandChange(const Zara::Dev::Framework::LeftHandEvt&) {
  leftHand = GameData::Instance().LeftHand();
  StopHint();
  PlaceOverPiles();
  UpdateWithHand();
  playGameScene->UpdateCardsLayout(*klondikeGame);
}

void PlayScene::OnDestroy() {
  Zara::Dev::Framework::EventBusEx::Instance().RemoveListener(
      Zara::Dev::Framework::Listener<Zara::Dev::Framework::LeftHandEvt>(
          this, &PlayScene::OnLeftHandChange));
}

void PlayScene::DisplayGame() {
  if (cardTip) cardTip->StopPlayTipCardTransform();
  PlaceOverPiles();
  playGameScene->MapCardAndGameCard(*klondikeGame);
  playGameScene->UpdateCardsLayout(*klondikeGame);
  messageText->SetText(klondikeGame->complete ? GameBehaviour::Language("play_solved") : "");
  winCounted = klondikeGame->complete;  // a deal restored as won was counted when it was won
  if (klondikeGame->time > 0) StartTimeRecord();
  UpdateToolButtons();
}

void PlayScene::NewGame() {
  if (!random || GameCard::IsProcessingGameCard() || autoCompleting || ignoreBottomBtns ||
      usingMagic)
    return;
  // Once the tour's catalogue is loaded, a new deal is the tour's latest level.
  if (const Level* latest = LevelManager::Instance().LatestLevel(); latest && boardCodec) {
    NewGame(*latest);
    return;
  }
  OnNewGame(false);
  Progress().NewRandomDeal(*random);
  DisplayGame();
  playGameScene->DealAnimation();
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
  if (!klondikeGame->complete) messageText->SetText("");  // a "no more moves" note is out of date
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
  if (!klondikeGame || !scoreText) return;
  const int seconds = static_cast<int>(klondikeGame->time);
  char clockText[16];
  std::snprintf(clockText, sizeof clockText, "%d:%02d", seconds / 60, seconds % 60);
  scoreText->SetText(
      GameBehaviour::LanFormat("play_score", {std::to_string(klondikeGame->ShowScore())}));
  timeText->SetText(clockText);
  movesText->SetText(
      GameBehaviour::LanFormat("play_moves", {std::to_string(klondikeGame->MoveCount())}));
  UpdateToolBadges();
}

}  // namespace Dev::Klondike
