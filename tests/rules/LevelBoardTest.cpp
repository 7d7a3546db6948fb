/*
 * Tests the way a prepared level becomes a deal. Text with one board per line is split into
 * numbers, a codec with two position tables turns the stored order back into the real one, and
 * NewGame deals the result. The codec tests rest on ToOrigin and ToCipher undoing each other under
 * the same pair of tables.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "BoardDataProvider.h"
#include "BoardFixture.h"
#include "IndexMoveEncodeDecode.h"
#include "KlondikeGame.h"
#include "Pcg32.h"

namespace Dev::Klondike {
namespace {

TEST(BoardText, ConvertsBothWays) {
  const auto board = BoardDataProvider::ConvertBoard("3|1|2");
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(*board, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(BoardDataProvider::ConvertBoard(*board), "3|1|2");
  // An empty board gives empty text, yet empty text is refused in the other direction.
  EXPECT_EQ(BoardDataProvider::ConvertBoard(std::vector<int32_t>{}), "");
}

TEST(BoardText, MalformedPiecesAreRejected) {
  // One bad piece rejects the whole text. 99999999999 does not fit in 32 bits, and neither blanks
  // nor fractions are tolerated.
  for (const char* text : {"", "1||2", "1|2|", "1|x|3", "1 |2", "99999999999|1", "1.5|2"}) {
    EXPECT_FALSE(BoardDataProvider::ConvertBoard(text).has_value()) << '"' << text << '"';
  }
  // Only the number format is checked here; whether the values form a deck is not.
  EXPECT_EQ(BoardDataProvider::ConvertBoard("-4|7").value(), (std::vector<int32_t>{-4, 7}));
}

TEST(BoardText, ProviderCountsLinesOfEachDifficulty) {
  BoardDataProvider provider;
  // The position in the list is the difficulty, and the newline at the end does not add an empty
  // board.
  provider.LoadBoards({"1|2\n3|4\n5|6\n", "7|8\n"});
  EXPECT_EQ(provider.GetBoardCount(0), 3);
  EXPECT_EQ(provider.GetBoardCount(1), 1);
  // A difficulty or line that was not loaded gives a count of 0 or empty text, not an error.
  EXPECT_EQ(provider.GetBoardCount(2), 0);
  EXPECT_EQ(provider.GetBoardStr(0, 1), "3|4");
  EXPECT_EQ(provider.GetBoard(1, 0).value(), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(provider.GetBoardStr(0, 9), "");
}

std::vector<int32_t> Identity52() {
  std::vector<int32_t> positions(52);
  std::iota(positions.begin(), positions.end(), 0);
  return positions;
}

TEST(BoardCodec, IdentityTablesChangeNothing) {
  const std::vector<int32_t> board = Testing::IdentityBoard();
  const auto tables = Identity52();
  EXPECT_EQ(IndexMoveEncodeDecode::ToCipher(board, tables, tables), board);
  EXPECT_EQ(IndexMoveEncodeDecode::ToOrigin(board, tables, tables), board);
}

TEST(BoardCodec, BothDirectionsUndoEachOtherForRandomTables) {
  IndexMoveEncodeDecode codec;
  Pcg32 random(5);
  for (int round = 0; round < 20; ++round) {
    std::vector<int32_t> first(52);
    std::vector<int32_t> second(52);
    // The return value is dropped, so the codec gets whatever CreateIndex leaves in the vector.
    codec.CreateIndex(first);
    codec.CreateIndex(second);
    codec.SetIndexes(first, second);
    const std::vector<int32_t> board = KlondikeGame::RandomBoard(random);
    const std::vector<int32_t> cipher = codec.ToCipher(board);
    EXPECT_EQ(codec.ToOrigin(cipher), board);
    // Decoding first and encoding second must also give the board back, which makes each direction
    // a full inverse of the other.
    EXPECT_EQ(codec.ToCipher(codec.ToOrigin(board)), board);
  }
}

TEST(BoardCodec, TheShippedTablesScrambleAndPositionsAreValid) {
  IndexMoveEncodeDecode codec;
  codec.SetIndexes(
      {IndexMoveEncodeDecode::indexSwapper_1.begin(), IndexMoveEncodeDecode::indexSwapper_1.end()},
      {IndexMoveEncodeDecode::indexSwapper_2.begin(), IndexMoveEncodeDecode::indexSwapper_2.end()});
  for (const int32_t p : IndexMoveEncodeDecode::indexSwapper_1) EXPECT_TRUE(p >= 0 && p < 52);
  for (const int32_t p : IndexMoveEncodeDecode::indexSwapper_2) EXPECT_TRUE(p >= 0 && p < 52);
  const std::vector<int32_t> board = Testing::IdentityBoard();
  // Guards against tables whose effects cancel out, which would leave the stored boards in plain
  // order and still pass the round trip.
  EXPECT_NE(codec.ToCipher(board), board);
  EXPECT_EQ(codec.ToOrigin(codec.ToCipher(board)), board);
}

TEST(BoardCodec, CreateIndexHandlesEmptyInput) {
  IndexMoveEncodeDecode codec;
  std::vector<int32_t> empty;
  EXPECT_TRUE(codec.CreateIndex(empty).empty());
}

TEST(BoardCodec, TablesWithPositionsOffTheBoardNeverReachOutside) {
  const std::vector<int32_t> board = {5, 6, 7};
  // On a board of three cards 9 and -1 point outside. Both directions have to treat such positions
  // alike, or the round trip would not give the board back.
  const std::vector<int32_t> wild = {0, 9, -1};
  const std::vector<int32_t> other = {2, 1, 0};
  const auto cipher = IndexMoveEncodeDecode::ToCipher(board, wild, other);
  EXPECT_EQ(IndexMoveEncodeDecode::ToOrigin(cipher, wild, other), board);
}

TEST(LevelDeal, ALevelDealsItsDecodedBoardInItsDrawMode) {
  IndexMoveEncodeDecode codec;
  codec.SetIndexes(
      {IndexMoveEncodeDecode::indexSwapper_1.begin(), IndexMoveEncodeDecode::indexSwapper_1.end()},
      {IndexMoveEncodeDecode::indexSwapper_2.begin(), IndexMoveEncodeDecode::indexSwapper_2.end()});
  // The level holds the encoded order, so NewGame must be given a codec with the same tables.
  const Level level(12, codec.ToCipher(Testing::IdentityBoard()), 3);
  KlondikeGame game;
  ASSERT_TRUE(game.NewGame(level, codec));
  EXPECT_EQ(game.levelId, 12);
  EXPECT_EQ(game.draw, 3);
  // The game keeps a pointer to the level and not a copy, so the level has to outlive its use by
  // the game.
  EXPECT_EQ(game.level, &level);
  EXPECT_EQ(game.tableaus[0][0]->id, 1);

  const Level broken(13, {1, 2, 3}, 1);
  EXPECT_FALSE(game.NewGame(broken, codec));
  // A board of three cards is refused before the running deal is touched: the level id is still
  // 12.
  EXPECT_EQ(game.levelId, 12);
}

}  // namespace
}  // namespace Dev::Klondike
