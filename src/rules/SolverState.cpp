#include "SolverState.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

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

// The same for keys of columns in order, whose fields always fit their widths and can
// never run past the words here (the longest such key is well under 256 bits): no
// check or mask per write, one length check at the end.
class KeyWriter {
 public:
  void Put(uint64_t value, unsigned bits) {
    const unsigned word = position >> 6;
    const unsigned offset = position & 63U;
    words[word] |= value << offset;
    words[word + 1] |= (value >> 1) >> (63 - offset);
    position += bits;
  }
  void Skip(unsigned bits) { position += bits; }
  // False when the key is longer than its 192 bits.
  bool Finish(SolverKey& key) const {
    key.w = {words[0], words[1], words[2]};
    return position <= 192;
  }

 private:
  std::array<uint64_t, 5> words{};
  unsigned position = 0;
};

// The face-up cards of a column in order as one code: the count, the lowest card, then
// for each next card which of its two possible suits it has. Width: 4 bits when empty.
uint32_t InOrderCode(const SolverState& s, int c) {
  const int first = s.down[c];
  const int count = s.length[c] - first;
  if (count == 0) return 0;
  const uint8_t* cards = &s.column[c][first];
  uint32_t bits = static_cast<uint32_t>(count) | uint32_t{cards[0]} << 4;
  for (int i = 1; i < count; ++i) bits |= uint32_t{kSolverCards.high[cards[i]]} << (9 + i);
  return bits;
}

// The columns whose length or face-down count differ from near's, as a bit set: a
// column that keeps both holds the same cards, since one move only takes cards off a
// column's top or lays them on it.
unsigned ChangedColumns(const SolverState& s, const SolverState& near) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes from each array's start (the last one past the seven columns), read
    // as the position's own bytes: one compare for all columns, then one flag a byte.
    auto bytesAt = [](const SolverState& state, std::size_t offset) {
      uint64_t word = 0;
      std::memcpy(&word, reinterpret_cast<const unsigned char*>(&state) + offset, sizeof word);
      return word;
    };
    constexpr std::size_t lengths = offsetof(SolverState, length);
    constexpr std::size_t downs = offsetof(SolverState, down);
    static_assert(downs + sizeof(uint64_t) <= sizeof(SolverState));
    uint64_t diff =
        (bytesAt(s, lengths) ^ bytesAt(near, lengths)) | (bytesAt(s, downs) ^ bytesAt(near, downs));
    diff &= 0x00FFFFFFFFFFFFFFULL;
    diff |= diff >> 4;
    diff |= diff >> 2;
    diff |= diff >> 1;
    diff &= 0x0001010101010101ULL;
    // Gathers the byte flags into the top byte, column c at bit 56 + c.
    return static_cast<unsigned>((diff * 0x0102040810204080ULL) >> 56);
  } else {
    unsigned changed = 0;
    for (int c = 0; c < kTableauCount; ++c) {
      const int diff = (s.length[c] ^ near.length[c]) | (s.down[c] ^ near.down[c]);
      changed |= (diff != 0 ? 1U : 0U) << c;
    }
    return changed;
  }
}

// The code of column c from its code near, one move away: a move and the safe moves
// after it only lay cards on a column's top or take them off, so the cards below stay,
// unless a face-down card was turned.
uint32_t CodeNear(const SolverState& s, int c, const SolverState& near, uint32_t nearCode) {
  const int count = s.length[c] - s.down[c];
  const int nearCount = near.length[c] - near.down[c];
  if (s.down[c] != near.down[c] || nearCount == 0) return InOrderCode(s, c);
  if (count == 0) return 0;
  uint32_t bits = (nearCode & ~15U) | static_cast<uint32_t>(count);
  if (count <= nearCount) return bits & ((uint32_t{1} << (9 + count)) - 1);
  const uint8_t* cards = &s.column[c][s.down[c]];
  for (int i = nearCount; i < count; ++i) bits |= uint32_t{kSolverCards.high[cards[i]]} << (9 + i);
  return bits;
}

unsigned InOrderWidth(uint32_t code) { return (code & 15U) == 0 ? 4 : 9 + (code & 15U); }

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
  uint8_t* cards = &s.column[c][s.length[c]];
  cards[0] = static_cast<uint8_t>(previous);
  for (uint32_t i = 1; i < count; ++i) {
    previous = NextInOrder(previous, ((code >> (9 + i)) & 1U) != 0);
    cards[i] = static_cast<uint8_t>(previous);
  }
  s.length[c] = static_cast<uint8_t>(s.length[c] + count);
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
// lowest card, empty columns first. Sorts each column's lowest card with its index below
// it, so that a step of the sort compares two small numbers.
void SortByLowestCard(const SolverState& s, std::array<int, 7>& free, int freeCount) {
  std::array<int, 7> order{};
  for (int i = 0; i < freeCount; ++i) {
    const int c = free[static_cast<std::size_t>(i)];
    order[static_cast<std::size_t>(i)] = (s.length[c] ? s.column[c][0] << 3 : 0) | c;
  }
  for (int i = 1; i < freeCount; ++i) {
    const int moving = order[static_cast<std::size_t>(i)];
    int j = i - 1;
    while (j >= 0 && order[static_cast<std::size_t>(j)] > moving) {
      order[static_cast<std::size_t>(j + 1)] = order[static_cast<std::size_t>(j)];
      --j;
    }
    order[static_cast<std::size_t>(j + 1)] = moving;
  }
  for (int i = 0; i < freeCount; ++i)
    free[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i)] & 7;
}

bool InOrderRun(const SolverState& s, int c) {
  for (int i = s.down[c] + 1; i < s.length[c]; ++i) {
    if (!TableauOrder(s.column[c][i - 1], s.column[c][i])) return false;
  }
  return true;
}

uint64_t FoundationBits(const SolverState& s) {
  return 1U | s.foundation[0] << 1 | s.foundation[1] << 5 | s.foundation[2] << 9 |
         s.foundation[3] << 13;
}

// The talon as a bit set of the starting talon's positions.
uint64_t TalonMask(const SolverState& s, const SolverContext& context) {
  uint64_t mask = 0;
  for (int i = 0; i < s.talonLength; ++i) mask |= uint64_t{1} << context.talonIndex[s.talon[i]];
  return mask;
}

// The key of a deal whose columns hold face-up cards out of order: each card that is not
// in order on the one below goes in whole.
bool WriteIrregularKey(const SolverState& s, const SolverContext& context, SolverKey& key) {
  BitPacker out(key);
  out.Put(FoundationBits(s), 17);
  out.Put(TalonMask(s, context), context.talonCount);
  if (context.draw == 3) out.Put(s.wasteLength, context.wasteBits);
  std::array<int, 7> free{};
  int freeCount = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    out.Put(s.down[c], context.downBits);
    if (s.down[c] > 0) {
      PutIrregularUpCards(out, s, c);
    } else {
      free[static_cast<std::size_t>(freeCount++)] = c;
    }
  }
  SortByLowestCard(s, free, freeCount);
  for (int i = 0; i < freeCount; ++i)
    PutIrregularUpCards(out, s, free[static_cast<std::size_t>(i)]);
  out.Flush();
  return !out.Overflow();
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
  context.wasteBits = BitsFor(context.talonCount);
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

void SolverState::ToKeyOrder(const SolverContext& context, SolverColumnCodes& codes) {
  if (context.draw == 1) wasteLength = 0;
  std::array<int, 7> slots{};
  int freeCount = 0;
  bool sorted = true;
  int last = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    if (down[c] > 0) continue;
    const int lowest = length[c] > 0 ? column[c][0] : 0;
    sorted = sorted && lowest >= last;
    last = lowest;
    slots[static_cast<std::size_t>(freeCount++)] = c;
  }
  if (sorted) return;
  std::array<int, 7> order = slots;
  SortByLowestCard(*this, order, freeCount);
  const SolverState was = *this;
  const SolverColumnCodes wasCodes = codes;
  for (int i = 0; i < freeCount; ++i) {
    const int to = slots[static_cast<std::size_t>(i)];
    const int from = order[static_cast<std::size_t>(i)];
    column[to] = was.column[from];
    length[to] = was.length[from];
    codes.bits[static_cast<std::size_t>(to)] = wasCodes.bits[static_cast<std::size_t>(from)];
  }
}

bool SolverState::WriteKey(const SolverContext& context, SolverKey& key) const {
  return WriteKeyNear(context, key, *this, SolverColumnCodes{});
}

bool SolverState::WriteKeyNear(const SolverContext& context, SolverKey& key,
                               const SolverState& near, const SolverColumnCodes& codes,
                               SolverColumnCodes* written) const {
  if (context.irregular) {
    if (written) *written = SolverColumnCodes{};
    return WriteIrregularKey(*this, context, key);
  }
  SolverColumnCodes local;
  SolverColumnCodes& mine = written ? *written : local;
  mine = codes;
  mine.valid = true;
  // near's columns without face-down cards are in the key's order already; only a
  // column that became one of them, or one of them emptied or filled, can break it.
  bool sorted = codes.valid;
  const unsigned changed = codes.valid ? ChangedColumns(*this, near) : 0x7FU;
  for (unsigned rest = changed; rest != 0; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    uint32_t& bits = mine.bits[static_cast<std::size_t>(c)];
    bits = codes.valid ? CodeNear(*this, c, near, bits) : InOrderCode(*this, c);
    const bool moved = near.down[c] > 0 || (length[c] == 0) != (near.length[c] == 0);
    sorted = sorted && (down[c] > 0 || !moved);
  }
  // The talon only ever loses cards: as long as near's, it is near's.
  if (!codes.valid || talonLength != near.talonLength) mine.talon = TalonMask(*this, context);
  KeyWriter out;
  out.Put(FoundationBits(*this), 17);
  out.Put(mine.talon, static_cast<unsigned>(context.talonCount));
  // In draw 1 every talon card can be reached whatever the waste holds.
  if (context.draw == 3) out.Put(wasteLength, static_cast<unsigned>(context.wasteBits));
  // Each column goes in with one write: the face-down count, then the code.
  const unsigned downBits = static_cast<unsigned>(context.downBits);
  std::array<int, 7> free{};
  int freeCount = 0;
  for (int c = 0; c < kTableauCount; ++c) {
    const uint32_t bits = mine.bits[static_cast<std::size_t>(c)];
    if (down[c] > 0) {
      out.Put(down[c] | uint64_t{bits} << downBits, downBits + InOrderWidth(bits));
    } else {
      out.Skip(downBits);
      free[static_cast<std::size_t>(freeCount++)] = c;
    }
  }
  if (!sorted) SortByLowestCard(*this, free, freeCount);
  for (int i = 0; i < freeCount; ++i) {
    const uint32_t bits = mine.bits[static_cast<std::size_t>(free[static_cast<std::size_t>(i)])];
    out.Put(bits, InOrderWidth(bits));
  }
  return out.Finish(key);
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
  for (uint64_t rest = mask; rest != 0; rest &= rest - 1) {
    talon[talonLength++] = context.talonCards[static_cast<std::size_t>(std::countr_zero(rest))];
  }
  wasteLength = context.draw == 3 ? static_cast<uint8_t>(in.Get(context.wasteBits)) : 0;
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
