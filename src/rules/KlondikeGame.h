// The board model: the thirteen piles with their 52 cards, the deal, the draw mode, the
// undo history and the counters of one deal. It owns its cards, piles and history for
// the whole run (a new deal refills them, never replaces them), builds and applies the
// records of every player operation, and saves and restores itself. No view, no engine:
// the table animates the records these operations return. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Card.h"
#include "CardTransform.h"
#include "GameTipComputer.h"
#include "IRandom.h"
#include "Level.h"
#include "Pile.h"
#include "Saturating.h"

namespace Dev::Klondike {

class IBoardEncodeDecode;

class KlondikeGame {
 public:
  static constexpr int kCardCount = 52;

  KlondikeGame();
  KlondikeGame(const KlondikeGame&) = delete;
  KlondikeGame& operator=(const KlondikeGame&) = delete;

  int levelId = 0;
  std::vector<int> gameBoard;
  int score = 0;
  float settleTime = 0;
  float time = 0;
  std::array<Pile, 4> foundations{Pile{ParentType::F1}, Pile{ParentType::F2}, Pile{ParentType::F3},
                                  Pile{ParentType::F4}};
  Pile stock{ParentType::Stock};
  Pile waste{ParentType::Waste};
  std::array<Pile, 7> tableaus{Pile{ParentType::T1}, Pile{ParentType::T2}, Pile{ParentType::T3},
                               Pile{ParentType::T4}, Pile{ParentType::T5}, Pile{ParentType::T6},
                               Pile{ParentType::T7}};
  std::vector<Operation> opHistory;  // back() is the latest operation
  int draw = -1;
  int transformCount = 0;
  int useMagicCount = 0;
  int shuffleCount = 0;
  int hintCount = 0;
  int undoCount = 0;
  bool complete = false;
  int wasteTopIdWhenNoMove = 0;
  int opHistoryCountWhenNoMove = 0;
  int opHistoryCountBeforeAutoComplete = 0;
  std::vector<Card*> allCards;
  std::array<Pile*, 13> allList{};               // stock, waste, tableau 1..7, foundation 1..4
  std::array<Card*, kCardCount + 1> idToCard{};  // by card id; entry 0 stays empty
  const Level* level = nullptr;
  // The board's hint search; it keeps its plan between searches.
  GameTipComputer gameTipComputer;

  // Life cycle. A board must hold 52 distinct ids 1..52; any other board is refused
  // (logged, nothing dealt) so that a bad level text can never break the table.
  bool NewGame(const std::vector<int>& board);
  bool NewGame(const Level& lvl, const IBoardEncodeDecode& codec);
  bool ReplayGame();
  bool RandomGame(IRandom& random);
  bool RandomGame(const std::vector<int>& board);
  static std::vector<int> RandomBoard(IRandom& random);
  static bool IsValidBoard(const std::vector<int>& board);
  void AddCard(Card& card);
  Card* GetCard(int id) const;

  // The catalogue that turns a saved level id into its level.
  void SetLevelCatalogue(LevelCatalogue catalogue) { levelCatalogue = std::move(catalogue); }

  // Pile queries; indices are 0-based.
  Card* FoundationTop(int i) const;
  Card* TableauTop(int i) const;
  Card* WasteTop() const { return waste.Top(); }
  Card* StockTop() const { return stock.Top(); }
  Card* TableauBottom(int i) const;
  std::optional<std::vector<Card*>> TableauFaceUp(int i) const;
  Card* TableauFaceUpMax(int i) const;
  Pile* FirstEmptyFoundation();
  Pile* FirstEmptyTableau();
  Pile* FindReceiveFoundation(const Card& card);
  Pile* FindReceiveTableau(const Card& card);
  Pile* FindReceiveTableauForTip(const Card& card);
  Card* NextFoundationCard(const Card& card) const;
  ParentType GetParentType(const Card& card) const { return ParentToType(card.parent); }
  ParentType ParentToType(const Pile* pile) const;
  Pile* TypeToParent(ParentType type);
  const Pile* TypeToParent(ParentType type) const;
  static int TableauIndex(ParentType type);
  static int FoundationIndex(ParentType type);
  static ParentType IndexToFoundationType(int i);
  static ParentType IndexToTableauType(int i);
  std::pair<int, int> IndexInFoundation(const Card& card) const;
  std::pair<int, int> IndexInTableau(const Card& card) const;
  int IndexInWaste(const Card& card) const { return waste.IndexOf(&card); }
  int IndexInStock(const Card& card) const { return stock.IndexOf(&card); }
  Pile* GetParent(const Card& card) const;
  bool SameParent(const Card& c1, const Card& c2) const;
  static bool IsTopCard(const Card& card, const Pile& cards) { return cards.Top() == &card; }
  bool IsTopFoundation(const Card& card) const;
  bool IsTopTableau(const Card& card) const;
  bool IsTopWaste(const Card& card) const { return IsTopCard(card, waste); }
  bool IsTopStock(const Card& card) const { return IsTopCard(card, stock); }

  // Record builders: with tip the board is left untouched, else the change is applied.
  CardTransform BuildFlipCtf(Card& card, bool tip);
  CardTransform BuildCtf(Card& card, Pile& newParent, bool flip, int addForNewParent, bool tip);
  Operation BuildAsList(Card& card, Pile& newParent, bool flip, bool tip);
  static Operation AsList(const CardTransform& ctf) { return Operation{ctf}; }
  Operation BuildCtfs(const std::vector<Card*>& cards, Pile& parent, bool tip);

  // History.
  void PushCardTransforms(Operation list);
  // Takes the undo charge and returns the latest operation; none on an empty history.
  std::optional<Operation> PopCardTransforms();

  // Counters.
  void AddTime();
  void UpdateScore(int value);
  int ShowScore() const { return score; }
  int MoveCount() const { return SaturatingAdd(transformCount, undoCount); }
  bool NoUndo() const { return undoCount == 0; }
  bool IsEmpty() const { return draw == -1; }

  // Analysis. The list-valued queries refill one reused buffer each and return it; a
  // caller that keeps a result copies it before the next call of the same query.
  bool IsAllCollectToFoundation() const;
  bool CouldAutoComplete() const;
  // Not const: runs the hint search, which plays trial moves (taken back before it
  // returns) and may store a new plan.
  bool IsNoMove();
  bool IsTableauEmpty() const;
  int StockRecycleCount() const;
  // The card the magic wand sends to its foundation, or none.
  Card* CouldMagicWandCard() const;
  bool NeedUseMagic() const;
  const std::vector<Card*>& WasteAndStock() const;
  const std::vector<Card*>& WasteTopAndStock() const;
  const std::vector<Card*>& AllFaceDownTableaus() const;
  const std::vector<Card*>& AllFaceDownCards() const;
  const std::vector<Card*>& AllTableTop() const;
  bool IsAllCardsFaceUpInTableaus() const;
  Card* NextCollectToFoundation() const;
  bool IsShadowCard(const Card& card) const;
  // The no-move record: written after every finished animation.
  void RecordNoMoveWasteTop();
  // Both end in IsNoMove.
  bool IsMayFail();
  bool IsMayFail1();

  // Whether a press on the card may start a tap or a drag, and whether it may be dragged.
  bool IsPressable(const Card& card) const;
  bool IsDraggable(const Card& card) const;

  // The player operations. Each builds its records, applies them at once and returns
  // them for the table to animate; an empty list means the operation was refused and
  // nothing changed. None of them pushes onto the history (the scoring does).
  Operation Draw();
  Operation Recycle();
  Operation Tap(Card& card);
  Operation Drop(Card& card, ParentType target);
  Operation MagicWand();
  // Clears the history and exchanges the face-down cards; false when there is nothing
  // to shuffle (no stock or waste card, or no face-down tableau card).
  bool Shuffle(IRandom& random);
  bool CanShuffle() const;
  // Pops, reorders and applies the latest operation backwards; returns the reversed
  // records, or an empty list on an empty history.
  Operation Undo();
  // Reorders an operation as undo needs it, reverses each record and applies it; the
  // hint search runs it on copies to look behind the current position.
  void ApplyBackward(Operation& list);

  // Saved game.
  // False when the file could not be written; why then says so in plain words.
  bool Save(const std::string& path, std::string* why = nullptr);
  void Restore(const std::string& path);
  nlohmann::ordered_json ToJson() const;
  void RestoreFromText(const std::string& text);

  // Cards to and from the saved-game document.
  static nlohmann::ordered_json FromCardsArray(const std::array<Pile, 4>& piles);
  static nlohmann::ordered_json FromCardsArray(const std::array<Pile, 7>& piles);
  static nlohmann::ordered_json FromCards(const Pile& cards);
  static nlohmann::ordered_json FromCard(const Card& card);
  nlohmann::ordered_json FromCardTransformsStack() const;
  static nlohmann::ordered_json FromCardTransforms(const Operation& list);
  static nlohmann::ordered_json FromCardTransform(const CardTransform& ctf);
  static nlohmann::ordered_json FromCardStatus(const CardStatus& status);
  template <std::size_t N>
  void FromCardsArraysJson(const nlohmann::ordered_json& json, std::array<Pile, N>& piles);
  void FromCardArrayJson(const nlohmann::ordered_json& json, Pile& pile);
  void FromCardJson(const nlohmann::ordered_json& json, Pile& pile);
  void FromCardTransformsStackJson(const nlohmann::ordered_json& json);
  static Operation FromCardTransformsJson(const nlohmann::ordered_json& json);
  static CardTransform FromCardTransformJson(const nlohmann::ordered_json& json);
  static CardStatus FromCardStatusJson(const nlohmann::ordered_json& json);

 private:
  template <class Board>
  static auto PileOfType(Board& board, ParentType type) -> decltype(&board.stock);
  void ClearDeal();
  void ClearPiles();
  Card& MakeCard(int id, bool faceUp, Pile& pile);
  void FlipUncoveredCard(Operation& list, Card* below);
  Operation MoveRun(Card& card, Pile& target);
  Operation TapTopCard(Card& card);
  // Face-down cards swap places in random pairs; with an odd count one keeps its place.
  void ShuffleExchange(IRandom& random);
  void ReadSavedGame(const nlohmann::ordered_json& json);
  void ReadCounters(const nlohmann::ordered_json& json);
  bool ValidateRestoredGame() const;

  // Reused results of the list-valued queries.
  mutable std::vector<Card*> cacheAllTableAndWasteTop;
  mutable std::vector<Card*> cacheWasteAndStock;
  mutable std::vector<Card*> cacheWasteTopAndStock;
  mutable std::vector<Card*> cacheAllFaceDownTableaus;
  mutable std::vector<Card*> cacheAllFaceDownCards;

  std::array<Card, kCardCount> cardSlots{};  // storage; idToCard and allCards point here
  LevelCatalogue levelCatalogue;
};

}  // namespace Dev::Klondike
