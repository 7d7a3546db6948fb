// The board codec: a board text of a level decoded, and encoded and decoded back.
#include "BoardDataProvider.h"
#include "FuzzInput.h"
#include "IndexMoveEncodeDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Dev::Klondike::BoardDataProvider;
  const auto board = BoardDataProvider::ConvertBoard(Fuzz::Text(data, size));
  if (!board) return 0;
  Fuzz::Check(BoardDataProvider::ConvertBoard(BoardDataProvider::ConvertBoard(*board)) == board);
  if (board->size() != 52) return 0;
  const Dev::Klondike::IndexMoveEncodeDecode codec;
  codec.ToOrigin(*board);
  Fuzz::Check(codec.ToOrigin(codec.ToCipher(*board)) == *board);
  return 0;
}
