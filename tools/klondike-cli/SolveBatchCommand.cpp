// solve-batch: solves the random deals of a range of seeds and prints how many are
// winnable, with confidence intervals, and how long the solver took per deal; each deal's
// result can also go to a JSON-lines list and a TSV table as soon as it is decided.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "CliSupport.h"
#include "SolverSupport.h"

namespace KlondikeCli {
namespace {

using namespace Dev::Klondike;
using Json = nlohmann::ordered_json;

struct DealResult {
  uint64_t seed = 0;
  SolverVerdict verdict = SolverVerdict::Unknown;
  uint64_t states = 0;
  double seconds = 0;
  std::size_t memoryBytes = 0;
  std::size_t actions = 0;
  std::string reason;
};

// 5..9 gives {5, 9}, five deals with both ends included. The order test has to come before the
// subtraction, because unsigned numbers would wrap for 9..5. A difference of 9999999 is the
// largest let through, which makes 10000000 deals.
std::pair<uint64_t, uint64_t> ParseSeedRange(const std::string& text) {
  const std::size_t dots = text.find("..");
  if (dots == std::string::npos) throw UsageError("--seeds must be A..B, not '" + text + "'");
  const uint64_t first = ParseSeed(text.substr(0, dots), "the first seed");
  const uint64_t last = ParseSeed(text.substr(dots + 2), "the last seed");
  if (last < first) throw UsageError("--seeds A..B needs A <= B");
  if (last - first >= 10'000'000) throw UsageError("--seeds covers at most 10000000 deals");
  return {first, last};
}

// Wilson score interval at 95%: sound also for shares near 0 or 1.
Json Share(std::size_t count, std::size_t total) {
  // total must not be 0, since it divides; a seed range holds at least one deal.
  const double n = static_cast<double>(total);
  const double p = static_cast<double>(count) / n;
  const double z = 1.959963984540054;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z / denominator * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  // The bounds are clamped because rounding can push them slightly outside 0 to 1. With 0 of 100,
  // centre and half are both about 0.0185, which gives 0 to about 0.037 rather than a range of no
  // width.
  return Json{{"count", count},
              {"share", p},
              {"ci95", {std::max(0.0, centre - half), std::min(1.0, centre + half)}}};
}

// Nearest-rank quantile of sorted values.
double Quantile(const std::vector<double>& sorted, double q) {
  // Ranks count from 1. For ten values, 0.5 gives rank 5 and index 4, while 0.99 gives ceil(9.9) =
  // 10 and index 9, the maximum. The list must not be empty, or the index would wrap.
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

Json Summary(const std::vector<DealResult>& results, int draw, const SolverSettings& settings) {
  // Indexed by the numeric value of the verdict. The output below reads 0 as solvable, 1 as
  // unsolvable and 2 as unknown, so a change to the order or number of SolverVerdict values must
  // be followed here.
  std::array<std::size_t, 3> counts{};
  std::vector<double> seconds;
  std::vector<double> states;
  std::size_t memory = 0;
  for (const DealResult& r : results) {
    counts[static_cast<std::size_t>(r.verdict)] += 1;
    seconds.push_back(r.seconds);
    states.push_back(static_cast<double>(r.states));
    memory = std::max(memory, r.memoryBytes);
  }
  // Quantile expects ascending values, and back() below is the maximum only once they are sorted.
  std::sort(seconds.begin(), seconds.end());
  std::sort(states.begin(), states.end());
  double total = 0;
  for (const double s : seconds) total += s;
  // Linux gives ru_maxrss in kilobytes, hence the factor 1024 below. It covers the whole process
  // with all workers, while solver_memory_bytes_max is the largest figure of a single deal.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Json{{"deals", results.size()},
              {"draw", draw},
              {"max_states", settings.maxStates},
              {"timeout_seconds", settings.timeoutSeconds},
              {"solvable", Share(counts[0], results.size())},
              {"unsolvable", Share(counts[1], results.size())},
              {"unknown", Share(counts[2], results.size())},
              {"seconds",
               {{"mean", total / static_cast<double>(seconds.size())},
                {"median", Quantile(seconds, 0.5)},
                {"p99", Quantile(seconds, 0.99)},
                {"max", seconds.back()},
                {"total", total}}},
              {"states",
               {{"median", Quantile(states, 0.5)},
                {"p99", Quantile(states, 0.99)},
                {"max", states.back()}}},
              {"solver_memory_bytes_max", memory},
              {"process_max_rss_bytes", static_cast<long long>(usage.ru_maxrss) * 1024}};
}

// The per-deal outputs, written as soon as each deal is decided, so that a long batch
// that is stopped keeps what it found and two runs can be compared line by line.
class DealFiles {
 public:
  // Runs before any deal is solved, so a path that cannot be written fails at once. An existing
  // file is overwritten.
  DealFiles(const std::optional<std::string>& listPath, const std::optional<std::string>& tsvPath) {
    if (listPath) Open(list, *listPath);
    if (tsvPath) {
      Open(tsv, *tsvPath);
      tsv << "seed\tresult\tseconds\tstates\tmemory_bytes\treason" << std::endl;
    }
  }
  // The lock keeps the lines of different workers from mixing. Lines come in the order in which
  // deals finish, so each one carries its seed, and std::endl flushes it at once.
  void Write(const DealResult& r) {
    const std::lock_guard<std::mutex> hold(lock);
    if (list.is_open()) {
      Json line{{"seed", r.seed},
                {"result", ToString(r.verdict)},
                {"states", r.states},
                {"seconds", r.seconds},
                {"actions", r.actions}};
      if (!r.reason.empty()) line["reason"] = r.reason;
      list << line.dump() << std::endl;
    }
    if (tsv.is_open()) {
      tsv << r.seed << '\t' << ToString(r.verdict) << '\t' << r.seconds << '\t' << r.states << '\t'
          << r.memoryBytes << '\t' << r.reason << std::endl;
    }
  }

 private:
  static void Open(std::ofstream& file, const std::string& path) {
    file.open(path);
    if (!file) throw FileError("cannot write " + path);
  }
  std::ofstream list;
  std::ofstream tsv;
  std::mutex lock;
};

int RunSolveBatch(const Arguments& arguments) {
  Arguments args = arguments;
  const SolverSettings settings = TakeSolverSettings(args);
  const std::optional<std::string> seeds = TakeOption(args, "--seeds");
  const std::optional<std::string> drawText = TakeOption(args, "--draw");
  const std::optional<std::string> jobsText = TakeOption(args, "--jobs");
  const std::optional<std::string> listPath = TakeOption(args, "--list");
  const std::optional<std::string> tsvPath = TakeOption(args, "--tsv");
  if (!args.empty()) throw UsageError("unexpected argument '" + args.front() + "'");
  if (!seeds || !drawText) throw UsageError("--seeds A..B and --draw 1|3 are needed");
  const auto [first, last] = ParseSeedRange(*seeds);
  const int draw = Dev::Klondike::StoredDraw(ParseDraw(*drawText));
  const int jobs = jobsText ? static_cast<int>(ParseNumber(*jobsText, "--jobs", 1, 64)) : 1;

  DealFiles files(listPath, tsvPath);
  const std::size_t count = static_cast<std::size_t>(last - first + 1);
  // Sized before the threads start, so each worker can write its own element without a lock and no
  // element moves.
  std::vector<DealResult> results(count);
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::string failure;
  const KlondikeSolver solver(settings);
  auto work = [&]() {
    // The atomic counter hands each index to one worker, and a worker with quick deals simply
    // takes more of them. With first = 100, index 3 is seed 103.
    for (std::size_t i = next++; i < count; i = next++) {
      DealResult& r = results[i];
      r.seed = first + i;
      try {
        const SolvedPosition solved = SolveAndReplay(solver, DealFactory(SeedBoard(r.seed), draw));
        r.verdict = solved.outcome.verdict;
        r.states = solved.outcome.states;
        r.seconds = solved.outcome.seconds;
        r.memoryBytes = solved.outcome.memoryBytes;
        r.actions = solved.actions.size();
        r.reason = solved.outcome.reason;
        files.Write(r);
      } catch (const std::exception& error) {
        // An exception that left a thread function would end the process, so it is kept as text.
        // The worker goes on with the next deal, and a later failure replaces an earlier one.
        const std::lock_guard<std::mutex> hold(failureLock);
        failure = "seed " + std::to_string(r.seed) + ": " + error.what();
      }
    }
  };
  std::vector<std::thread> threads;
  // The calling thread is a worker too: --jobs 4 starts three threads.
  for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
  work();
  // After the joins no worker is running, so failure and results can be read without a lock. One
  // failed deal is enough to withhold the summary, but lines already written stay in the files.
  for (std::thread& thread : threads) thread.join();
  if (!failure.empty()) throw std::runtime_error(failure);

  std::cout << Summary(results, draw, settings).dump(2) << "\n";
  return kExitOk;
}

// The usage text is written by hand, so a new option taken in RunSolveBatch has to be added here
// too.
const CommandRegistration registration{
    "solve-batch",
    {"solve-batch --seeds A..B --draw 1|3 [--jobs J] [--max-states N] [--timeout S] "
     "[--max-memory MB] [--cpu-time] [--threads N] [--list FILE] [--tsv FILE]",
     RunSolveBatch}};

}  // namespace
}  // namespace KlondikeCli
