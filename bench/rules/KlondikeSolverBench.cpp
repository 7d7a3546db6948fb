// Costs of the solver: whole solves of deals that need a few hundred to some thousands of
// positions in each draw mode, and the per-position work of writing and reading a key.
#include <benchmark/benchmark.h>

#include "KlondikeGame.h"
#include "KlondikeSolver.h"
#include "Pcg32.h"
#include "SolverState.h"

namespace {

using namespace Dev::Klondike;

std::vector<int> SeededBoard(uint64_t seed) {
  Pcg32 random(seed);
  return KlondikeGame::RandomBoard(random);
}

// Arguments: seed, draw mode.
void BM_SolveDeal(benchmark::State& state) {
  const std::vector<int> board = SeededBoard(static_cast<uint64_t>(state.range(0)));
  const int draw = static_cast<int>(state.range(1));
  SolverSettings settings;
  settings.maxStates = 1'000'000;
  const KlondikeSolver solver(settings);
  uint64_t states = 0;
  for (auto _ : state) {
    const SolverOutcome outcome = solver.Solve(board, draw);
    states = outcome.states;
    benchmark::DoNotOptimize(outcome.moves.data());
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(states) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveDeal)
    ->Args({2, 1})
    ->Args({4, 1})
    ->Args({6, 1})
    ->Args({2, 3})
    ->Args({4, 3})
    ->Args({7, 3})
    ->Unit(benchmark::kMillisecond);

void BM_KeyRoundTrip(benchmark::State& state) {
  KlondikeGame game;
  game.draw = 3;
  game.NewGame(SeededBoard(5));
  SolverState position;
  SolverContext context;
  position.Read(game, context);
  SolverKey key;
  SolverState back;
  for (auto _ : state) {
    position.WriteKey(context, key);
    back.ReadKey(context, key);
    benchmark::DoNotOptimize(back.length.data());
  }
}
BENCHMARK(BM_KeyRoundTrip);

}  // namespace
