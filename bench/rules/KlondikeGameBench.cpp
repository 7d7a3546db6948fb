// Costs of the board operations that run on every touch, and of saving the game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "KlondikeGame.h"
#include "Pcg32.h"

namespace {

using namespace Dev::Klondike;

std::vector<int> SeededBoard(uint64_t seed) {
  Pcg32 random(seed);
  return KlondikeGame::RandomBoard(random);
}

void BM_Deal(benchmark::State& state) {
  KlondikeGame game;
  game.draw = 1;
  const std::vector<int> board = SeededBoard(7);
  for (auto _ : state) {
    game.NewGame(board);
    benchmark::DoNotOptimize(game.stock.Top());
  }
}
BENCHMARK(BM_Deal);

// Draws the whole stock one card at a time and recycles it.
void BM_DrawRecycleCycle(benchmark::State& state) {
  KlondikeGame game;
  game.draw = static_cast<int>(state.range(0));
  game.NewGame(SeededBoard(7));
  for (auto _ : state) {
    while (!game.stock.Empty()) benchmark::DoNotOptimize(game.Draw());
    benchmark::DoNotOptimize(game.Recycle());
  }
}
BENCHMARK(BM_DrawRecycleCycle)->Arg(1)->Arg(3);

// A tap that moves a card and its undo, as a pair: the board returns to where it was.
void BM_TapAndUndo(benchmark::State& state) {
  KlondikeGame game;
  game.draw = 1;
  game.NewGame(SeededBoard(7));
  Card* card = game.StockTop();
  for (auto _ : state) {
    game.PushCardTransforms(game.Tap(*card));
    benchmark::DoNotOptimize(game.Undo());
  }
}
BENCHMARK(BM_TapAndUndo);

// A deal with a history of 40 operations, two of them recycles.
void PlayForty(KlondikeGame& game) {
  game.draw = 1;
  game.NewGame(SeededBoard(7));
  for (int k = 0; k < 40; ++k) {
    if (game.stock.Empty()) game.PushCardTransforms(game.Recycle());
    game.PushCardTransforms(game.Draw());
  }
}

// The document alone, without the disk.
void BM_SaveRestoreText(benchmark::State& state) {
  KlondikeGame game;
  PlayForty(game);
  for (auto _ : state) {
    const std::string text = game.ToJson().dump();
    KlondikeGame restored;
    restored.RestoreFromText(text);
    benchmark::DoNotOptimize(restored.draw);
  }
}
BENCHMARK(BM_SaveRestoreText);

// Through the file, including the flush to the disk that makes the save atomic.
void BM_SaveRestore(benchmark::State& state) {
  KlondikeGame game;
  PlayForty(game);
  const std::string path =
      (std::filesystem::temp_directory_path() / "klondike-bench.data").string();
  for (auto _ : state) {
    game.Save(path);
    KlondikeGame restored;
    restored.Restore(path);
    benchmark::DoNotOptimize(restored.draw);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveRestore);

}  // namespace
