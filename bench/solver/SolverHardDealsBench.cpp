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
    {948, 1}, {939, 1}, {740, 1}, {628, 1}, {465, 1}, {357, 1}, {927, 1}, {783, 1},
    {727, 1}, {609, 1}, {57, 1},  {46, 1},  {958, 1}, {93, 1},  {696, 1}, {590, 1},
    {410, 1}, {404, 1}, {149, 1}, {433, 1}, {684, 3}, {681, 3}, {59, 3},  {649, 3},
    {481, 3}, {410, 3}, {137, 3}, {232, 3}, {702, 3}, {930, 3}, {480, 3}, {618, 3},
    {660, 3}, {478, 3}, {961, 3}, {193, 3}, {163, 3}, {593, 3}, {992, 3}, {19, 3},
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
