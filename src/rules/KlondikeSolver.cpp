#include "KlondikeSolver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "KlondikeGame.h"
#include "SolverSearch.h"
#include "SolverState.h"

namespace Dev::Klondike {

const char* ToString(SolverVerdict verdict) {
  switch (verdict) {
    case SolverVerdict::Solvable:
      return "solvable";
    case SolverVerdict::Unsolvable:
      return "unsolvable";
    case SolverVerdict::Unknown:
      return "unknown";
  }
  return "unknown";
}

namespace {

// Fewest face-down cards first: quick on most deals.
constexpr SolverOrdering kFaceDownCards{10, 0, 8, 1, 3};
// Shallowest columns first: decides many more of the hard ones.
constexpr SolverOrdering kColumnDepth{0, 2, 8, 1, 3};
// Shallow columns and, more and more, a short talon: many deals that the orders above
// lose themselves in are won within a few hundred positions by playing out the talon.
constexpr SolverOrdering kTalonSoon{0, 2, 8, 8, 3};
constexpr SolverOrdering kTalonSooner{0, 2, 8, 16, 3};
constexpr SolverOrdering kTalonFirst{0, 2, 8, 32, 3};
constexpr SolverOrdering kFaceDownAndTalon{10, 0, 8, 8, 3};
// Fewest cards in the way of the foundations: many deals that every order above loses
// itself in are won at once by digging out the cards the suits need next, or by taking
// cards off the lower cards of their own suit.
constexpr SolverOrdering kNextCardsFree{0, 0, 8, 1, 3, 5, 0};
constexpr SolverOrdering kShallowAndNextCardsFree{0, 2, 8, 1, 3, 3, 0};
constexpr SolverOrdering kSuitsInOrder{0, 0, 8, 1, 3, 0, 5};

// One round of the search: an ordering, the positions it may add before the next round
// (0: whatever the limits leave; the first round's share is a setting), whether it takes
// the first round's search up again where it stopped instead of a search of its own,
// and, for a search of its own, whether the first search takes over what it met.
struct Round {
  SolverOrdering ordering;
  uint64_t states;
  bool main;
  bool handedOver;
};

// The first order decides most deals within its share, and a level generated with at
// most that many positions is searched by it alone, so the catalogue does not depend on
// the later rounds. A deal it does not decide is often won at once in another order, so
// short rounds of the other orders follow, each share ten times the one before. The last
// round takes the first search up again in the column-depth order, with the positions
// the short rounds met taken over: a proof of loss then searches no position twice.
// What the orders that weigh the cards in the way met is not taken over: the last
// round's wins hang on the positions it holds (within a level of promise it takes the
// newest first), and theirs cost it more wins than they gained.
const std::vector<Round>& Rounds() {
  static const std::vector<Round> rounds = [] {
    constexpr std::array kTalonOrders{kTalonSooner, kTalonSoon, kFaceDownAndTalon, kTalonFirst};
    constexpr std::array kInTheWayOrders{kNextCardsFree, kShallowAndNextCardsFree, kSuitsInOrder};
    std::vector<Round> list{Round{kFaceDownCards, 0, true, false}};
    for (const uint64_t share : {2'000, 20'000, 200'000}) {
      for (const SolverOrdering& ordering : kTalonOrders)
        list.push_back(Round{ordering, share, false, true});
      for (const SolverOrdering& ordering : kInTheWayOrders)
        list.push_back(Round{ordering, share, false, false});
    }
    list.push_back(Round{kColumnDepth, 0, true, false});
    return list;
  }();
  return rounds;
}

// The orders of the threads of one solve: the first thread runs the rounds above, each
// other thread one of these with all of its share of the limits.
constexpr std::array kThreadOrderings{kTalonSooner, kTalonSoon, kFaceDownCards};

SolverOutcome Refused(std::string reason) {
  SolverOutcome refused;
  refused.reason = std::move(reason);
  return refused;
}

// Every round that ends without an answer because of its own share of positions hands
// on to the next; an exhausted round answers "unsolvable", whichever round it is, since
// it searched every reachable position. The first round's search, kept for the last,
// takes over what each short round met and counts against the memory bound of the
// rounds in between.
SolverOutcome SearchInRounds(const SolverSettings& settings, const SolverContext& context,
                             const SolverState& root, const std::atomic<bool>* stop) {
  SolverOutcome total;
  const std::vector<Round>& rounds = Rounds();
  std::unique_ptr<SolverSearch> first;
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    SolverSettings share = settings;
    share.maxStates = settings.maxStates - total.states;
    const uint64_t states = r == 0 ? settings.firstRoundStates : rounds[r].states;
    const bool last = r + 1 == rounds.size() || states >= share.maxStates;
    if (!last) share.maxStates = states;
    if (settings.timeoutSeconds > 0) {
      share.timeoutSeconds = settings.timeoutSeconds - total.seconds;
      if (share.timeoutSeconds <= 0) break;
    }
    SolverOutcome outcome;
    // The rounds search one move at a time, as the catalogue was made and the orders were
    // tuned with; the first search, taken up again for what is left of the limits, goes
    // on in pairs: that is where the proofs of loss spend their time.
    share.pairs = false;
    if (rounds[r].main && first) {
      first->SearchPairs(settings.pairs);
      outcome = first->Resume(share.maxStates, share.timeoutSeconds, rounds[r].ordering);
    } else if (rounds[r].main) {
      first = std::make_unique<SolverSearch>(share, context, rounds[r].ordering, stop);
      outcome = first->Run(root);
    } else {
      const std::size_t kept = first ? first->Bytes() : 0;
      share.maxMemoryBytes -= std::min(kept, share.maxMemoryBytes);
      // On the heap: a search holds every move of a position played out, far more than a
      // phone's worker thread should put on its stack.
      const auto search = std::make_unique<SolverSearch>(share, context, rounds[r].ordering, stop);
      outcome = search->Run(root);
      outcome.memoryBytes += kept;
      if (first && rounds[r].handedOver && search->Resumable()) {
        first->Absorb(*search);
        outcome.memoryBytes = std::max(outcome.memoryBytes, first->Bytes() + search->Bytes());
      }
    }
    outcome.states += total.states;
    outcome.seconds += total.seconds;
    outcome.memoryBytes = std::max(outcome.memoryBytes, total.memoryBytes);
    total = std::move(outcome);
    if (last || total.reason != "state limit") break;
  }
  return total;
}

// Several searches of one deal side by side, each in its own order and with an equal
// share of the memory; the first answer stops the others.
SolverOutcome SearchOnThreads(const SolverSettings& settings, const SolverContext& context,
                              const SolverState& root) {
  const std::size_t count = std::min<std::size_t>(settings.threads, kThreadOrderings.size() + 1);
  SolverSettings share = settings;
  share.maxMemoryBytes = settings.maxMemoryBytes / count;
  std::atomic<bool> stop{false};
  std::vector<SolverOutcome> outcomes(count);
  auto run = [&](std::size_t t) {
    outcomes[t] =
        t == 0 ? SearchInRounds(share, context, root, &stop)
               : std::make_unique<SolverSearch>(share, context, kThreadOrderings[t - 1], &stop)
                     ->Run(root);
    if (outcomes[t].verdict != SolverVerdict::Unknown) stop = true;
  };
  std::vector<std::thread> threads;
  for (std::size_t t = 1; t < count; ++t) threads.emplace_back(run, t);
  run(0);
  for (std::thread& thread : threads) thread.join();
  // The memory and positions of all the searches count; the answer is the first
  // thread's unless another one decided the deal.
  std::size_t memory = 0;
  uint64_t states = 0;
  std::size_t decided = 0;
  for (std::size_t t = 0; t < count; ++t) {
    memory += outcomes[t].memoryBytes;
    states += outcomes[t].states;
    if (outcomes[decided].verdict == SolverVerdict::Unknown) decided = t;
  }
  SolverOutcome answer = std::move(outcomes[decided]);
  answer.memoryBytes = memory;
  answer.states = states;
  return answer;
}

}  // namespace

std::string KlondikeSolver::CheckPosition(const KlondikeGame& game) {
  SolverState state;
  SolverContext context;
  return state.Read(game, context);
}

SolverOutcome KlondikeSolver::Solve(const KlondikeGame& game) const {
  SolverState root;
  SolverContext context;
  const std::string problem = root.Read(game, context);
  if (!problem.empty()) return Refused(problem);
  if (settings.threads > 1) return SearchOnThreads(settings, context, root);
  return SearchInRounds(settings, context, root, nullptr);
}

SolverOutcome KlondikeSolver::Solve(const std::vector<int>& board, int draw) const {
  KlondikeGame game;
  game.draw = draw;
  if (!game.NewGame(board)) return Refused("the board is not 52 distinct card ids");
  return Solve(game);
}

}  // namespace Dev::Klondike
