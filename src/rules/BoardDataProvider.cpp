/*
 * Boards are kept as text lines and parsed only when one is asked for. LoadBoards cuts each text
 * into lines, its position in the list becoming the difficulty, and GetBoard fetches a line and
 * hands it to ConvertBoard. Bad indexes give an empty line, which ConvertBoard in turn refuses.
 */
#include "BoardDataProvider.h"

#include <charconv>

namespace Dev::Klondike {

namespace {

// Empty pieces are kept: "7|8|" gives "7", "8" and "", and an empty text gives one empty piece.
// The pieces are views, so text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

std::optional<std::vector<int32_t>> BoardDataProvider::ConvertBoard(std::string_view boardStr) {
  std::vector<int32_t> board;
  for (std::string_view piece : Split(boardStr, '|')) {
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Comparing end with the piece's end refuses trailing characters such as "12x"; error covers
    // overflow.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) {
      return std::nullopt;
    }
    board.push_back(value);
  }
  return board;
}

std::string BoardDataProvider::ConvertBoard(const std::vector<int32_t>& board) {
  std::string text;
  for (std::size_t i = 0; i < board.size(); ++i) {
    if (i > 0) text += '|';
    text += std::to_string(board[i]);
  }
  return text;
}

void BoardDataProvider::LoadBoards(const std::vector<std::string>& ws) {
  wsBoardsContent.clear();
  for (const std::string& text : ws) {
    std::vector<std::string> lines;
    for (std::string_view line : Split(text, '\n')) lines.emplace_back(line);
    wsBoardsContent.push_back(std::move(lines));
  }
}

std::string BoardDataProvider::GetBoardStr(int difficulty, int index) const {
  if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= wsBoardsContent.size()) return {};
  const auto& lines = wsBoardsContent[static_cast<std::size_t>(difficulty)];
  if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return {};
  return lines[static_cast<std::size_t>(index)];
}

std::optional<std::vector<int32_t>> BoardDataProvider::GetBoard(int difficulty, int index) const {
  return ConvertBoard(GetBoardStr(difficulty, index));
}

int BoardDataProvider::GetBoardCount(int difficulty) const {
  if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= wsBoardsContent.size()) return 0;
  // The piece after the final newline is not counted: "a\nb\n" splits into three pieces and counts
  // as two boards.
  return static_cast<int>(wsBoardsContent[static_cast<std::size_t>(difficulty)].size()) - 1;
}

}  // namespace Dev::Klondike
