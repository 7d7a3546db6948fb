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

// Chosen by solve-batch --seeds 1..1000 --timeout 10 --cpu-time in each draw mode, with
// the search in rounds of several orders.
constexpr HardDeal kHardDeals[] = {
    {736, 1}, {326, 1}, {163, 1}, {622, 1}, {449, 1}, {809, 1}, {858, 1}, {986, 1},
    {90, 1},  {329, 1}, {353, 1}, {770, 1}, {969, 1}, {717, 1}, {978, 1}, {294, 1},
    {117, 1}, {434, 1}, {260, 1}, {639, 1}, {809, 3}, {59, 3},  {353, 3}, {425, 3},
    {898, 3}, {827, 3}, {94, 3},  {326, 3}, {866, 3}, {248, 3}, {170, 3}, {294, 3},
    {978, 3}, {469, 3}, {325, 3}, {300, 3}, {115, 3}, {449, 3}, {491, 3}, {243, 3},
};

void BM_SolveHardDeal(benchmark::State& state) {
  const HardDeal deal = kHardDeals[state.range(0)];
  Pcg32 random(deal.seed);
  const std::vector<int> board = KlondikeGame::RandomBoard(random);
  SolverSettings settings;
  // Processor time, so that a busy machine does not cut a solve short.
  settings.timeoutSeconds = 30;
  settings.processorTime = true;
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
