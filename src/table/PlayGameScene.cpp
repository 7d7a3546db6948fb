/*
 * Ties a fixed set of card objects to the board's cards, places them, and turns touches into board
 * operations. BuildContent makes the objects, and MapCardAndGameCard must then bind them to a
 * game, because the other methods reach a card's object through the id lookup it fills. A tap or
 * drop asks klondikeGame to apply a move and gets back the list of records. The board has thus
 * changed before any animation starts, and ComputePos gives the new places. An empty list means
 * nothing was applied, and the cards go back to where the board still has them.
 */
#include "PlayGameScene.h"

#include <algorithm>

#include "CardPictureFit.h"
#include "GameCardFactory.h"
#include "TableKeyboard.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

// ---- content ------------------------------------------------------------------------

// A faint place marker under a pile; the waste's three slots overlap, so they stay clear.
Engine::RectTransform* PlayGameScene::MakeFrame(const std::string& name, float alpha) {
  Engine::GameObject* frame = world().CreateObject(name, cardPanel);
  auto* image = frame->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  image->SetColor({1, 1, 1, alpha});
  return &frame->rectTransform();
}

// Can be called again: frames, cards, keyboard and picture fit are made just where they are
// absent, while the curve, the highlight sprite and the frame layout are applied on each call.
// Frames assigned beforehand are kept.
void PlayGameScene::BuildContent() {
  GameCard::dealTweenCurve = dealTweenCurve;
  if (!cardPanel) cardPanel = gameObject();
  if (gameCards.empty()) {
    // Frames first, so that every card draws above them.
    for (std::size_t i = 0; i < foundationRtfs.size(); ++i) {
      if (!foundationRtfs[i])
        foundationRtfs[i] = MakeFrame("FoundationFrame" + std::to_string(i), 0.14f);
    }
    for (std::size_t i = 0; i < wasteRtfs.size(); ++i) {
      if (!wasteRtfs[i]) wasteRtfs[i] = MakeFrame("WasteFrame" + std::to_string(i), 0);
    }
    if (!stockRtf) stockRtf = MakeFrame("StockFrame", 0.14f);
    for (std::size_t i = 0; i < tableauRtfs.size(); ++i) {
      if (!tableauRtfs[i]) tableauRtfs[i] = MakeFrame("TableauFrame" + std::to_string(i), 0.08f);
    }
    // Without a layout the cards start at a stand-by size of 140 x 196; UpdateCardsLayout later
    // gives them the layout's own size.
    const Engine::Vector2 size =
        layoutResolve ? layoutResolve->cardSize : Engine::Vector2{140, 196};
    for (int k = 0; k < KlondikeGame::kCardCount; ++k) {
      GameCard& card = CreateGameCard(world(), *cardPanel, size);
      // Put at the front of the list, so that the table stays ahead of handlers appended later.
      card.gameCardEventHandlers.insert(card.gameCardEventHandlers.begin(), this);
      gameCards.push_back(&card);
    }
  }
  // Outside the block above, so that a sprite assigned after the first build still reaches the
  // existing cards.
  for (GameCard* card : gameCards) card->SetRimLightSprite(rimLightSprite);
  if (!keyboard) {
    keyboard = cardPanel->AddComponent<TableKeyboard>();
    keyboard->table = this;
  }
  if (!cardPanel->GetComponent<CardPictureFit>())
    cardPanel->AddComponent<CardPictureFit>()->table = this;
  LayoutFixedTransform();
}

// Object k takes the k-th card of allCards, and the lookup is then keyed by card id, not by k. The
// lookup is emptied first, so an id that gets no object answers nullptr instead of one left from
// the previous game. Call it again whenever the table gets another game.
void PlayGameScene::MapCardAndGameCard(KlondikeGame& game) {
  cardToGameCard.fill(nullptr);
  for (std::size_t k = 0; k < gameCards.size() && k < game.allCards.size(); ++k) {
    GameCard* object = gameCards[k];
    object->card = game.allCards[k];
    object->UpdateSprite();
    cardToGameCard[static_cast<std::size_t>(object->card->id)] = object;
  }
}

GameCard* PlayGameScene::GetGameCard(const Card& card) const { return GetGameCard(card.id); }

// An id out of range and an id without an object both give nullptr. The id is the index itself,
// without an offset, which is why the array is one longer than the number of cards.
GameCard* PlayGameScene::GetGameCard(int id) const {
  return Card::IsValidId(id) ? cardToGameCard[static_cast<std::size_t>(id)] : nullptr;
}

// Keeps order and length: entry k belongs to cards[k], and is nullptr for an unmapped card. The
// drag handlers use the entries unchecked, so the cards must be mapped before any touch arrives.
std::vector<GameCard*> PlayGameScene::CardsToGameCards(const std::vector<Card*>& cards) const {
  std::vector<GameCard*> objects;
  objects.reserve(cards.size());
  for (const Card* card : cards) objects.push_back(GetGameCard(*card));
  return objects;
}

void PlayGameScene::ShowAllCardAndUI(bool show, bool anim) {
  if (!playGameCanvasGroup) return;
  playGameCanvasGroup->blocksRaycasts = show;  // a hidden table takes no touches
  const float alpha = show ? 1.0f : 0.0f;
  if (anim) {
    // Only the alpha fades. Touches were switched above at once, so a table fading out is already
    // deaf and one fading in already listens.
    Engine::TweenAlpha(*playGameCanvasGroup, alpha, TableTimings::table_fade_duration);
  } else {
    playGameCanvasGroup->alpha = alpha;
  }
}

// Tweens are looked up by each card's rectTransform, so that is the target a card animation has to
// be registered on to count here.
bool PlayGameScene::AnyCardAnimating() const {
  const Engine::TweenManager& tweens = world().tweens();
  return std::any_of(gameCards.begin(), gameCards.end(), [&tweens](const GameCard* card) {
    return tweens.IsTweening(&card->rectTransform());
  });
}

bool PlayGameScene::IsBusy() const {
  // The shared counters are asked first; the scan over all the cards runs only when they show
  // nothing.
  return GameCard::IsProcessingGameCard() || GameCard::moving_card_count() > 0 ||
         GameCard::flipping_to_waste_card_count() > 0 || AnyCardAnimating();
}

// Late, so that the canvas and the safe-area panels have taken this frame's size and the
// new layout is drawn in the same frame.
void PlayGameScene::LateUpdate() {
  if (!onPanelResize || !layoutResolve || !cardPanel) return;
  // The panel stretches with the screen's layout; its own size is the one to fit.
  const Engine::Vector2 size = cardPanel->rectTransform().rect().Size();
  // The size is compared with the one the layout was last resolved for, so the request repeats
  // each frame until that value matches. A panel without width or height gives nothing to fit and
  // is passed over.
  if (size.x <= 0 || size.y <= 0 || size == layoutResolve->resolvedScreenSize) return;
  if (!IsBusy()) onPanelResize(size);
}

// ---- layout without animation --------------------------------------------------------

Engine::Vector3 PlayGameScene::ComputePos(const Card& card) const {
  // Looks the card up in the board as it is now. Cards of one foundation share a place, a waste
  // place depends on how many cards the waste holds, and a tableau place on the whole column. A
  // card found in no pile gets the zero vector, which OnCardMove ignores.
  const KlondikeGame& game = *klondikeGame;
  if (const auto [f, index] = game.IndexInFoundation(card); f >= 0)
    return layoutResolve->GetFoundationPos(f);
  if (game.IndexInStock(card) >= 0) return layoutResolve->GetStockPos();
  if (const int w = game.IndexInWaste(card); w >= 0)
    return layoutResolve->GetWastePos(w, game.waste.Count());
  const auto [t, index] = game.IndexInTableau(card);
  if (t < 0) return {};
  return layoutResolve->GetTableauPos(t, index, game.tableaus[t]);
}

// Takes pile and index from a record instead of searching for the card, but still uses the present
// waste count and the present column.
Engine::Vector3 PlayGameScene::ComputePos(const CardStatus& cardStatus) const {
  const KlondikeGame& game = *klondikeGame;
  if (IsFoundationType(cardStatus.type))
    return layoutResolve->GetFoundationPos(KlondikeGame::FoundationIndex(cardStatus.type));
  if (cardStatus.type == ParentType::Waste)
    return layoutResolve->GetWastePos(cardStatus.index, game.waste.Count());
  if (cardStatus.type == ParentType::Stock) return layoutResolve->GetStockPos();
  if (IsTableauType(cardStatus.type)) {
    const int t = KlondikeGame::TableauIndex(cardStatus.type);
    return layoutResolve->GetTableauPos(t, cardStatus.index, game.tableaus[t]);
  }
  return {};
}

// Places the frames only; the cards are left to UpdateCardsLayout. The waste frames take the slots
// of a three-card waste, whatever the waste holds.
void PlayGameScene::LayoutFixedTransform() {
  if (!layoutResolve) return;
  auto place = [](Engine::RectTransform* rect, Engine::Vector2 size, Engine::Vector3 pos) {
    if (!rect) return;
    rect->SetSizeDelta(size);
    rect->SetLocalPosition(pos);
  };
  for (int i = 0; i < 4; ++i)
    place(foundationRtfs[i], layoutResolve->GetFoundationBgSize(),
          layoutResolve->GetFoundationPos(i));
  for (int i = 0; i < 3; ++i)
    place(wasteRtfs[i], layoutResolve->cardSize, layoutResolve->GetWastePos(i, 3));
  place(stockRtf, layoutResolve->GetStockBgSize(), layoutResolve->GetStockPos());
  for (int t = 0; t < 7; ++t)
    place(tableauRtfs[t], layoutResolve->GetTableauBgSize(), layoutResolve->GetTableauPos(t));
}

void PlayGameScene::UpdateCardsLayout(KlondikeGame& game) {
  auto placePile = [&](const Pile& pile) {
    for (const Card* card : pile) {
      GameCard* object = GetGameCard(*card);
      if (!object) continue;
      object->SetSize(layoutResolve->cardSize);
      object->SetPos(ComputePos(*card));
      object->SetAlpha(1);
      object->UpdateShadow();
      object->SetAsLastSibling();
    }
  };
  for (const Pile& pile : game.foundations) placePile(pile);
  for (int t = 0; t < 7; ++t) {
    // The column's spacing has to be settled before its cards are placed, since ComputePos takes
    // their positions from the layout.
    layoutResolve->AdjustTableauCardOffsetY(t, game.tableaus[t]);
    placePile(game.tableaus[t]);
  }
  placePile(game.stock);
  placePile(game.waste);
  // Face-up cards draw above every face-down card.
  for (const Pile* pile : game.allList) {
    for (const Card* card : *pile) {
      if (card->faceUp && GetGameCard(*card)) GetGameCard(*card)->SetAsLastSibling();
    }
  }
}

// ---- input --------------------------------------------------------------------------

void PlayGameScene::OnSelectChange(GameCard& src) {
  if (src.IsSelected()) Sound("select_card");
  // Selecting a waste card does not pass on to the cards lying over it; in other piles the cards
  // above follow the held one's highlight.
  if (!src.card || src.card->IsInWaste()) return;
  const std::optional<std::vector<Card*>> above = src.card->Above();
  if (!above) return;
  for (Card* card : *above) {
    GameCard* object = GetGameCard(*card);
    if (!object) continue;
    if (src.IsSelected()) {
      object->StartSelect();
    } else {
      object->EndSelect();
    }
  }
}

void PlayGameScene::OnBeginDrag(GameCard& src, Engine::Vector3) {
  // Raised one by one with the held card first, so the run comes out above the rest of the table
  // and keeps its own overlap.
  for (GameCard* object : CardsToGameCards(src.card->SelfAndAbove())) object->SetAsLastSibling();
}

// The pointer's movement is in screen pixels; the cards move in panel units, so that they
// stay under the finger whatever the canvas scale.
void PlayGameScene::OnDrag(GameCard& src, Engine::Vector3 delta) {
  const float scale = ScreenPixelsPerUnit();
  // With a scale of 0.5 pixels per unit, a pointer movement of 30 pixels moves the cards 60 units.
  const Engine::Vector3 step{delta.x / scale, delta.y / scale, 0};
  for (GameCard* object : CardsToGameCards(src.card->SelfAndAbove())) object->Move(step);
}

// The panel's width on screen over its width in its own units: 1080 units shown 540 pixels wide
// give 0.5. The same factor serves both axes, so it relies on a uniform scale. A panel without
// width answers 1, which keeps OnDrag from dividing by zero.
float PlayGameScene::ScreenPixelsPerUnit() const {
  const Engine::RectTransform& panel = cardPanel->rectTransform();
  const float units = panel.rect().width;
  const float pixels = panel.worldRect().width;
  return units > 0 && pixels > 0 ? pixels / units : 1.0f;
}

// Foundations first, then columns; only the dragged card's own rectangle counts.
Pile* PlayGameScene::FindDropTarget(GameCard& src) const {
  KlondikeGame& game = *klondikeGame;
  const Card& card = *src.card;
  for (int i = 0; i < 4; ++i) {
    Pile& pile = game.foundations[i];
    const Card* top = pile.Top();
    // A pile with cards is hit by its top card, an empty one by its frame.
    const bool over = top ? src.Intersect(*GetGameCard(*top))
                          : foundationRtfs[i] && src.Intersect(*foundationRtfs[i]);
    // Overlap alone does not end the search: a pile that refuses the card is passed over, and the
    // first one that both overlaps and accepts it wins.
    if (over && Card::IsFoundationOrder(top, card)) return &pile;
  }
  for (int t = 0; t < 7; ++t) {
    Pile& pile = game.tableaus[t];
    const Card* top = pile.Top();
    // A card that is the top of its own column would always overlap itself.
    if (top == &card) continue;
    const bool over =
        top ? src.Intersect(*GetGameCard(*top)) : tableauRtfs[t] && src.Intersect(*tableauRtfs[t]);
    if (over && Card::IsTableauOrder(top, card)) return &pile;
  }
  return nullptr;
}

// Sends the cards to where the board has them, so it is right only while the board has not moved
// them.
void PlayGameScene::ReturnRun(const std::vector<Card*>& run) {
  for (Card* card : run) {
    if (GameCard* object = GetGameCard(*card)) object->MsMoveTo(ComputePos(*card), false);
  }
}

// The list is already applied to the board. The play screen hears of the animation's begin, and of
// its end if nothing has to fly, before it hears that the operation was accepted.
void PlayGameScene::Play(Operation list) {
  AnimateToCurrentKlondikeGame(list, false);
  if (gameSceneEventHandler) gameSceneEventHandler->OnUserOperate(true);
}

void PlayGameScene::OnUpWithDrag(GameCard& src) {
  Card& card = *src.card;
  const std::vector<Card*> run = card.SelfAndAbove();
  Pile* target = FindDropTarget(src);
  // No fitting pile, or the pile the card came from: refused before the board is asked, so no
  // record is made.
  if (!target || target == card.parent) {
    Sound("move_illegal");
    ReturnRun(run);
    if (gameSceneEventHandler) gameSceneEventHandler->OnUserOperate(false);
    return;
  }
  Operation list = klondikeGame->Drop(card, target->Type());
  if (list.empty()) {  // a run on a foundation, or a run lifted off one: back, silently
    ReturnRun(run);
    if (gameSceneEventHandler) gameSceneEventHandler->OnUserOperate(false);
    return;
  }
  Play(std::move(list));
}

// Only a face-up card shakes, sounds and counts as a refused operation; a touch on a face-down
// card just loses its highlight. The loop starts at 1 because run[0] is src itself, already
// shaken.
void PlayGameScene::Refuse(GameCard& src, const std::vector<Card*>& run) {
  if (src.card->faceUp) {
    src.PlayIncorrectOperateAnimation();
    Sound("move_illegal");
    for (std::size_t k = 1; k < run.size(); ++k) {
      if (GameCard* object = GetGameCard(*run[k])) {
        object->EndSelect();
        object->PlayIncorrectOperateAnimation();
      }
    }
    if (gameSceneEventHandler) gameSceneEventHandler->OnUserOperate(false);
  } else {
    for (GameCard* object : CardsToGameCards(run)) object->EndSelect();
  }
}

void PlayGameScene::OnUpWithNoDrag(GameCard& src) {
  Card& card = *src.card;
  const std::vector<Card*> run = card.SelfAndAbove();
  // The board picks the destination of a tap itself; no drop target is searched for.
  Operation list = klondikeGame->Tap(card);
  if (!list.empty()) {
    Play(std::move(list));
    return;
  }
  Refuse(src, run);
  ReturnRun(run);
}

// Not while a card still flies to the waste: the recycle would stop that flight halfway.
bool PlayGameScene::RecycleUseWaste() {
  if (GameCard::moving_card_count() > 0 || GameCard::flipping_to_waste_card_count() > 0)
    return false;
  if (!klondikeGame || klondikeGame->waste.Empty()) return false;
  Operation list = klondikeGame->Recycle();
  if (list.empty()) return false;
  // Unlike Play, this does not report OnUserOperate; the caller learns the outcome from the
  // returned value.
  AnimateToCurrentKlondikeGame(list, false);
  return true;
}

// Narrower than IsBusy: only flying cards hold an undo back, not a held card or one that shakes.
bool PlayGameScene::CanUndo() const {
  if (GameCard::moving_card_count() > 0 || GameCard::flipping_to_waste_card_count() > 0)
    return false;
  return klondikeGame && !klondikeGame->opHistory.empty();
}

void PlayGameScene::Undo() {
  if (!CanUndo()) return;
  Sound("tool_undo");
  // Undo returns the records already reversed; the flag passed with them makes the animation turn
  // them round again.
  const Operation list = klondikeGame->Undo();
  AnimateToCurrentKlondikeGame(list, true);
}

}  // namespace Dev::Klondike
