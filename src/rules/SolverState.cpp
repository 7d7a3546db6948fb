#include "SolverState.h"

#include <algorithm>

#include "KlondikeGame.h"

namespace Dev::Klondike {

namespace {

int BitsFor(int maxValue) {
  int bits = 1;
  while ((1 << bits) <= maxValue) ++bits;
  return bits;
}

// Packs values into the key's 192 bits, remembering when they do not fit. Each value
// goes in at its bit position in one or two words, without branching on where the words
// end: the search writes a key per position met.
class BitPacker {
 public:
  explicit BitPacker(SolverKey& key) : key(key) {}
  // Keeps the lowest bits of value (at most 63).
  void Put(uint64_t value, int bits) {
    if (position + bits > 192) {
      overflow = true;
      return;
    }
    value &= (uint64_t{1} << bits) - 1;
    const int word = position >> 6;
    const int offset = position & 63;
    words[static_cast<std::size_t>(word)] |= value << offset;
    // Two shifts, since a shift by 64 is undefined: nothing spills when offset is 0.
    words[static_cast<std::size_t>(word + 1)] |= (value >> 1) >> (63 - offset);
    position += bits;
  }
  bool Overflow() const { return overflow; }
  // Writes the key; it is complete after this.
  void Flush() { key.w = {words[0], words[1], words[2]}; }

 private:
  SolverKey& key;
  std::array<uint64_t, 5> words{};  // the key's three, and room for what a write spills
  int position = 0;
  bool overflow = false;
};

// The face-up cards of a column in order as one code: the count, the lowest card, then
// for each next card which of its two possible suits it has. Width: 4 bits when empty.
uint32_t InOrderCode(const SolverState& s, int c) {
  const int first = s.down[c];
  const int count = s.length[c] - first;
  if (count == 0) return 0;
  uint32_t bits = static_cast<uint32_t>(count) | uint32_t{s.column[c][first]} << 4;
  for (int i = 1; i < count; ++i) {
    bits |= uint32_t{SuitOf(s.column[c][first + i]) >= 2 ? 1U : 0U} << (9 + i);
  }
  return bits;
}

int InOrderWidth(uint32_t code) { return (code & 15U) == 0 ? 4 : 9 + static_cast<int>(code & 15U); }

// Face-up cards from the first above the face-down ones in a column out of order: the
// count, the lowest card, then each next card as its suit bit when it is in order on the
// one below, or else as the card itself.
void PutIrregularUpCards(BitPacker& out, const SolverState& s, int c) {
  const int first = s.down[c];
  const int count = s.length[c] - first;
  out.Put(static_cast<uint64_t>(count), 5);
  if (count == 0) return;
  out.Put(s.column[c][first], 6);
  for (int i = first + 1; i < s.length[c]; ++i) {
    const int card = s.column[c][i];
    const bool inOrder = TableauOrder(s.column[c][i - 1], card);
    out.Put(inOrder ? 0 : 1, 1);
    if (inOrder) {
      out.Put(SuitOf(card) >= 2 ? 1 : 0, 1);
    } else {
      out.Put(static_cast<uint64_t>(card), 6);
    }
  }
}

class BitReader {
 public:
  explicit BitReader(const SolverKey& key) : words{key.w[0], key.w[1], key.w[2], 0, 0} {}
  // At most 63 bits at a time.
  uint64_t Get(int bits) {
    const unsigned word = position >> 6;
    const unsigned offset = position & 63U;
    // Two shifts, since a shift by 64 is undefined: nothing comes from the next word
    // when offset is 0.
    const uint64_t value = words[word] >> offset | (words[word + 1] << 1) << (63 - offset);
    position += static_cast<unsigned>(bits);
    return value & ((uint64_t{1} << bits) - 1);
  }

 private:
  std::array<uint64_t, 5> words;  // the key's three, and zeros to read past its end
  unsigned position = 0;
};

// The card of the next rank down on previous, of the suit the bit chooses.
int NextInOrder(int previous, bool high) {
  const int suit = RedCard(previous) ? (high ? 3 : 0) : (high ? 2 : 1);
  return suit * 13 + RankOf(previous) - 1;
}

// The reverse of InOrderCode, read in two pieces: the count, then the rest at once.
uint32_t GetInOrder(BitReader& in, SolverState& s, int c) {
  const uint32_t count = static_cast<uint32_t>(in.Get(4));
  if (count == 0) return 0;
  const uint32_t code = count | static_cast<uint32_t>(in.Get(5 + static_cast<int>(count))) << 4;
  int previous = static_cast<int>((code >> 4) & 63U);
  s.column[c][s.length[c]++] = static_cast<uint8_t>(previous);
  for (uint32_t i = 1; i < count; ++i) {
    previous = NextInOrder(previous, ((code >> (9 + i)) & 1U) != 0);
    s.column[c][s.length[c]++] = static_cast<uint8_t>(previous);
  }
  return code;
}

// The reverse of PutUpCards, appending to column c; keeps the column's code when the
// deal's columns are in order.
void GetUpCards(BitReader& in, SolverState& s, int c, const SolverContext& context,
                SolverColumnCodes& codes) {
  if (!context.irregular) {
    codes.bits[static_cast<std::size_t>(c)] = GetInOrder(in, s, c);
    return;
  }
  const int count = static_cast<int>(in.Get(5));
  if (count == 0) return;
  int previous = static_cast<int>(in.Get(6));
  s.column[c][s.length[c]++] = static_cast<uint8_t>(previous);
  for (int i = 1; i < count; ++i) {
    const bool inOrder = in.Get(1) == 0;
    const int card = inOrder ? NextInOrder(previous, in.Get(1) == 1) : static_cast<int>(in.Get(6));
    s.column[c][s.length[c]++] = static_cast<uint8_t>(card);
    previous = card;
  }
}

// Columns without face-down cards are interchangeable: a key orders them by their
// lowest card.
void SortByLowestCard(const SolverState& s, std::array<int, 7>& free, int freeCount) {
  auto lowest = [&](int c) { return s.length[c] ? s.column[c][0] : 0; };
  for (int i = 1; i < freeCount; ++i) {
    const int moving = free[static_cast<std::size_t>(i)];
    int j = i - 1;
    while (j >= 0 && lowest(free[static_cast<std::size_t>(j)]) > lowest(moving)) {
      free[static_cast<std::size_t>(j + 1)] = free[static_cast<std::size_t>(j)];
      --j;
    }
    free[static_cast<std::size_t>(j + 1)] = moving;
  }
}

bool InOrderRun(const SolverState& s, int c) {
  for (int i = s.down[c] + 1; i < s.length[c]; ++i) {
    if (!TableauOrder(s.column[c][i - 1], s.column[c][i])) return false;
  }
  return true;
}

}  // namespace

std::string SolverState::Read(const KlondikeGame& game, SolverContext& context) {
  *this = SolverState{};
  context = SolverContext{};
  if (game.draw != 1 && game.draw != 3) return "the board has no draw mode (1 or 3)";
  context.draw = game.draw;
  std::array<bool, 53> seen{};
  int cards = 0;
  auto note = [&](const Card* card) {
    if (!card || !Card::IsValidId(card->id) || seen[static_cast<std::size_t>(card->id)]) {
      return false;
    }
    seen[static_cast<std::size_t>(card->id)] = true;
    ++cards;
    return true;
  };

  for (const Pile& pile : game.foundations) {
    if (pile.Empty()) continue;
    const int suit = static_cast<int>(pile[0]->suit);
    if (foundation[static_cast<std::size_t>(suit)] != 0) return "a suit lies on two foundations";
    for (int i = 0; i < pile.Count(); ++i) {
      const Card* card = pile[i];
      if (!note(card)) return "a card is missing or lies twice";
      if (card->id != Card::ToId(static_cast<Suit>(suit), i + 1)) {
        return "a foundation is not built up in suit from the ace";
      }
    }
    foundation[static_cast<std::size_t>(suit)] = static_cast<uint8_t>(pile.Count());
  }

  int maxDown = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    const Pile& pile = game.tableaus[static_cast<std::size_t>(c)];
    if (pile.Count() > kMaxStartColumn) return "a column is too long";
    bool upSeen = false;
    for (int i = 0; i < pile.Count(); ++i) {
      const Card* card = pile[i];
      if (!note(card)) return "a card is missing or lies twice";
      if (card->faceUp) {
        upSeen = true;
      } else if (upSeen) {
        return "a face-down card lies on a face-up card";
      } else {
        down[c] += 1;
      }
      column[c][i] = static_cast<uint8_t>(card->id);
    }
    length[c] = static_cast<uint8_t>(pile.Count());
    if (length[c] > 0 && !pile.Top()->faceUp) return "a column's top card is face down";
    maxDown = std::max(maxDown, static_cast<int>(down[c]));
    if (!InOrderRun(*this, c)) context.irregular = true;
  }

  for (const Card* card : game.waste) {
    if (!note(card)) return "a card is missing or lies twice";
    if (!card->faceUp) return "a waste card is face down";
    talon[talonLength++] = static_cast<uint8_t>(card->id);
  }
  wasteLength = talonLength;
  for (int i = game.stock.Count() - 1; i >= 0; --i) {
    const Card* card = game.stock[i];
    if (!note(card)) return "a card is missing or lies twice";
    if (card->faceUp) return "a stock card is face up";
    talon[talonLength++] = static_cast<uint8_t>(card->id);
  }
  if (cards != KlondikeGame::kCardCount) return "the board does not hold the 52 cards";

  for (int c = 0; c < kTableauCount; ++c) {
    std::copy(column[c].begin(), column[c].begin() + down[c], context.downCards[c].begin());
  }
  std::copy(talon.begin(), talon.begin() + talonLength, context.talonCards.begin());
  context.talonCount = talonLength;
  context.talonIndex.fill(-1);
  for (int i = 0; i < talonLength; ++i) context.talonIndex[talon[i]] = static_cast<int8_t>(i);
  context.downBits = BitsFor(maxDown);
  SolverKey probe;
  if (!WriteKey(context, probe)) return "the position is too large to search";
  return {};
}

int SolverState::FaceDownCards() const {
  int count = 0;
  for (int c = 0; c < kTableauCount; ++c) count += down[c];
  return count;
}

bool SolverState::FitsColumn(int cardId, int c) const {
  if (length[c] == 0) return RankOf(cardId) == 13;
  return TableauOrder(column[c][length[c] - 1], cardId);
}

uint64_t SolverState::ReachableTalon(const SolverContext& context) const {
  const int n = talonLength;
  if (n == 0) return 0;
  if (context.draw == 1) return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
  uint64_t bits = 0;
  if (wasteLength > 0) bits |= uint64_t{1} << (wasteLength - 1);
  for (int q = wasteLength; q < n; q += 3) bits |= uint64_t{1} << (std::min(q + 3, n) - 1);
  for (int q = 0; q < n; q += 3) bits |= uint64_t{1} << (std::min(q + 3, n) - 1);
  return bits;
}

void SolverState::Apply(const SolverAction& action) {
  const int card = CardOf(action);
  auto place = [&](int id) {
    if (action.to == SolverAction::kToFoundation) {
      foundation[static_cast<std::size_t>(SuitOf(id))] += 1;
    } else {
      column[action.to][length[action.to]++] = static_cast<uint8_t>(id);
    }
  };
  switch (action.source) {
    case SolverAction::Talon:
      std::copy(talon.begin() + action.from + 1, talon.begin() + talonLength,
                talon.begin() + action.from);
      talonLength -= 1;
      wasteLength = action.from;
      // Waste lengths of a multiple of three, or the whole talon, reach one another by
      // drawing and recycling alone: they are one position.
      if (wasteLength % 3 == 0 || wasteLength == talonLength) wasteLength = 0;
      place(card);
      break;
    case SolverAction::Tableau: {
      const int c = action.from;
      for (int i = action.index; i < length[c]; ++i) place(column[c][i]);
      length[c] = action.index;
      if (length[c] > 0 && length[c] == down[c]) down[c] -= 1;
      break;
    }
    default:
      foundation[action.from] -= 1;
      place(card);
      break;
  }
}

bool SolverState::WriteKey(const SolverContext& context, SolverKey& key) const {
  return WriteKeyNear(context, key, *this, SolverColumnCodes{});
}

bool SolverState::WriteKeyNear(const SolverContext& context, SolverKey& key,
                               const SolverState& near, const SolverColumnCodes& codes) const {
  BitPacker out(key);
  // A column with the length and face-down count it had near here holds the same cards:
  // one move only takes cards off a column's top or lays them on it.
  auto upCode = [&](int c) {
    const bool same = codes.valid && length[c] == near.length[c] && down[c] == near.down[c];
    return same ? codes.bits[static_cast<std::size_t>(c)] : InOrderCode(*this, c);
  };
  // Each column goes in with one write where it can: the face-down count, then the code.
  auto putColumn = [&](int c, bool withDown) {
    const int downBits = withDown ? context.downBits : 0;
    const uint64_t downs = withDown ? down[c] : 0;
    if (context.irregular) {
      out.Put(downs, downBits);
      return PutIrregularUpCards(out, *this, c);
    }
    const uint32_t bits = upCode(c);
    out.Put(downs | uint64_t{bits} << downBits, downBits + InOrderWidth(bits));
  };
  out.Put(1U | foundation[0] << 1 | foundation[1] << 5 | foundation[2] << 9 | foundation[3] << 13,
          17);
  // The talon only ever loses cards: as long as near's, it is near's.
  uint64_t mask = codes.talon;
  if (!codes.valid || talonLength != near.talonLength) {
    mask = 0;
    for (int i = 0; i < talonLength; ++i) mask |= uint64_t{1} << context.talonIndex[talon[i]];
  }
  out.Put(mask, context.talonCount);
  // In draw 1 every talon card can be reached whatever the waste holds.
  if (context.draw == 3) out.Put(wasteLength, BitsFor(context.talonCount));
  std::array<int, 7> free{};
  int freeCount = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    if (down[c] > 0) {
      putColumn(c, true);
    } else {
      out.Put(0, context.downBits);
      free[static_cast<std::size_t>(freeCount++)] = c;
    }
  }
  SortByLowestCard(*this, free, freeCount);
  for (int i = 0; i < freeCount; ++i) putColumn(free[static_cast<std::size_t>(i)], false);
  out.Flush();
  return !out.Overflow();
}

}  // namespace Dev::Klondike

namespace Dev::Klondike {

void SolverState::ReadKey(const SolverContext& context, const SolverKey& key,
                          SolverColumnCodes* codes) {
  *this = SolverState{};
  SolverColumnCodes read;
  read.valid = !context.irregular;
  BitReader in(key);
  const uint64_t ranks = in.Get(17) >> 1;
  for (int suit = 0; suit < 4; ++suit)
    foundation[suit] = static_cast<uint8_t>(ranks >> 4 * suit & 15U);
  const uint64_t mask = in.Get(context.talonCount);
  read.talon = mask;
  for (int i = 0; i < context.talonCount; ++i) {
    if ((mask >> i) & 1U) talon[talonLength++] = context.talonCards[static_cast<std::size_t>(i)];
  }
  wasteLength = context.draw == 3 ? static_cast<uint8_t>(in.Get(BitsFor(context.talonCount))) : 0;
  std::array<int, 7> free{};
  int freeCount = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    down[c] = static_cast<uint8_t>(in.Get(context.downBits));
    std::copy(context.downCards[c].begin(), context.downCards[c].begin() + down[c],
              column[c].begin());
    length[c] = down[c];
    if (down[c] > 0) {
      GetUpCards(in, *this, c, context, read);
    } else {
      free[static_cast<std::size_t>(freeCount++)] = c;
    }
  }
  for (int i = 0; i < freeCount; ++i)
    GetUpCards(in, *this, free[static_cast<std::size_t>(i)], context, read);
  if (codes) *codes = read;
}

}  // namespace Dev::Klondike
