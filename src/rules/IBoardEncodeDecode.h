// The reversible scramble that level texts store their deals in.
#pragma once

#include <cstdint>
#include <vector>

namespace Dev::Klondike {

class IBoardEncodeDecode {
 public:
  virtual ~IBoardEncodeDecode() = default;
  // Both return a new array and leave their argument unchanged.
  virtual std::vector<int32_t> ToCipher(const std::vector<int32_t>& original) const = 0;
  virtual std::vector<int32_t> ToOrigin(const std::vector<int32_t>& cipher) const = 0;
};

}  // namespace Dev::Klondike
