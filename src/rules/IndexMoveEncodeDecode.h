// The board codec: a fixed sequence of position swaps given by two tables of positions.
// The shipped level texts are encoded with indexSwapper_1 and indexSwapper_2, so those two
// tables must never change. Exchanges naming a position outside the board are skipped.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "IBoardEncodeDecode.h"
#include "Pcg32.h"

namespace Dev::Klondike {

class IndexMoveEncodeDecode final : public IBoardEncodeDecode {
 public:
  static const std::array<int32_t, 52> indexSwapper_1;
  static const std::array<int32_t, 52> indexSwapper_2;

  // Seeded from the clock: only new tables for new level data come from it.
  IndexMoveEncodeDecode();

  void SetIndexes(std::vector<int32_t> first, std::vector<int32_t> second);

  std::vector<int32_t> ToCipher(const std::vector<int32_t>& original) const override;
  std::vector<int32_t> ToOrigin(const std::vector<int32_t>& cipher) const override;
  static std::vector<int32_t> ToCipher(const std::vector<int32_t>& original,
                                       const std::vector<int32_t>& indexes1,
                                       const std::vector<int32_t>& indexes2);
  static std::vector<int32_t> ToOrigin(const std::vector<int32_t>& cipher,
                                       const std::vector<int32_t>& indexes1,
                                       const std::vector<int32_t>& indexes2);

  // Fills input with random positions in [0, its length) and returns it.
  std::vector<int32_t>& CreateIndex(std::vector<int32_t>& input);

  std::vector<int32_t> indexes1;
  std::vector<int32_t> indexes2;
  Pcg32 random;
};

}  // namespace Dev::Klondike
