// How the table follows the board: one applied list of records, the deal and the shuffle.
#include <algorithm>

#include "GameEvents.h"
#include "PlayGameScene.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Routine.h"

namespace Dev::Klondike {

namespace {

// Tells the cards that the list itself animates from those that merely make room for them.
bool Mentions(const Operation& list, int id) {
  return std::any_of(list.begin(), list.end(),
                     [id](const CardTransform& ctf) { return ctf.id == id; });
}

}  // namespace

// Each card in turn becomes the last sibling, so the whole pile ends up above everything else with
// its last card on top.
void PlayGameScene::UpdateSibling(const Pile& cards) {
  for (const Card* card : cards) {
    if (GameCard* object = GetGameCard(*card)) object->SetAsLastSibling();
  }
}

void PlayGameScene::UpdateShadows(ParentType type) {
  if (const Pile* pile = klondikeGame->TypeToParent(type)) {
    for (const Card* card : *pile) {
      if (GameCard* object = GetGameCard(*card)) object->UpdateShadow();
    }
  }
}

// A move that yields no active tween is left out, since it would never land and so never report.
// The list can therefore stay empty although records were applied.
void PlayGameScene::TrackTween(GameCard* card, const Engine::Tween& tween) {
  if (card && tween.IsActive()) cacheTweenList.emplace_back(card, tween);
}

// Expects the board to hold the result already, for an undo as well. An empty list returns before
// the begin report, so it produces no reports at all.
void PlayGameScene::AnimateToCurrentKlondikeGame(const Operation& transforms, bool undo) {
  if (transforms.empty() || !klondikeGame || !layoutResolve) return;
  if (gameSceneEventHandler) gameSceneEventHandler->OnCardTransformAnimationBegin(transforms, undo);
  // An undo's records were reversed when applied: reversed again, they tell the forward
  // operation being undone, whose kind decides the animation.
  const Operation* work = &transforms;
  if (undo) {
    cacheRecover.clear();
    for (const CardTransform& ctf : transforms) {
      // Works on a copy, so the caller's records stay as applied. For example, undoing a waste to
      // tableau move arrives here as tableau to waste; reversed, it is classed as waste_to_tableau
      // again and takes that branch with undo set.
      CardTransform copy = ctf.ShadowCopy();
      cacheRecover.push_back(copy.Reverse());
    }
    work = &cacheRecover;
  }
  const CardTransform main = CardTransform::GetMainTransform(*work);
  // Both ends of the move have a changed pile by now, so the shadows are renewed in each.
  UpdateShadows(main.from.type);
  UpdateShadows(main.to.type);
  if (undo) Sound("tool_undo");
  Dispatch(*work, main, undo);
  // Copied because the landings come after this call has returned, when the caller's list may be
  // gone.
  const Operation reported = transforms;
  // A card dropped exactly on its place has nothing to fly: the operation is finished at
  // once, and still counts (a win, the hint search and the no-move record hang on it).
  if (cacheTweenList.empty() && gameSceneEventHandler) {
    gameSceneEventHandler->OnCardTransformAnimationComplete(reported, undo);
  }
  for (auto& [card, tween] : cacheTweenList) {
    // Every tracked tween carries the report, so a run of three flying cards announces completion
    // three times.
    card->OnLanded(tween, [this, reported, undo] {
      if (gameSceneEventHandler)
        gameSceneEventHandler->OnCardTransformAnimationComplete(reported, undo);
    });
  }
  // An entry left here would report again with the next list, and would hide that the next list
  // had nothing to fly.
  cacheTweenList.clear();
}

void PlayGameScene::FlipAllToStock(const Operation& work, bool bringStockFront) {
  // Goes from the last record to the first.
  for (auto it = work.rbegin(); it != work.rend(); ++it) {
    GameCard* object = GetGameCard(it->id);
    if (!object) continue;
    const Engine::Tween tween = object->FlipMoveToStock(ComputePos(*object->card));
    TrackTween(object, tween);
    // True for the first record of the list, which is the last one handled here. When that card
    // lands, the stock is stacked afresh in the board's order.
    if (bringStockFront && it + 1 == work.rend()) {
      object->OnLanded(tween, [this] { UpdateSibling(klondikeGame->stock); });
    }
  }
}

// The kind is always that of the forward operation, and undo chooses how it is shown. Neighbours
// that make room slide without being tracked, so only the cards of the operation itself report its
// end.
void PlayGameScene::Dispatch(const Operation& work, const CardTransform& main, bool undo) {
  // During an undo work is cacheRecover already, so both names stand for the same forward records.
  const Operation& records = undo ? cacheRecover : work;
  switch (main.GetTransformType()) {
    case CardTransformType::stock_to_waste:
      if (undo) {
        // The drawn cards have left the waste on the board, so its remaining top cards slide to
        // the places of the smaller pile.
        AdjustWaste(nullptr);
        FlipAllToStock(work, true);
      } else {
        Sound("move_legal_exclude_collect");
        AdjustWaste(&main);
        for (const CardTransform& ctf : work) {
          GameCard* object = GetGameCard(ctf.id);
          if (object) TrackTween(object, object->FlipMoveToWaste(ComputePos(*object->card)));
        }
      }
      break;
    case CardTransformType::waste_to_stock:
      if (undo) {
        // Undoing a recycle flies whatever the waste now holds, in pile order, instead of going
        // through the records.
        for (const Card* card : klondikeGame->waste) {
          GameCard* object = GetGameCard(*card);
          if (object) TrackTween(object, object->FlipMoveToWaste(ComputePos(*card)));
        }
      } else {
        Sound("recycle_draw");
        FlipAllToStock(work, true);
      }
      break;
    case CardTransformType::waste_to_foundation:
      if (undo) {
        AdjustWaste(&main);
        NormalToNormal(records, true);
        // The card is back in the waste at its old index; AdjustWaste saw to the cards under it,
        // this sees to those over it, if there are any.
        if (const Card* card = klondikeGame->GetCard(main.id)) ReAdjustWaste(*card);
      } else {
        AdjustWaste(nullptr);
        Sound("card_collect");
        NormalToNormal(records, false);
      }
      break;
    case CardTransformType::waste_to_tableau:
      if (undo) {
        AdjustWaste(&main);
      } else {
        Sound("move_legal_exclude_collect");
        AdjustWaste(nullptr);
      }
      // Must come before NormalToNormal: it settles the spacing of the columns, from which the
      // flight's targets are then computed.
      AdjustTableau(work, main);
      NormalToNormal(records, undo);
      break;
    case CardTransformType::tableau_to_tableau:
    case CardTransformType::foundation_to_tableau:
      if (!undo) Sound("move_legal_exclude_collect");
      AdjustTableau(work, main);
      NormalToNormal(records, undo);
      break;
    case CardTransformType::tableau_to_foundation:
      AdjustTableau(work, main);
      NormalToNormal(records, undo);
      if (undo) {
        // The returned card has to take its place in the column's stacking, so the whole source
        // column is raised in order.
        if (const Pile* source = klondikeGame->TypeToParent(main.from.type)) UpdateSibling(*source);
      } else {
        Sound("card_collect");
      }
      break;
    case CardTransformType::foundation_to_foundation:
      if (!undo) Sound("move_legal_exclude_collect");
      NormalToNormal(records, undo);
      break;
    case CardTransformType::stock_to_foundation:
      if (!undo) Sound("card_collect");
      NormalToNormal(records, undo);
      if (undo) UpdateSibling(klondikeGame->stock);
      break;
    case CardTransformType::empty:
      break;
  }
}

// Each target comes from the board through ComputePos, not from the record, so the same forward
// records serve both directions.
void PlayGameScene::NormalToNormal(const Operation& transforms, bool undo) {
  for (const CardTransform& ctf : transforms) {
    GameCard* object = GetGameCard(ctf.id);
    if (!object) continue;
    if (ctf.NeedMove()) {
      if (ctf.NeedFlip()) object->UpdateFace();  // turned on its way: the new side at once
      const Engine::Vector3 pos = ComputePos(*object->card);
      TrackTween(object,
                 undo ? object->NormalMoveTo(pos, true, false) : object->MsMoveTo(pos, false));
    } else if (ctf.NeedFlip()) {
      // A card that turns without moving, such as one uncovered in a column, turns with an
      // animation only when going forward to its face. That turn is not tracked, so it adds no
      // completion report.
      if (!undo && object->card->faceUp) {
        object->AnimateFaceUp(0);
      } else {
        object->UpdateFace();
      }
    }
  }
}

// The three waste cards under the main card (or the top four without one) slide to their slots.
void PlayGameScene::AdjustWaste(const CardTransform* main) {
  const Pile& waste = klondikeGame->waste;
  // A waste of 10 cards gives 6 to 9; one of 2 gives -2 to 1, which the loop clamps to 0 and 1. An
  // empty waste ends at -1 and moves nothing.
  int first = waste.Count() - 4;
  int last = waste.Count() - 1;
  if (main) {
    const Card* card = klondikeGame->GetCard(main->id);
    const int e = card ? klondikeGame->IndexInWaste(*card) : -1;
    if (e < 0) return;
    // With the main card at index 9, the cards 6 to 8 slide. A main card that is not in the waste
    // has returned already.
    first = e - 3;
    last = e - 1;
  }
  for (int i = std::max(0, first); i <= last; ++i) {
    if (GameCard* object = GetGameCard(*waste[i]))
      object->NormalMoveTo(ComputePos(*waste[i]), false, false);
  }
}

// The other half of AdjustWaste: every card lying over the given one slides to its slot. For the
// top card the loop does not run.
void PlayGameScene::ReAdjustWaste(const Card& card) {
  const Pile& waste = klondikeGame->waste;
  const int e = klondikeGame->IndexInWaste(card);
  if (e < 0) return;
  for (int i = e + 1; i < waste.Count(); ++i) {
    if (GameCard* object = GetGameCard(*waste[i]))
      object->NormalMoveTo(ComputePos(*waste[i]), false, false);
  }
}

void PlayGameScene::ReSpace(ParentType type, const Operation& transforms) {
  const int t = KlondikeGame::TableauIndex(type);
  if (t < 0) return;
  const Pile& column = klondikeGame->tableaus[t];
  layoutResolve->AdjustTableauCardOffsetY(t, column);
  for (const Card* card : column) {
    // Cards of the list are left to NormalToNormal, whose flight is the tracked one; a slide
    // started here would compete with it.
    if (Mentions(transforms, card->id)) continue;
    if (GameCard* object = GetGameCard(*card))
      object->NormalMoveTo(ComputePos(*card), false, false);
  }
}

void PlayGameScene::AdjustTableau(const Operation& transforms, const CardTransform& main) {
  if (IsTableauType(main.from.type)) ReSpace(main.from.type, transforms);
  // A move within one column would otherwise respace it twice.
  if (IsTableauType(main.to.type) && main.to.type != main.from.type)
    ReSpace(main.to.type, transforms);
}

void PlayGameScene::OnCardMove(GameCard& gameCard, Engine::Vector3 pos,
                               const Engine::Tween* tweener) {
  // The deal passes no tween, and an inactive one has no landing to wait for, so neither sets off
  // the effect.
  if (!tweener || !tweener->IsActive() || !onFoundationLanding || !layoutResolve) return;
  if (pos.x == 0 && pos.y == 0 && pos.z == 0) return;
  for (int i = 0; i < 4; ++i) {
    const Engine::Vector3 f = layoutResolve->GetFoundationPos(i);
    const float dx = f.x - pos.x;
    const float dy = f.y - pos.y;
    const float dz = f.z - pos.z;
    // The limit is on the squared distance, so it means 0.00001 units: a miss by 0.001 squares to
    // 0.000001 and is refused. In effect only a move aimed at the foundation's own position
    // matches.
    if (dx * dx + dy * dy + dz * dz < 1e-10f) {
      gameCard.OnLanded(*tweener, [this, i] { onFoundationLanding(i); });
      return;
    }
  }
}

// ---- deal and shuffle ---------------------------------------------------------------

void PlayGameScene::DealAnimation() { StartRoutine(DealMove()); }

// The board is dealt before this runs; the routine only replays it from the stock. The event sent
// with true at the start needs its counterpart with false at the end.
Engine::Routine PlayGameScene::DealMove() {
  if (onDealStart) onDealStart();
  Zara::Dev::Framework::EatRaycasterEvt::DispatchEvt(true);
  for (const Pile& column : klondikeGame->tableaus) UpdateSibling(column);
  UpdateSibling(klondikeGame->stock);
  for (GameCard* object : gameCards) {
    object->SetPos(layoutResolve->GetStockPos());
    // The card is face up on the board but has to show its back until it leaves the stock.
    if (object->card->faceUp) object->SetBackSprite();
    object->ShowShadow(false);
  }
  co_await Engine::Wait(TableTimings::deal_start_delay);
  Sound("deal");
  for (GameCard* object : gameCards) {
    object->EndSelect();
    object->UpdateShadow();
    // Stock cards are where they belong, and skipping them before the wait keeps them from adding
    // a stagger. A usual deal of 28 tableau cards takes 28 staggers.
    if (object->card->IsInStock()) continue;
    if (object->card->faceUp) object->SetFaceUpSprite();
    object->DealTo(ComputePos(*object->card));
    co_await Engine::Wait(TableTimings::deal_card_stagger);
  }
  for (GameCard* object : gameCards) {
    if (object->card->faceUp) object->SetAsLastSibling();
  }
  GameCard::ClearAnimationStatus();
  // The last card has only just set out, so its flight is waited for before the end is reported.
  co_await Engine::Wait(TableTimings::deal_move_duration);
  Zara::Dev::Framework::EatRaycasterEvt::DispatchEvt(false);
  if (gameSceneEventHandler) gameSceneEventHandler->OnDealCardAnimationComplete();
}

void PlayGameScene::SetCardsTouchable(bool touchable) {
  for (GameCard* object : gameCards) {
    if (object->cardImg) object->cardImg->SetRaycastTarget(touchable);
  }
}

Engine::RoutineHandle PlayGameScene::Shuffle(std::function<void()> onComplete) {
  return StartRoutine(ShuffleRoutine(std::move(onComplete)));
}

// Runs in three stages: gather at the stock, shuffle there, go out. Each stage asks the board for
// the face-down cards afresh, so the board must stay unchanged meanwhile; the cards take no
// touches until the end.
Engine::Routine PlayGameScene::ShuffleRoutine(std::function<void()> onComplete) {
  SetCardsTouchable(false);
  for (Card* card : klondikeGame->AllFaceDownCards()) {
    if (GameCard* object = GetGameCard(*card)) {
      object->UpdateSprite();  // the waste's cards went back into the stock face down
      object->NormalMoveTo(layoutResolve->GetStockPos(), false, false);
    }
  }
  co_await Engine::Wait(TableTimings::move_duration);
  for (Card* card : klondikeGame->AllFaceDownCards()) {
    if (GameCard* object = GetGameCard(*card)) object->Shuffle();
  }
  co_await Engine::Wait(TableTimings::shuffle_duration);
  // The face-down cards may be spread differently now, so every column is spaced again before any
  // target is computed.
  for (int t = 0; t < 7; ++t) layoutResolve->AdjustTableauCardOffsetY(t, klondikeGame->tableaus[t]);
  for (Card* card : klondikeGame->AllFaceDownCards()) {
    if (GameCard* object = GetGameCard(*card))
      object->NormalMoveTo(ComputePos(*card), false, false);
  }
  // The stacking is set as the cards set out, so they already overlap in the board's order on
  // their way.
  for (const Pile* pile : klondikeGame->allList) UpdateSibling(*pile);
  co_await Engine::Wait(TableTimings::move_duration);
  // Touches come back before the callback, so that onComplete finds the cards usable.
  SetCardsTouchable(true);
  if (onComplete) onComplete();
}

}  // namespace Dev::Klondike
