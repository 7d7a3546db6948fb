// Builds small boards for the rule tests: a deal, or piles laid out card by card.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "KlondikeGame.h"

namespace Dev::Klondike::Testing {

inline std::vector<int> IdentityBoard() {
  std::vector<int> board(52);
  for (int i = 0; i < 52; ++i) board[static_cast<std::size_t>(i)] = i + 1;
  return board;
}

// A card of the fixture: id and face.
struct Placed {
  int id;
  bool faceUp = true;
};

// Deals the identity board, then empties every pile and lays out the given cards;
// all cards not placed go face down into the stock, lowest id on top.
class BoardBuilder {
 public:
  explicit BoardBuilder(KlondikeGame& game, int draw = 1) : game(game) {
    game.draw = draw;
    game.NewGame(IdentityBoard());
    for (Dev::Klondike::Pile* pile : game.allList) pile->Clear();
    for (Card* card : game.allCards) card->parent = nullptr;
  }

  BoardBuilder& Lay(ParentType type, std::initializer_list<Placed> cards) {
    Dev::Klondike::Pile* pile = game.TypeToParent(type);
    for (const Placed& placed : cards) {
      Card* card = game.GetCard(placed.id);
      card->faceUp = placed.faceUp;
      card->MoveTo(*pile);
    }
    return *this;
  }

  // A foundation holding the ace up to rank of one suit.
  BoardBuilder& FoundationUpTo(ParentType type, Suit suit, int rank) {
    Dev::Klondike::Pile* pile = game.TypeToParent(type);
    for (int r = 1; r <= rank; ++r) game.GetCard(Card::ToId(suit, r))->MoveTo(*pile);
    for (Card* card : *pile) card->faceUp = true;
    return *this;
  }

  // Every card not yet placed goes onto the pile, lowest id at the bottom. A later Lay
  // may still take a card from it to another pile or to the top.
  BoardBuilder& RestOn(ParentType type, bool faceUp) {
    Dev::Klondike::Pile* pile = game.TypeToParent(type);
    for (Card* card : game.allCards) {
      if (card->parent) continue;
      card->faceUp = faceUp;
      card->MoveTo(*pile);
    }
    return *this;
  }

  // Every card not yet placed goes into the stock face down.
  KlondikeGame& Done() {
    for (int id = 52; id >= 1; --id) {
      Card* card = game.GetCard(id);
      if (!card->parent) {
        card->faceUp = false;
        card->MoveTo(game.stock);
      }
    }
    return game;
  }

 private:
  KlondikeGame& game;
};

// Piles as text, bottom to top, '-' marking face-down cards: "T1: c1 -d2".
inline std::string PileText(const Pile& pile) {
  std::string text;
  for (const Card* card : pile) {
    if (!text.empty()) text += ' ';
    text += (card->faceUp ? "" : "-") + card->ToString();
  }
  return text;
}

inline std::string WholeBoardText(const KlondikeGame& game) {
  std::string text;
  for (const Pile* pile : game.allList) text += PileText(*pile) + " / ";
  return text;
}

}  // namespace Dev::Klondike::Testing
