// The solver's own compact copy of a position: the seven columns with their face-down
// counts, the four foundations by suit, and the stock and waste as one ordered talon
// with the waste's length. It makes its moves on plain bytes and writes a canonical key
// for the transposition table. Read from a board once; it never touches the board again.
// Standard library only; no threads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Dev::Klondike {

class KlondikeGame;

// A position's key: 192 bits, never all zero (bit 0 is always set).
struct SolverKey {
  std::array<uint64_t, 3> w{};
  bool operator==(const SolverKey& other) const {
    return w[0] == other.w[0] && w[1] == other.w[1] && w[2] == other.w[2];
  }
  bool Empty() const { return w[0] == 0 && w[1] == 0 && w[2] == 0; }
};

// One move of the search. source: talon, tableau or foundation; from: talon position,
// column or suit; index: first card of the run in the column; to: a column, or
// kToFoundation.
struct SolverAction {
  enum Source : uint8_t { Talon = 0, Tableau = 1, Foundation = 2 };
  static constexpr uint8_t kToFoundation = 7;
  // No default values for the move itself: the search keeps arrays of them that it
  // fills as it goes.
  uint8_t source;
  uint8_t from;
  uint8_t index;
  uint8_t to;
  int16_t order;  // larger is tried first
  // A move made only for the one it lets follow is searched together with that one:
  // follow names the second move (0: none; SolverMoves packs it into the step), then*
  // are its source, from, index and to in the position after the first move.
  uint8_t follow = 0;
  uint8_t thenSource = 0;
  uint8_t thenFrom = 0;
  uint8_t thenIndex = 0;
  uint8_t thenTo = 0;

  SolverAction Then() const { return {thenSource, thenFrom, thenIndex, thenTo, order}; }
};

// What one solve holds fixed: the draw mode and how the starting talon is numbered.
struct SolverContext {
  int draw = 1;
  int talonCount = 0;                   // cards of the talon at the start
  std::array<int8_t, 53> talonIndex{};  // card id -> its position in the starting talon
  int downBits = 3;                     // bits for a face-down count in the key
  int wasteBits = 1;                    // bits for the waste's length in a draw-3 key
  bool irregular = false;               // a column holds face-up cards out of order
  // What a key leaves out because it never changes: the starting talon in order and
  // the face-down cards of each starting column, bottom first.
  std::array<uint8_t, 52> talonCards{};
  std::array<std::array<uint8_t, 32>, 7> downCards{};
};

// The code each column's face-up cards have in a key, and the talon's, kept while the
// positions one move away are keyed: a move changes one or two columns and the others
// keep their code. Only for deals whose columns are in order (valid false otherwise).
struct SolverColumnCodes {
  std::array<uint32_t, 7> bits{};
  uint64_t talon = 0;
  bool valid = false;
};

struct SolverState {
  static constexpr int kColumnCapacity = 32;
  static constexpr int kTalonCapacity = 52;
  // Starting columns longer than this could outgrow the capacity.
  static constexpr int kMaxStartColumn = kColumnCapacity - 13;

  std::array<uint8_t, 4> foundation{};                           // top rank per suit; 0 when empty
  std::array<std::array<uint8_t, kColumnCapacity>, 7> column{};  // card ids, bottom first
  std::array<uint8_t, 7> length{};
  std::array<uint8_t, 7> down{};                // the lowest cards of a column, face down
  std::array<uint8_t, kTalonCapacity> talon{};  // waste bottom first, then the stock top first
  uint8_t talonLength = 0;
  uint8_t wasteLength = 0;  // talon[0 .. wasteLength) is the waste

  // Reads a board; an empty text, or why the position cannot be searched.
  std::string Read(const KlondikeGame& game, SolverContext& context);

  // The same as an assignment, in 16-byte pieces: the search copies a position for every
  // move, and a block move's start-up costs about as much as the copy on the machines
  // measured.
  void CopyFrom(const SolverState& other);

  bool Won() const {
    return foundation[0] == 13 && foundation[1] == 13 && foundation[2] == 13 && foundation[3] == 13;
  }
  int FoundationCards() const {
    return foundation[0] + foundation[1] + foundation[2] + foundation[3];
  }
  int FaceDownCards() const;

  // A card may go up now.
  bool FitsFoundation(int cardId) const;
  // A card that can never be needed in a column any more: nothing that could lie on it
  // is still off the foundations, so sending it up loses no solution.
  bool SafeToFoundation(int cardId) const { return FitsFoundation(cardId) && SafeRank(cardId); }
  // The rule above without the fit: every card that could lie on this one is up.
  bool SafeRank(int cardId) const;
  // A card may lie on the top of column c (kings only on an empty column).
  bool FitsColumn(int cardId, int c) const;

  // Talon positions the player can reach with draws and recycles, as a bit set.
  uint64_t ReachableTalon(const SolverContext& context) const;

  // The card the action moves (the first card of a run).
  int CardOf(const SolverAction& action) const;
  void Apply(const SolverAction& action);

  // Writes the canonical key; false when the position does not fit in it.
  bool WriteKey(const SolverContext& context, SolverKey& key) const;
  // The same key for a position one move away from near, with near's column codes as
  // ReadKey gave them; written, when given, gets this position's codes by column.
  bool WriteKeyNear(const SolverContext& context, SolverKey& key, const SolverState& near,
                    const SolverColumnCodes& codes, SolverColumnCodes* written = nullptr) const;
  // Rebuilds a position from its key, and the codes of its columns when asked. Columns
  // without face-down cards may come back in another order: they are interchangeable.
  void ReadKey(const SolverContext& context, const SolverKey& key,
               SolverColumnCodes* codes = nullptr);
  // Puts the position as ReadKey would give it back from its key, with codes (by column,
  // as WriteKeyNear wrote them) moved along: the columns without face-down cards in the
  // key's order, and no waste length in draw 1. Cheaper than a key read back.
  void ToKeyOrder(const SolverContext& context, SolverColumnCodes& codes);
};

// Card helpers on ids 1..52, from tables: the search asks them millions of times.
struct SolverCardTables {
  std::array<uint8_t, 53> rank{};
  std::array<uint8_t, 53> suit{};
  std::array<bool, 53> red{};
  std::array<uint8_t, 53> high{};  // 1 for the suits a key's in-order run marks with a 1
  constexpr SolverCardTables() {
    for (int id = 1; id <= 52; ++id) {
      rank[static_cast<std::size_t>(id)] = static_cast<uint8_t>(((id - 1) % 13) + 1);
      suit[static_cast<std::size_t>(id)] = static_cast<uint8_t>((id - 1) / 13);
      red[static_cast<std::size_t>(id)] = (id - 1) / 13 == 1 || (id - 1) / 13 == 2;
      high[static_cast<std::size_t>(id)] = (id - 1) / 13 >= 2 ? 1 : 0;
    }
  }
};
inline constexpr SolverCardTables kSolverCards{};

constexpr int RankOf(int cardId) { return kSolverCards.rank[static_cast<std::size_t>(cardId)]; }
constexpr int SuitOf(int cardId) { return kSolverCards.suit[static_cast<std::size_t>(cardId)]; }
constexpr bool RedSuit(int suit) { return suit == 1 || suit == 2; }
constexpr bool RedCard(int cardId) { return kSolverCards.red[static_cast<std::size_t>(cardId)]; }
constexpr bool TableauOrder(int lower, int upper) {
  return RankOf(lower) == RankOf(upper) + 1 && RedCard(lower) != RedCard(upper);
}

inline void SolverState::CopyFrom(const SolverState& other) {
  using Piece = unsigned char __attribute__((vector_size(16), aligned(1), may_alias));
  static_assert(std::is_trivially_copyable_v<SolverState> && sizeof(SolverState) >= 16);
  constexpr std::size_t pieces = sizeof(SolverState) / 16;
  auto* to = reinterpret_cast<unsigned char*>(this);
  const auto* from = reinterpret_cast<const unsigned char*>(&other);
  const Piece last = *reinterpret_cast<const Piece*>(from + sizeof(SolverState) - 16);
  for (std::size_t i = 0; i < pieces; ++i) {
    *reinterpret_cast<Piece*>(to + 16 * i) = *reinterpret_cast<const Piece*>(from + 16 * i);
  }
  *reinterpret_cast<Piece*>(to + sizeof(SolverState) - 16) = last;
}

// The queries below are asked for every move of every position: inline.
inline bool SolverState::FitsFoundation(int cardId) const {
  return foundation[static_cast<std::size_t>(SuitOf(cardId))] + 1 == RankOf(cardId);
}

inline bool SolverState::SafeRank(int cardId) const {
  const int rank = RankOf(cardId);
  if (rank <= 2) return true;
  const int suit = SuitOf(cardId);
  const bool red = RedSuit(suit);
  for (int other = 0; other < 4; ++other) {
    if (other == suit) continue;
    const int need = RedSuit(other) == red ? rank - 2 : rank - 1;
    if (foundation[static_cast<std::size_t>(other)] < need) return false;
  }
  return true;
}

inline int SolverState::CardOf(const SolverAction& action) const {
  switch (action.source) {
    case SolverAction::Talon:
      return talon[action.from];
    case SolverAction::Tableau:
      return column[action.from][action.index];
    default:
      return action.from * 13 + foundation[action.from];
  }
}

}  // namespace Dev::Klondike
