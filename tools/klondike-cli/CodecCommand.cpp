// codec: the board codec with the game's fixed tables.
#include <iostream>

#include "BoardDataProvider.h"
#include "CliSupport.h"
#include "IndexMoveEncodeDecode.h"

namespace KlondikeCli {
namespace {

using namespace Dev::Klondike;

// Both directions take and print plain board text, and encode gives the same text that levels
// generate stores as a level's board.
int RunCodec(const Arguments& args) {
  if (args.size() != 2 || (args[0] != "encode" && args[0] != "decode")) {
    throw UsageError("codec takes encode or decode and one board text");
  }
  // The input to decode is held to the same rule as the input to encode: 52 distinct ids from 1 to
  // 52, or a UsageError.
  const std::vector<int32_t> board = ParseBoardText(args[1]);
  // The tables are copied into vectors and passed in the same order for both directions, matching
  // LevelText; swapping them in one place would make the two disagree.
  const std::vector<int32_t> first(IndexMoveEncodeDecode::indexSwapper_1.begin(),
                                   IndexMoveEncodeDecode::indexSwapper_1.end());
  const std::vector<int32_t> second(IndexMoveEncodeDecode::indexSwapper_2.begin(),
                                    IndexMoveEncodeDecode::indexSwapper_2.end());
  const std::vector<int32_t> result = args[0] == "encode"
                                          ? IndexMoveEncodeDecode::ToCipher(board, first, second)
                                          : IndexMoveEncodeDecode::ToOrigin(board, first, second);
  std::cout << BoardDataProvider::ConvertBoard(result) << "\n";
  return kExitOk;
}

const CommandRegistration registration{"codec", {"codec encode|decode TEXT", RunCodec}};

}  // namespace
}  // namespace KlondikeCli
