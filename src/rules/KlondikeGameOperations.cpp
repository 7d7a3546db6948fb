// The player operations of the board: each builds its records and applies them.
#include <algorithm>

#include "KlondikeGame.h"
#include "Saturating.h"

namespace Dev::Klondike {

// A card in no pile is never pressable. The top of the stock counts even when face down, because
// Tap turns a press on it into a draw; elsewhere the card must be face up, and in the waste also
// the top one.
bool KlondikeGame::IsPressable(const Card& card) const {
  if (ParentToType(card.parent) == ParentType::None) return false;
  if (card.IsInWaste() && !IsTopWaste(card)) return false;
  return card.faceUp || IsTopStock(card);
}

// Stricter than IsPressable: stock cards are refused outright, since they leave only through Draw.
bool KlondikeGame::IsDraggable(const Card& card) const {
  if (ParentToType(card.parent) == ParentType::None) return false;
  if (card.IsInStock() || !card.faceUp) return false;
  return !card.IsInWaste() || IsTopWaste(card);
}

// The card uncovered in a tableau turns face up, and its turn comes first.
void KlondikeGame::FlipUncoveredCard(Operation& list, Card* below) {
  // With the turn at the front of the list, ApplyBackward, which walks from the front, turns this
  // card face down again before the moved cards return on top of it.
  if (below && !below->faceUp && below->IsInTableau()) {
    list.insert(list.begin(), BuildFlipCtf(*below, false));
  }
}

Operation KlondikeGame::Draw() {
  Operation list;
  // Any draw value but 3 draws one card. A short stock ends the loop early: with two cards left,
  // draw 3 gives two records. StockTop is read afresh each pass, so BuildCtf must already have
  // moved the card before.
  const int count = draw == 3 ? 3 : 1;
  for (int k = 0; k < count && !stock.Empty(); ++k) {
    list.push_back(BuildCtf(*StockTop(), waste, true, 0, false));
  }
  return list;
}

Operation KlondikeGame::Recycle() {
  Operation list;
  if (!stock.Empty()) return list;
  // Records run from the waste's top card down, an order ApplyBackward depends on. From and To
  // bracket the move, so each record holds the card's state before and after it.
  while (Card* card = WasteTop()) {
    CardTransform ctf;
    ctf.From(*card);
    card->WasteMoveToStock();
    ctf.To(*card);
    list.push_back(ctf);
  }
  return list;
}

// Moves a card and the cards above it onto a tableau, turning the uncovered card.
Operation KlondikeGame::MoveRun(Card& card, Pile& target) {
  const std::vector<Card*> run = card.SelfAndAbove();
  // Read before the moves: afterwards the card lies on the target and has another neighbour.
  Card* below = card.CardBelow();
  Operation list = BuildCtfs(run, target, true);
  for (Card* moving : run) moving->MoveTo(target);
  FlipUncoveredCard(list, below);
  return list;
}

Operation KlondikeGame::TapTopCard(Card& card) {
  Card* below = card.CardBelow();
  const ParentType from = card.ParentType();
  CardTransform ctf;
  ctf.From(card);
  bool moved = false;
  if (from == ParentType::Waste) {
    // The Try calls move the card themselves and the first success stops the chain, so a
    // foundation is preferred to a column.
    moved = card.TryWasteToFoundation() || card.TryWasteToTableau();
  } else if (IsFoundationType(from)) {
    moved = card.TryFoundationToTableau();
  } else if (IsTableauType(from)) {
    moved = card.TryTableauToFoundation() || card.TryTableauToTableau();
  }
  if (!moved) return {};
  ctf.To(card);
  Operation list{ctf};
  if (IsTableauType(from)) FlipUncoveredCard(list, below);
  return list;
}

Operation KlondikeGame::Tap(Card& card) {
  if (!IsPressable(card)) return {};
  // Tested before IsTopCard, because the stock's top card would pass that test too and TapTopCard
  // has no branch for the stock.
  if (IsTopStock(card)) return Draw();
  if (card.IsTopCard()) return TapTopCard(card);
  if (!card.IsInTableau()) return {};
  Pile* target = FindReceiveTableau(card);
  return target ? MoveRun(card, *target) : Operation{};
}

Operation KlondikeGame::Drop(Card& card, ParentType target) {
  // Cards are dropped on foundations and columns only, never on the stock or the waste.
  if (!IsFoundationType(target) && !IsTableauType(target)) return {};
  Pile* pile = TypeToParent(target);
  // Dropping a card back on its own pile gives an empty list, so it makes no record.
  if (!pile || !IsDraggable(card) || pile == card.parent) return {};
  const bool single = card.IsTopCard();
  // A run lifted off a foundation would break the tableau order; only its top card may go.
  if (!single && card.IsInFoundation()) return {};
  if (IsFoundationType(target)) {
    if (!single || !Card::IsFoundationOrder(pile->Top(), card)) return {};
    // Has to be fetched before BuildCtf on the next line takes the card away.
    Card* below = card.CardBelow();
    Operation list{BuildCtf(card, *pile, false, 0, false)};
    FlipUncoveredCard(list, below);
    return list;
  }
  if (!Card::IsTableauOrder(pile->Top(), card)) return {};
  return MoveRun(card, *pile);
}

Operation KlondikeGame::MagicWand() {
  Card* card = CouldMagicWandCard();
  if (!card) return {};
  Pile* target = FindReceiveFoundation(*card);
  if (!target) return {};
  Operation list;
  Card* below = card->CardBelow();
  // The wand may take a card from inside a column. Only when it is the top card does its leaving
  // uncover the one below; otherwise the cards above still cover that one.
  if (card->IsInTableau() && card->IsTopCard()) FlipUncoveredCard(list, below);
  list.push_back(BuildCtf(*card, *target, card->IsBack(), 0, false));
  return list;
}

bool KlondikeGame::CanShuffle() const {
  if (waste.Empty() && stock.Empty()) return false;
  return std::any_of(tableaus.begin(), tableaus.end(), [](const Pile& pile) {
    return std::any_of(pile.begin(), pile.end(), [](const Card* c) { return !c->faceUp; });
  });
}

bool KlondikeGame::Shuffle(IRandom& random) {
  if (!CanShuffle()) return false;
  // The old records name cards and places that the exchange is about to change, so undoing them
  // afterwards would corrupt the board.
  opHistory.clear();
  shuffleCount = SaturatingAdd(shuffleCount, 1);
  while (Card* card = WasteTop()) card->WasteMoveToStock();
  ShuffleExchange(random);
  return true;
}

// Swaps random pairs of face-down cards until fewer than two are left, so piles keep their sizes
// and face-up cards stay put. An odd card out keeps its place: seven cards make three swaps and
// leave one.
void KlondikeGame::ShuffleExchange(IRandom& random) {
  std::vector<Card*> work = AllFaceDownCards();
  auto take = [&]() {
    // The pick is used directly as an index, so Range must never return its upper bound.
    const int pick = random.Range(0, static_cast<int>(work.size()));
    Card* card = work[static_cast<std::size_t>(pick)];
    work.erase(work.begin() + pick);
    return card;
  };
  while (work.size() > 1) {
    Card* a = take();
    Card* b = take();
    Pile* pileA = a->parent;
    Pile* pileB = b->parent;
    // Both places are read before either is written. If both cards share a pile, a search made
    // after the first Set could find the wrong slot.
    const int indexA = a->IndexInParent();
    const int indexB = b->IndexInParent();
    pileA->Set(indexA, b);
    pileB->Set(indexB, a);
    a->parent = pileB;
    b->parent = pileA;
  }
}

void KlondikeGame::ApplyBackward(Operation& list) {
  if (list.empty()) return;
  // Undoing a recycle: a waste of A, B, C with C on top was recorded as C, B, A, so the list is
  // turned round to lay A down first and C last.
  if (waste.Empty() && list.front().from.type == ParentType::Waste) {
    std::reverse(list.begin(), list.end());
  }
  // A three-card draw is undone last card first, which puts the first card drawn back on top of
  // the stock.
  if (draw == 3 && list.front().GetTransformType() == CardTransformType::stock_to_waste) {
    std::reverse(list.begin(), list.end());
  }
  for (CardTransform& ctf : list) {
    // Reversed in place, so "to" now means the earlier state, and Undo hands its caller the
    // records as they were played back.
    ctf.Reverse();
    Card* card = GetCard(ctf.id);
    if (!card) continue;
    if (ctf.NeedFlip()) card->faceUp = ctf.to.faceUp;
    if (ctf.NeedMove()) {
      if (Pile* pile = TypeToParent(ctf.to.type)) card->MoveTo(*pile, ctf.to.index);
    }
  }
}

Operation KlondikeGame::Undo() {
  std::optional<Operation> list = PopCardTransforms();
  if (!list) return {};
  ApplyBackward(*list);
  return std::move(*list);
}

}  // namespace Dev::Klondike
