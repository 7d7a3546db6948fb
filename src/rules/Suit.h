// The four suits of the deck, with their colours and one-letter names.
// Plain value type shared by every part of the rules; no dependencies.
#pragma once

#include <cstdint>

namespace Dev::Klondike {

enum class Suit : int32_t {
  CLUBS = 0,
  DIAMONDS = 1,
  HEARTS = 2,
  SPADES = 3,
};

constexpr bool IsRed(Suit suit) { return suit == Suit::DIAMONDS || suit == Suit::HEARTS; }

constexpr char SuitLetter(Suit suit) {
  switch (suit) {
    case Suit::CLUBS:
      return 'c';
    case Suit::DIAMONDS:
      return 'd';
    case Suit::HEARTS:
      return 'h';
    case Suit::SPADES:
      return 's';
  }
  return 'n';
}

}  // namespace Dev::Klondike
