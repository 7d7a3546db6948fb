/*
 * Scrambles a board by swapping pairs of positions, one pair from each row of two parallel tables,
 * and restores it by making the same swaps in reverse order. The member overloads pass the
 * instance's own tables to the static ones, which do the work on a copy. The random generator
 * serves only CreateIndex and plays no part in coding a board.
 */
#include "IndexMoveEncodeDecode.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Dev::Klondike {

// Entry i here pairs with entry i of the second table. Positions recur, so the order of the
// entries matters as much as their values.
const std::array<int32_t, 52> IndexMoveEncodeDecode::indexSwapper_1{
    31, 12, 5,  33, 13, 30, 33, 34, 9, 41, 24, 6,  42, 10, 21, 38, 49, 10,
    42, 30, 14, 44, 5,  2,  27, 51, 6, 14, 39, 11, 7,  46, 10, 41, 48, 41,
    30, 47, 20, 17, 47, 6,  4,  40, 1, 36, 49, 0,  2,  0,  32, 7};

const std::array<int32_t, 52> IndexMoveEncodeDecode::indexSwapper_2{
    36, 7,  46, 5,  35, 32, 30, 27, 44, 14, 24, 12, 43, 26, 36, 35, 2,  4,
    2,  10, 0,  3,  44, 32, 32, 19, 11, 33, 30, 48, 41, 38, 47, 46, 29, 6,
    46, 5,  2,  32, 46, 46, 1,  31, 0,  28, 29, 25, 49, 9,  4,  24};

namespace {

// Local time in 100-nanosecond ticks, low 32 bits, shifted right by 3.
uint64_t ClockSeed() {
  // A nanosecond clock gives a divisor of 100. A clock coarser than 100 nanoseconds would give 0,
  // so 1 is used instead.
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count() /
                     (std::chrono::system_clock::period::den / 10'000'000 > 0
                          ? std::chrono::system_clock::period::den / 10'000'000
                          : 1);
  return (static_cast<uint64_t>(ticks) & 0xffffffffULL) >> 3U;
}

bool InBoard(const std::vector<int32_t>& board, int32_t position) {
  return position >= 0 && static_cast<std::size_t>(position) < board.size();
}

void Exchange(std::vector<int32_t>& board, int32_t a, int32_t b) {
  // A pair with one bad position is skipped whole, in both directions alike, so decoding still
  // mirrors encoding.
  if (InBoard(board, a) && InBoard(board, b)) {
    std::swap(board[static_cast<std::size_t>(a)], board[static_cast<std::size_t>(b)]);
  }
}

}  // namespace

IndexMoveEncodeDecode::IndexMoveEncodeDecode() : random(ClockSeed()) {}

void IndexMoveEncodeDecode::SetIndexes(std::vector<int32_t> first, std::vector<int32_t> second) {
  indexes1 = std::move(first);
  indexes2 = std::move(second);
}

// While either table is empty, as after construction, no swap is made and the copy comes back
// unchanged.
std::vector<int32_t> IndexMoveEncodeDecode::ToCipher(const std::vector<int32_t>& original) const {
  return ToCipher(original, indexes1, indexes2);
}

std::vector<int32_t> IndexMoveEncodeDecode::ToOrigin(const std::vector<int32_t>& cipher) const {
  return ToOrigin(cipher, indexes1, indexes2);
}

std::vector<int32_t> IndexMoveEncodeDecode::ToCipher(const std::vector<int32_t>& original,
                                                     const std::vector<int32_t>& indexes1,
                                                     const std::vector<int32_t>& indexes2) {
  std::vector<int32_t> board = original;
  const std::size_t n = std::min({board.size(), indexes1.size(), indexes2.size()});
  // With pairs (0,1) and (1,2), A B C becomes B A C and then B C A.
  for (std::size_t i = 0; i < n; ++i) Exchange(board, indexes2[i], indexes1[i]);
  return board;
}

std::vector<int32_t> IndexMoveEncodeDecode::ToOrigin(const std::vector<int32_t>& cipher,
                                                     const std::vector<int32_t>& indexes1,
                                                     const std::vector<int32_t>& indexes2) {
  std::vector<int32_t> board = cipher;
  const std::size_t n = std::min({board.size(), indexes1.size(), indexes2.size()});
  // Runs from n - 1 down to 0 and not at all for n = 0. B C A goes back through B A C to A B C;
  // forward order would give C A B.
  for (std::size_t i = n; i-- > 0;) Exchange(board, indexes1[i], indexes2[i]);
  return board;
}

std::vector<int32_t>& IndexMoveEncodeDecode::CreateIndex(std::vector<int32_t>& input) {
  const auto length = static_cast<int>(input.size());
  // Positions may repeat, since the tables list swaps and need not be permutations.
  for (int32_t& position : input) position = random.Range(0, length);
  return input;
}

}  // namespace Dev::Klondike
