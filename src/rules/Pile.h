// One pile of the table: an ordered list of cards, index 0 at the bottom, last on top.
// The board owns its thirteen piles for its whole life; cards are owned by the board
// and the pile only points at them. Each pile knows its own type.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "ParentType.h"

namespace Dev::Klondike {

class Card;

class Pile {
 public:
  explicit Pile(ParentType type) : type(type) {}
  Pile(const Pile&) = delete;
  Pile& operator=(const Pile&) = delete;

  ParentType Type() const { return type; }

  int Count() const { return static_cast<int>(cards.size()); }
  bool Empty() const { return cards.empty(); }
  Card* operator[](int index) const { return cards[static_cast<std::size_t>(index)]; }
  Card* Top() const { return cards.empty() ? nullptr : cards.back(); }
  bool Contains(const Card* card) const { return IndexOf(card) >= 0; }
  int IndexOf(const Card* card) const {
    const auto it = std::find(cards.begin(), cards.end(), card);
    return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
  }

  auto begin() const { return cards.begin(); }
  auto end() const { return cards.end(); }

  void Add(Card* card) { cards.push_back(card); }
  // Inside the pile the card is inserted at index; past its end it is appended.
  void Insert(int index, Card* card) {
    if (index >= 0 && index < Count()) {
      cards.insert(cards.begin() + index, card);
    } else {
      cards.push_back(card);
    }
  }
  void Set(int index, Card* card) { cards[static_cast<std::size_t>(index)] = card; }
  void Remove(const Card* card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) cards.erase(it);
  }
  void Clear() { cards.clear(); }
  void Reverse() { std::reverse(cards.begin(), cards.end()); }

 private:
  ParentType type;
  std::vector<Card*> cards;
};

}  // namespace Dev::Klondike
