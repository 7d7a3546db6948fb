// The solver on the deals of seeds 1..1000 that it takes longest to decide (20 in each
// draw mode, at the time they were chosen): one whole solve per deal, with the answer,
// the positions searched and the memory held as counters, so that a change to the search
// shows what it costs or saves on the deals that decide the solver's reach.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "KlondikeGame.h"
#include "KlondikeSolver.h"
#include "Pcg32.h"

namespace {

using namespace Dev::Klondike;

struct HardDeal {
  uint64_t seed;
  int draw;
};

// Chosen by solve-batch --seeds 1..1000 --timeout 10 --cpu-time in each draw mode.
constexpr HardDeal kHardDeals[] = {
    {736, 1}, {222, 1}, {622, 1}, {971, 1}, {163, 1}, {260, 1}, {5, 1},   {607, 1},
    {248, 1}, {32, 1},  {809, 1}, {436, 1}, {98, 1},  {449, 1}, {329, 1}, {986, 1},
    {485, 1}, {492, 1}, {858, 1}, {97, 1},  {403, 3}, {588, 3}, {353, 3}, {598, 3},
    {5, 3},   {824, 3}, {436, 3}, {260, 3}, {32, 3},  {248, 3}, {94, 3},  {326, 3},
    {314, 3}, {827, 3}, {425, 3}, {898, 3}, {866, 3}, {294, 3}, {539, 3}, {170, 3},
};

void BM_SolveHardDeal(benchmark::State& state) {
  const HardDeal deal = kHardDeals[state.range(0)];
  Pcg32 random(deal.seed);
  const std::vector<int> board = KlondikeGame::RandomBoard(random);
  SolverSettings settings;
  settings.timeoutSeconds = 30;
  const KlondikeSolver solver(settings);
  SolverOutcome outcome;
  for (auto _ : state) {
    outcome = solver.Solve(board, deal.draw);
    benchmark::DoNotOptimize(outcome.moves.data());
  }
  state.SetLabel("seed " + std::to_string(deal.seed) + " draw " + std::to_string(deal.draw) + ": " +
                 ToString(outcome.verdict));
  state.counters["states"] = static_cast<double>(outcome.states);
  state.counters["memory_MB"] = static_cast<double>(outcome.memoryBytes) / (1 << 20);
}

void HardDeals(benchmark::internal::Benchmark* benchmark) {
  for (std::size_t i = 0; i < std::size(kHardDeals); ++i) {
    benchmark->Arg(static_cast<int64_t>(i));
  }
}
BENCHMARK(BM_SolveHardDeal)->Apply(HardDeals)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
