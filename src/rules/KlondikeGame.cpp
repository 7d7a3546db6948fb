/*
 * Deals a board, answers where cards lie, and builds the records by which cards move and are
 * undone. Each deal ends in NewGame(board), which checks the ids, clears the last deal and lets
 * MakeCard fill a slot of cardSlots, put it on a pile and register it in allCards and idToCard.
 * The piles, lists and lookups hold pointers into that one array, so a deal must clear them before
 * the slots are reused. BuildFlipCtf and BuildCtf read a card's state before changing it; finished
 * operations go through PushCardTransforms and come back through PopCardTransforms, which adjust
 * the counters and the score but leave the cards alone.
 */
#include "KlondikeGame.h"

#include <algorithm>
#include <numeric>

#include "IBoardEncodeDecode.h"
#include "RulesLog.h"
#include "ScoreStrategy.h"

namespace Dev::Klondike {

// allList points at this object's own piles, so it stays valid only while the object keeps its
// address; the deleted copy operations protect that.
KlondikeGame::KlondikeGame() {
  allList = {&stock, &waste};
  for (int i = 0; i < kTableauCount; ++i) allList[static_cast<std::size_t>(2 + i)] = &tableaus[i];
  for (int i = 0; i < kFoundationCount; ++i)
    allList[static_cast<std::size_t>(9 + i)] = &foundations[i];
  allCards.reserve(kCardCount);
  cacheAllTableAndWasteTop.reserve(kTableauCount + 1);
}

// ---- life cycle -------------------------------------------------------------------

bool KlondikeGame::IsValidBoard(const std::vector<int>& board) {
  // With exactly 52 entries, all in range and none repeated, each id from 1 to 52 must occur once,
  // so no separate test for missing ids is needed.
  if (board.size() != kCardCount) return false;
  std::array<bool, kCardCount + 1> seen{};
  for (const int id : board) {
    if (!Card::IsValidId(id) || seen[static_cast<std::size_t>(id)]) return false;
    seen[static_cast<std::size_t>(id)] = true;
  }
  return true;
}

void KlondikeGame::ClearPiles() {
  // Only the pointers go; the cards stay in cardSlots until MakeCard resets them one at a time.
  for (Pile* pile : allList) pile->Clear();
  allCards.clear();
  idToCard.fill(nullptr);
}

// draw, level and levelId are not reset here: NewGame(lvl, codec) sets them before it reaches this
// call, and a replay goes on in the same draw mode.
void KlondikeGame::ClearDeal() {
  time = 0;
  score = 0;
  settleTime = 0;
  transformCount = 0;
  useMagicCount = 0;
  shuffleCount = 0;
  hintCount = 0;
  undoCount = 0;
  opHistoryCountBeforeAutoComplete = 0;
  complete = false;
  opHistory.clear();
  ClearPiles();
}

Card& KlondikeGame::MakeCard(int id, bool faceUp, Pile& pile) {
  // Ids start at 1, so id 1 lives in slot 0 and id 52 in slot 51; the caller must have checked the
  // id. The slot is overwritten with a blank card first, so no state of the previous deal
  // survives.
  Card& card = cardSlots[static_cast<std::size_t>(id - 1)];
  card = Card{};
  card.Parse(id);
  card.faceUp = faceUp;
  card.parent = &pile;
  pile.Add(&card);
  AddCard(card);
  return card;
}

bool KlondikeGame::NewGame(const std::vector<int>& board) {
  // The check comes before ClearDeal, so a refused board leaves the current game as it was.
  if (!IsValidBoard(board)) {
    Log("KlondikeGame NewGame: the board is not 52 distinct card ids; nothing dealt");
    return false;
  }
  ClearDeal();
  gameBoard = board;
  std::size_t next = 0;
  for (int k = 0; k < kTableauCount; ++k) {
    // Column k takes k + 1 cards and only its last one is face up. Column 2, for instance, takes
    // board[3] to board[5] and shows board[5]. The seven columns use 1 + 2 + ... + 7 = 28 cards,
    // which leaves 24 for the stock.
    for (int row = 0; row <= k; ++row) MakeCard(board[next++], row == k, tableaus[k]);
  }
  while (next < board.size()) MakeCard(board[next++], false, stock);
  stock.Reverse();  // board[28] on top: the first card drawn
  return true;
}

bool KlondikeGame::NewGame(const Level& lvl, const IBoardEncodeDecode& codec) {
  const std::vector<int> board = codec.ToOrigin(lvl.board);
  // Checked here as well as in NewGame(board), so that a level that fails to decode cannot change
  // level, levelId or draw while the old cards are still on the table.
  if (!IsValidBoard(board)) {
    Log("KlondikeGame NewGame: level " + std::to_string(lvl.id) + " does not decode to a deal");
    return false;
  }
  // Only the address is kept, so the level must outlive its use by this game.
  level = &lvl;
  levelId = lvl.id;
  draw = lvl.draw;
  return NewGame(board);
}

bool KlondikeGame::ReplayGame() {
  // Before the first deal gameBoard is empty, so the replay is refused and returns false.
  const std::vector<int> board = gameBoard;
  return NewGame(board);
}

bool KlondikeGame::RandomGame(IRandom& random) { return NewGame(RandomBoard(random)); }

bool KlondikeGame::RandomGame(const std::vector<int>& board) { return NewGame(board); }

std::vector<int> KlondikeGame::RandomBoard(IRandom& random) {
  std::vector<int> remaining(kCardCount);
  std::iota(remaining.begin(), remaining.end(), 1);
  std::vector<int> board(kCardCount);
  for (int& slot : board) {
    // pick is used as an index, so Range must return a value below its second argument. Erasing
    // the picked id keeps the board free of duplicates, and the range shrinks by one each round.
    const int pick = random.Range(0, static_cast<int>(remaining.size()));
    slot = remaining[static_cast<std::size_t>(pick)];
    remaining.erase(remaining.begin() + pick);
  }
  // 416 further random swaps. A swap only exchanges two places, so the board still holds each id
  // once.
  for (int round = 0; round < 8 * kCardCount; ++round) {
    const int a = random.Range(0, kCardCount);
    const int b = random.Range(0, kCardCount);
    if (a != b) std::swap(board[static_cast<std::size_t>(a)], board[static_cast<std::size_t>(b)]);
  }
  return board;
}

void KlondikeGame::AddCard(Card& card) {
  card.klondikeGame = this;
  allCards.push_back(&card);
  // A card with an id outside the deck is listed in allCards but cannot be found by GetCard.
  if (Card::IsValidId(card.id)) idToCard[static_cast<std::size_t>(card.id)] = &card;
}

// Also null for a valid id whose card has not been placed since the piles were last cleared;
// FromCardJson uses this to detect duplicates.
Card* KlondikeGame::GetCard(int id) const {
  return Card::IsValidId(id) ? idToCard[static_cast<std::size_t>(id)] : nullptr;
}

// ---- pile queries -----------------------------------------------------------------

Card* KlondikeGame::FoundationTop(int i) const { return foundations[i].Top(); }
Card* KlondikeGame::TableauTop(int i) const { return tableaus[i].Top(); }

Card* KlondikeGame::TableauBottom(int i) const {
  return tableaus[i].Empty() ? nullptr : tableaus[i][0];
}

std::optional<std::vector<Card*>> KlondikeGame::TableauFaceUp(int i) const {
  // An empty column gives no value, while a column with only face-down cards gives an empty list;
  // callers can tell the two apart.
  if (tableaus[i].Empty()) return std::nullopt;
  std::vector<Card*> faceUp;
  for (Card* card : tableaus[i]) {
    if (card->faceUp) faceUp.push_back(card);
  }
  return faceUp;
}

// Walks up from the bottom, so the result is the deepest face-up card, which in a descending run
// is the one of highest rank.
Card* KlondikeGame::TableauFaceUpMax(int i) const {
  for (Card* card : tableaus[i]) {
    if (card->faceUp) return card;
  }
  return nullptr;
}

Pile* KlondikeGame::FirstEmptyFoundation() {
  for (Pile& pile : foundations) {
    if (pile.Empty()) return &pile;
  }
  return nullptr;
}

Pile* KlondikeGame::FirstEmptyTableau() {
  for (Pile& pile : tableaus) {
    if (pile.Empty()) return &pile;
  }
  return nullptr;
}

Pile* KlondikeGame::FindReceiveFoundation(const Card& card) {
  // An ace may start whichever foundation is empty first, so a foundation has no fixed suit; its
  // suit follows from the ace lying in it.
  if (card.rank == 1) return FirstEmptyFoundation();
  for (Pile& pile : foundations) {
    if (!pile.Empty() && Card::IsFoundationOrder(pile.Top(), card)) return &pile;
  }
  return nullptr;
}

Pile* KlondikeGame::FindReceiveTableau(const Card& card) {
  // A king fits only an empty column. Other ranks need a column whose top card accepts them, and
  // the lowest column index wins when two do.
  if (card.rank == 13) return FirstEmptyTableau();
  for (Pile& pile : tableaus) {
    if (!pile.Empty() && Card::IsTableauOrder(pile.Top(), card)) return &pile;
  }
  return nullptr;
}

Pile* KlondikeGame::FindReceiveTableauForTip(const Card& card) {
  // Moving a king from the bottom of one column to an empty one gains nothing, so a hint must not
  // offer it.
  if (card.rank == 13 && card.IsInTableau() && card.IsBottomCard()) return nullptr;
  return FindReceiveTableau(card);
}

Card* KlondikeGame::NextFoundationCard(const Card& card) const {
  // A king ends its suit. For lower ranks the card is returned wherever it lies, even face down or
  // in the stock.
  return card.rank > 12 ? nullptr : GetCard(Card::ToId(card.suit, card.rank + 1));
}

ParentType KlondikeGame::ParentToType(const Pile* pile) const {
  if (!pile) return ParentType::None;
  // The pile found for the type must be this very object, so a pile that belongs to another board
  // gives None even though its type is valid.
  return TypeToParent(pile->Type()) == pile ? pile->Type() : ParentType::None;
}

// One lookup for both the board and a read-only board.
template <class Board>
auto KlondikeGame::PileOfType(Board& board, ParentType type) -> decltype(&board.stock) {
  // For a const board these addresses are pointers to const piles, which is how the two
  // TypeToParent overloads share the body. A type that names no pile gives null.
  if (IsFoundationType(type)) return &board.foundations[FoundationIndex(type)];
  if (IsTableauType(type)) return &board.tableaus[TableauIndex(type)];
  if (type == ParentType::Waste) return &board.waste;
  if (type == ParentType::Stock) return &board.stock;
  return nullptr;
}

Pile* KlondikeGame::TypeToParent(ParentType type) { return PileOfType(*this, type); }

const Pile* KlondikeGame::TypeToParent(ParentType type) const { return PileOfType(*this, type); }

int KlondikeGame::TableauIndex(ParentType type) {
  // Column types are numbered from 7 and foundation types from 1, so value 9 is column index 2,
  // and IndexToTableauType(2) gives 9 again. The four conversions must change together with the
  // enum.
  return IsTableauType(type) ? static_cast<int>(type) - 7 : -1;
}

int KlondikeGame::FoundationIndex(ParentType type) {
  return IsFoundationType(type) ? static_cast<int>(type) - 1 : -1;
}

ParentType KlondikeGame::IndexToFoundationType(int i) {
  return i >= 0 && i < kFoundationCount ? static_cast<ParentType>(i + 1) : ParentType::None;
}

ParentType KlondikeGame::IndexToTableauType(int i) {
  return i >= 0 && i < kTableauCount ? static_cast<ParentType>(i + 7) : ParentType::None;
}

// Returns the foundation and the position in it, counted from the bottom, or -1 for both.
std::pair<int, int> KlondikeGame::IndexInFoundation(const Card& card) const {
  for (int i = 0; i < kFoundationCount; ++i) {
    const int index = foundations[i].IndexOf(&card);
    if (index >= 0) return {i, index};
  }
  return {-1, -1};
}

std::pair<int, int> KlondikeGame::IndexInTableau(const Card& card) const {
  for (int i = 0; i < kTableauCount; ++i) {
    const int index = tableaus[i].IndexOf(&card);
    if (index >= 0) return {i, index};
  }
  return {-1, -1};
}

// Searches the contents of the piles instead of reading card.parent, which is what GetParentType
// relies on.
Pile* KlondikeGame::GetParent(const Card& card) const {
  for (Pile* pile : allList) {
    if (pile->Contains(&card)) return pile;
  }
  return nullptr;
}

bool KlondikeGame::SameParent(const Card& c1, const Card& c2) const {
  const Pile* pile = GetParent(c1);
  return pile && pile->Contains(&c2);
}

bool KlondikeGame::IsTopFoundation(const Card& card) const {
  return std::any_of(foundations.begin(), foundations.end(),
                     [&](const Pile& pile) { return IsTopCard(card, pile); });
}

bool KlondikeGame::IsTopTableau(const Card& card) const {
  return std::any_of(tableaus.begin(), tableaus.end(),
                     [&](const Pile& pile) { return IsTopCard(card, pile); });
}

// ---- record builders --------------------------------------------------------------

CardTransform KlondikeGame::BuildFlipCtf(Card& card, bool tip) {
  CardTransform ctf;
  ctf.id = card.id;
  // The status is taken before the flip; read afterwards, from would already show the new face. A
  // flip changes neither pile nor position.
  ctf.from = card.CurrentStatus();
  ctf.to = ctf.from;
  ctf.to.faceUp = !ctf.from.faceUp;
  if (!tip) card.faceUp = !card.faceUp;
  return ctf;
}

CardTransform KlondikeGame::BuildCtf(Card& card, Pile& newParent, bool flip, int addForNewParent,
                                     bool tip) {
  CardTransform ctf;
  ctf.id = card.id;
  ctf.from = card.CurrentStatus();
  // The index comes from the pile's count before the card arrives, so the record must be built
  // before MoveTo. Comparing faceUp with flip turns the card only when flip is set: face down with
  // flip gives face up, face down without it stays face down.
  ctf.to = CardStatus{card.faceUp != flip, ParentToType(&newParent),
                      addForNewParent + newParent.Count()};
  if (!tip) {
    card.faceUp = card.faceUp != flip;
    card.MoveTo(newParent);
  }
  return ctf;
}

Operation KlondikeGame::BuildAsList(Card& card, Pile& newParent, bool flip, bool tip) {
  return Operation{BuildCtf(card, newParent, flip, 0, tip)};
}

Operation KlondikeGame::BuildCtfs(const std::vector<Card*>& cards, Pile& parent, bool tip) {
  Operation list;
  list.reserve(cards.size());
  for (std::size_t k = 0; k < cards.size(); ++k) {
    list.push_back(BuildCtf(*cards[k], parent, false, static_cast<int>(k), tip));
  }
  return list;
}

// ---- history and counters -----------------------------------------------------------

void KlondikeGame::PushCardTransforms(Operation list) {
  opHistory.push_back(std::move(list));
  transformCount = SaturatingAdd(transformCount, 1);
  // Judged on the board as it stands at the push, so the count covers only operations after which
  // the deal could not yet finish itself.
  if (!CouldAutoComplete())
    opHistoryCountBeforeAutoComplete = SaturatingAdd(opHistoryCountBeforeAutoComplete, 1);
}

std::optional<Operation> KlondikeGame::PopCardTransforms() {
  if (opHistory.empty()) return std::nullopt;
  // The charge cannot take the score below zero, and an empty history costs nothing.
  // transformCount is not lowered, so after ten moves and one undo MoveCount gives 11.
  score = std::max(0, SaturatingAdd(score, -ScoreStrategy::Score_Undo_Deduct));
  undoCount = SaturatingAdd(undoCount, 1);
  Operation list = std::move(opHistory.back());
  opHistory.pop_back();
  return list;
}

void KlondikeGame::AddTime() {
  time += 1;
  // Starting from zero, settleTime stays 0 until time reaches 10, then stays 10 until time reaches
  // 20.
  if (time - settleTime >= 10) settleTime = time;
}

void KlondikeGame::UpdateScore(int value) { score = std::max(0, SaturatingAdd(score, value)); }

bool KlondikeGame::CouldAutoComplete() const {
  for (const Pile& pile : tableaus) {
    for (const Card* card : pile) {
      if (!card->faceUp) return false;
    }
  }
  // When drawing one card at a time each stock card comes up in turn, so open columns are enough.
  // Otherwise waste and stock may hold one card each at most, since more could bury a needed card.
  return draw == 1 || (waste.Count() <= 1 && stock.Count() <= 1);
}

const std::vector<Card*>& KlondikeGame::AllFaceDownCards() const {
  // Copies the tableau list into its own buffer before adding the stock, so the result of
  // AllFaceDownTableaus is not extended by this call.
  cacheAllFaceDownCards = AllFaceDownTableaus();
  cacheAllFaceDownCards.insert(cacheAllFaceDownCards.end(), stock.begin(), stock.end());
  return cacheAllFaceDownCards;
}

}  // namespace Dev::Klondike
