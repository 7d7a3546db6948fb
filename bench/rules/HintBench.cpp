// Costs of what runs after every move of the game: the hint search, the no-move question
// and one whole move as the play screen finishes it (scoring, the hint plan, the no-move
// record). Positions come from random play; each counter reports the median and the 99th
// percentile of single calls in microseconds, to compare against one frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "KlondikeGame.h"
#include "Pcg32.h"
#include "ScoreStrategy.h"

namespace {

using namespace Dev::Klondike;
using Clock = std::chrono::steady_clock;

// The board's own operation for a candidate of the hint search.
Operation PlayCandidate(KlondikeGame& game, const Operation& candidate) {
  const CardTransform& main = CardTransform::GetMainTransform(candidate);
  if (main.to.type == ParentType::Stock) return game.Recycle();
  if (main.from.type == ParentType::Stock) return game.Draw();
  return game.Drop(*game.GetCard(main.id), main.to.type);
}

// Random play that mostly follows the hints, so positions range from the deal to the end.
std::vector<std::unique_ptr<KlondikeGame>> RandomPlayPositions() {
  std::vector<std::unique_ptr<KlondikeGame>> positions;
  Pcg32 random(2024);
  for (int deal = 0; deal < 40; ++deal) {
    KlondikeGame game;
    game.draw = deal % 2 == 0 ? 1 : 3;
    game.RandomGame(random);
    for (int step = 0; step < 160 && !game.IsAllCollectToFoundation(); ++step) {
      const std::vector<Operation> candidates = game.gameTipComputer.ComputeNormalTransform(game);
      Operation played;
      if (!candidates.empty() && random.Range(0, 10) < 7) {
        played = PlayCandidate(game, candidates[static_cast<std::size_t>(
                                         random.Range(0, static_cast<int>(candidates.size())))]);
      } else {
        played = game.stock.Empty() ? game.Recycle() : game.Draw();
      }
      if (!played.empty()) game.PushCardTransforms(std::move(played));
      if (step % 4 == 0) {
        auto copy = std::make_unique<KlondikeGame>();
        copy->RestoreFromText(game.ToJson().dump());
        positions.push_back(std::move(copy));
      }
    }
  }
  return positions;
}

const std::vector<std::unique_ptr<KlondikeGame>>& Positions() {
  static const auto positions = RandomPlayPositions();
  return positions;
}

void Report(benchmark::State& state, std::vector<double>& micros, const char* prefix = "") {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
  };
  state.counters[std::string(prefix) + "median_us"] = at(0.5);
  state.counters[std::string(prefix) + "p99_us"] = at(0.99);
  state.counters[std::string(prefix) + "max_us"] = micros.back();
}

template <typename Call>
void TimeEachPosition(benchmark::State& state, Call call) {
  std::vector<double> micros;
  const auto& positions = Positions();
  for (auto _ : state) {
    for (const auto& game : positions) {
      const auto start = Clock::now();
      call(*game);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  state.counters["positions"] = static_cast<double>(positions.size());
  Report(state, micros);
}

void BM_ComputeNormalTransform(benchmark::State& state) {
  TimeEachPosition(state, [](KlondikeGame& game) {
    benchmark::DoNotOptimize(game.gameTipComputer.ComputeNormalTransform(game).size());
  });
}
BENCHMARK(BM_ComputeNormalTransform)->Unit(benchmark::kMicrosecond);

void BM_IsNoMove(benchmark::State& state) {
  TimeEachPosition(state, [](KlondikeGame& game) { benchmark::DoNotOptimize(game.IsNoMove()); });
}
BENCHMARK(BM_IsNoMove)->Unit(benchmark::kMicrosecond);

// One move as the act step plays it: the operation, its scoring and push, the win check,
// the hint search told of it and the no-move record; then its undo the same way.
void BM_ActStepWithScoring(benchmark::State& state) {
  const ScoreStrategy scoring;
  std::vector<double> forward;
  std::vector<double> backward;
  for (auto _ : state) {
    for (const auto& position : Positions()) {
      KlondikeGame& game = *position;
      const std::vector<Operation> candidates = game.gameTipComputer.ComputeNormalTransform(game);
      if (candidates.empty()) continue;
      auto start = Clock::now();
      Operation records = PlayCandidate(game, candidates.front());
      scoring.UpdateNormalScore(game, records, false);
      if (game.IsAllCollectToFoundation() && !game.complete) scoring.SettleScore(game);
      game.gameTipComputer.OnCardTransformAnimationComplete(records);
      game.RecordNoMoveWasteTop();
      forward.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());

      start = Clock::now();
      Operation reversed = game.Undo();
      scoring.UpdateNormalScore(game, reversed, true);
      game.gameTipComputer.OnCardTransformAnimationComplete(reversed);
      game.RecordNoMoveWasteTop();
      backward.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  Report(state, forward);
  Report(state, backward, "undo_");
}
BENCHMARK(BM_ActStepWithScoring)->Unit(benchmark::kMicrosecond);

}  // namespace
