// Board texts: 52 decimal card ids joined by '|', and stores of such lines by difficulty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dev::Klondike {

class BoardDataProvider {
 public:
  // None when a piece is not a decimal integer.
  static std::optional<std::vector<int32_t>> ConvertBoard(std::string_view boardStr);
  static std::string ConvertBoard(const std::vector<int32_t>& board);

  void LoadBoards(const std::vector<std::string>& ws);
  std::string GetBoardStr(int difficulty, int index) const;
  std::optional<std::vector<int32_t>> GetBoard(int difficulty, int index) const;
  int GetBoardCount(int difficulty) const;

  std::vector<std::vector<std::string>> wsBoardsContent;
};

}  // namespace Dev::Klondike
