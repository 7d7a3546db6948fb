/*
 * Collects candidate operations by asking the board, pile by pile, which cards could go where, and
 * keeps only those that lead somewhere. If nothing turns up, it plays a trial sequence on the real
 * board that brings foundation cards down until a stuck tableau card can move, then takes it all
 * back and stores the steps as a plan. Later searches offer the front step of that plan with a
 * high weight, and each finished operation either advances the plan or drops it. The candidate
 * list and the plan are the state shared between calls.
 */
#include "GameTipComputer.h"

#include <array>

#include "KlondikeGame.h"

namespace Dev::Klondike {

namespace {

// A card is worth bringing into play when a foundation or a tableau would take it.
bool IsUseful(KlondikeGame& board, const Card& card) {
  return board.FindReceiveFoundation(card) || board.FindReceiveTableauForTip(card);
}

// The cards at positions count - 3, count - 6, ...: those a draw of three leaves on top.
template <typename Cards>
bool AnyUsefulEveryThird(KlondikeGame& board, const Cards& cards, int count) {
  // With seven cards this tests positions 4 and 1: drawing from the end, the third card taken is
  // the one left on top.
  for (int position = count - 3; position >= 0; position -= 3) {
    if (IsUseful(board, *cards[static_cast<std::size_t>(position)])) return true;
  }
  return false;
}

void SetWeight(Operation& operation, int weight) {
  for (CardTransform& ctf : operation) ctf.weight = weight;
}

}  // namespace

// The order matters. The plan step comes after the ordinary candidates so that it can match one of
// them, and the new plan search comes last because it runs only when the list is still empty.
const std::vector<Operation>& GameTipComputer::ComputeNormalTransform(KlondikeGame& board) {
  cacheTipCardTransforms.clear();
  AddDraw(board);
  AddWasteTop(board);
  AddRecycle(board);
  AddTableauToFoundation(board);
  AddTableauToTableau(board);
  AddPlanStep();
  AddFoundationToTableauPlan(board);
  return cacheTipCardTransforms;
}

// A draw is suggested only if some card it can lead to is useful. For a draw of three, the stock
// alone is tried first, then waste and stock together.
void GameTipComputer::AddDraw(KlondikeGame& board) {
  if (board.stock.Empty()) return;
  bool useful = false;
  if (board.draw == 3) {
    useful = AnyUsefulEveryThird(board, board.stock, board.stock.Count());
    if (!useful) {
      const std::vector<Card*>& next = board.WasteAndStock();
      useful = AnyUsefulEveryThird(board, next, static_cast<int>(next.size()));
    }
  } else {
    for (const Card* card : board.stock) useful = useful || IsUseful(board, *card);
    // The waste's cards below the top come round again after a recycle.
    for (int i = 0; i + 1 < board.waste.Count() && !useful; ++i) {
      useful = IsUseful(board, *board.waste[i]);
    }
  }
  if (useful) {
    cacheTipCardTransforms.push_back(board.BuildAsList(*board.StockTop(), board.waste, true, true));
  }
}

void GameTipComputer::AddWasteTop(KlondikeGame& board) {
  Card* top = board.WasteTop();
  if (!top) return;
  // Both destinations may be offered. They get equal weight in the ranking, so the foundation move
  // stays ahead by being added first.
  if (Pile* foundation = board.FindReceiveFoundation(*top)) {
    cacheTipCardTransforms.push_back(board.BuildAsList(*top, *foundation, false, true));
  }
  if (Pile* tableau = board.FindReceiveTableauForTip(*top)) {
    cacheTipCardTransforms.push_back(board.BuildAsList(*top, *tableau, false, true));
  }
}

void GameTipComputer::AddRecycle(KlondikeGame& board) {
  if (!board.stock.Empty() || board.waste.Empty()) return;
  const int step = board.draw == 3 ? 3 : 1;
  // The waste's top card is left out because AddWasteTop already tests it. With a draw of three
  // and seven waste cards, positions 2 and 5 are tested; with six cards, only position 2.
  for (int position = step - 1; position < board.waste.Count() - 1; position += step) {
    Card& card = *board.waste[position];
    if (IsUseful(board, card)) {
      cacheTipCardTransforms.push_back(board.BuildAsList(card, board.stock, true, true));
      return;
    }
  }
}

void GameTipComputer::AddTableauToFoundation(KlondikeGame& board) {
  for (int i = 0; i < kTableauCount; ++i) {
    Card* top = board.TableauTop(i);
    if (!top) continue;
    if (Pile* foundation = board.FindReceiveFoundation(*top)) {
      cacheTipCardTransforms.push_back(board.BuildAsList(*top, *foundation, false, true));
    }
  }
}

void GameTipComputer::AddTableauToTableau(KlondikeGame& board) {
  for (int i = 0; i < kTableauCount; ++i) {
    const Pile& pile = board.tableaus[i];
    for (int index = 0; index < pile.Count(); ++index) {
      Card& card = *pile[index];
      if (!card.faceUp) continue;
      Pile* target = board.FindReceiveTableauForTip(card);
      if (!target) continue;
      // A face-down card underneath makes the move count at once, because the move uncovers it.
      const Card* under = index > 0 ? pile[index - 1] : nullptr;
      // Moving off a face-up card pays only when that card can then go up; moving the
      // bottom card pays only when a king is still waiting for an empty column.
      const bool counts =
          under ? !under->faceUp || board.FindReceiveFoundation(*under) : HasK(board);
      if (!counts) continue;
      if (card.IsTopCard()) {
        cacheTipCardTransforms.push_back(board.BuildAsList(card, *target, false, true));
      } else {
        cacheTipCardTransforms.push_back(board.BuildCtfs(card.SelfAndAbove(), *target, true));
      }
    }
  }
}

void GameTipComputer::AddPlanStep() {
  if (tempCtfsList.empty()) return;
  Operation& step = tempCtfsList.front();
  for (Operation& candidate : cacheTipCardTransforms) {
    // A step that the ordinary search also found is only given the plan's weight, so the same move
    // is not listed twice.
    if (Same(candidate, step)) {
      SetWeight(candidate, plan_step_weight);
      return;
    }
  }
  // Weighted before the push, which copies the step, so the candidate carries the weight as well.
  SetWeight(step, plan_step_weight);
  cacheTipCardTransforms.push_back(step);
}

void GameTipComputer::AddFoundationToTableauPlan(KlondikeGame& board) {
  if (!cacheTipCardTransforms.empty()) return;
  for (int i = 0; i < kTableauCount; ++i) {
    Card* lowest = board.TableauFaceUpMax(i);
    if (!lowest) continue;
    // Moving the lowest face-up card must either uncover a card beneath it or empty the column for
    // a waiting king. A king already at the bottom gains nothing by moving, hence the limit of 12.
    const bool worthIt = !lowest->IsBottomCard() || (lowest->rank <= 12 && HasK(board));
    if (!worthIt) continue;
    if (std::optional<Operation> first = ComputeFoundationToTableau(board, *lowest)) {
      SetWeight(*first, plan_step_weight);
      cacheTipCardTransforms.push_back(std::move(*first));
      return;
    }
  }
}

void GameTipComputer::OnCardTransformAnimationComplete(const Operation& transforms) {
  if (tempCtfsList.empty()) return;
  // An empty operation matches nothing and so drops the plan too.
  if (Same(transforms, tempCtfsList.front())) {
    tempCtfsList.erase(tempCtfsList.begin());
  } else {
    tempCtfsList.clear();
  }
}

bool GameTipComputer::Same(const Operation& ctfs1, const Operation& ctfs2) {
  // GetMainTransform needs a list with at least one record.
  if (ctfs1.empty() || ctfs2.empty()) return false;
  return CardTransform::Same(CardTransform::GetMainTransform(ctfs1),
                             CardTransform::GetMainTransform(ctfs2));
}

bool GameTipComputer::HasK(const KlondikeGame& board) {
  int placedKings = 0;
  for (int i = 0; i < kFoundationCount; ++i) {
    const Card* top = board.FoundationTop(i);
    if (top && top->rank == 13) ++placedKings;
  }
  for (int i = 0; i < kTableauCount; ++i) {
    const Card* bottom = board.TableauBottom(i);
    // An empty column counts like a placed king, since a king can go there without another column
    // being cleared. Two kings at column bottoms and two empty columns make 4, so the answer is
    // false.
    if (!bottom || (bottom->faceUp && bottom->rank == 13)) ++placedKings;
  }
  return placedKings < 4;
}

int GameTipComputer::ComputeDepth(const Card& card) {
  if (!card.IsInFoundation()) return 100;
  // In a foundation of five cards the top, index 4, gives 1 and index 2 gives 3. The 100 for other
  // cards is above any foundation depth, so a foundation card is preferred.
  return card.parent->Count() - card.IndexInParent();
}

Pile* GameTipComputer::FindReceiveTableau(KlondikeGame& board, const Card& targetCard) {
  Pile* best = nullptr;
  for (int i = 0; i < kTableauCount; ++i) {
    const Card* top = board.TableauTop(i);
    if (!top || top->rank <= targetCard.rank) continue;
    const bool odd = (top->rank - targetCard.rank) % 2 == 1;
    const bool sameColour = top->IsRed() == targetCard.IsRed();
    // Colours alternate down a column, so an odd rank gap needs different colours and an even gap
    // the same. A red 5 fits under a black 8, by way of a red 7 and a black 6.
    if (odd == sameColour) continue;
    // The smallest fitting rank leaves the fewest cards to bring down; on a tie the leftmost
    // column stays.
    if (!best || top->rank < best->Top()->rank)
      best = board.TypeToParent(KlondikeGame::IndexToTableauType(i));
  }
  return best;
}

std::optional<Operation> GameTipComputer::ComputeFoundationToTableau(KlondikeGame& board,
                                                                     Card& targetCard) {
  Pile* receiving = FindReceiveTableau(board, targetCard);
  if (!receiving) return std::nullopt;
  tempCtfsList.clear();
  // Each pass that continues has taken one card off a foundation, so the loop must end. The moves
  // are really made, which is why the receiving top is read afresh every time.
  while (true) {
    // Of the two cards that could lie on the receiving top, the one nearer to the top of
    // its foundation (the second on a tie).
    const std::array<Card*, 2>* next = receiving->Top()->NextTableauOrderCards();
    Card* chosen = nullptr;
    if (next && (*next)[0] && (*next)[1]) {
      chosen = ComputeDepth(*(*next)[0]) < ComputeDepth(*(*next)[1]) ? (*next)[0] : (*next)[1];
    }
    bool moved = false;
    if (chosen && chosen->IsInFoundation()) {
      Card* foundationTop = chosen->parent->Top();
      // If the chosen card is buried in its foundation, the card on top has to find another column
      // first; only the top itself goes to the receiving pile.
      Pile* to = chosen == foundationTop ? receiving : board.FindReceiveTableau(*foundationTop);
      if (to) {
        tempCtfsList.push_back(board.BuildAsList(*foundationTop, *to, false, false));
        moved = true;
      }
    }
    if (Card::IsTableauOrder(receiving->Top(), targetCard)) {
      tempCtfsList.push_back(board.BuildAsList(targetCard, *receiving, false, false));
      Operation first;
      // The caller gets copies, so weighting them does not touch the stored plan, which stays for
      // the following hints.
      for (const CardTransform& ctf : tempCtfsList.front()) first.push_back(ctf.ShadowCopy());
      UndoPlan(board);
      return first;
    }
    if (!moved) {
      // The moves are undone before the list is cleared, because the undo reads its steps from
      // that list.
      UndoPlan(board);
      tempCtfsList.clear();
      return std::nullopt;
    }
  }
}

void GameTipComputer::Undo(KlondikeGame& board, const Operation& transforms) {
  Operation copies;
  copies.reserve(transforms.size());
  // The copies are what gets played backwards, so the plan's own records keep their forward
  // direction.
  for (const CardTransform& ctf : transforms) copies.push_back(ctf.ShadowCopy());
  board.ApplyBackward(copies);
}

void GameTipComputer::UndoPlan(KlondikeGame& board) const {
  // Last step first, since a later card may lie on one moved earlier.
  for (auto step = tempCtfsList.rbegin(); step != tempCtfsList.rend(); ++step) Undo(board, *step);
}

}  // namespace Dev::Klondike
