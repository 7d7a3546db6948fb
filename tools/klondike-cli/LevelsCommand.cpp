// levels generate: builds the tour's catalogue from the hand-written tour text (themes,
// sights and their stories): lays out the sights' level ranges, picks a solver-proved
// deal for every level along a difficulty ramp, and writes the level texts, the theme
// configuration, the sight files, the theme localization table and the solutions that
// `levels verify` replays. `levels verify` lives in LevelsVerify.cpp.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "AtomicFile.h"
#include "BoardDataProvider.h"
#include "BoundedJson.h"
#include "CliSupport.h"
#include "IndexMoveEncodeDecode.h"
#include "LevelFiles.h"
#include "LevelGrade.h"
#include "Pcg32.h"
#include "SolverSupport.h"

namespace KlondikeCli {

using namespace Dev::Klondike;
using Json = nlohmann::ordered_json;

Json ReadJsonFile(const std::filesystem::path& path) {
  std::string error;
  std::optional<Json> json = Zara::Dev::IO::ReadJsonFile<Json>(path.string(), error);
  if (!json) throw FileError(error);
  return std::move(*json);
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  if (!WriteFileAtomically(path.string(), text)) throw FileError("cannot write " + path.string());
}

int RunLevelsVerify(const Arguments& args);

namespace {

constexpr int kFirstDrawThree = 30;  // the first levels teach the game in draw one
constexpr double kGolden = 0.6180339887498949;

double Frac(double x) { return x - std::floor(x); }

// Level counts of the sights in tour order: the first holds level 0 alone (the map never
// shows it), then short sights that grow to twelve levels.
std::vector<int> SightSizes(int sightCount) {
  std::vector<int> sizes{1};
  for (int i = 1; i < sightCount; ++i) sizes.push_back(std::min(12, 3 + (i - 1) / 2));
  return sizes;
}

// Draw three arrives after the first levels and grows more common along the tour; the
// experiment catalogue has the same pattern.
int DrawOf(int level, int levelCount) {
  if (level < kFirstDrawThree) return 1;
  const double t = static_cast<double>(level - kFirstDrawThree) / (levelCount - kFirstDrawThree);
  return Frac((level + 1) * kGolden) < 0.15 + 0.45 * t ? 3 : 1;
}

// The grade each level asks for: hint-winnable at first; later a hard deal every few
// levels, more often and harder along the tour, each followed by a relief level. The
// gentle ramp of the experiment spaces hard deals wider and never asks for the hardest.
std::vector<int> TargetGrades(int levelCount, bool gentle) {
  std::vector<int> grades(static_cast<std::size_t>(levelCount), 0);
  const int easyStart = gentle ? 40 : kFirstDrawThree;
  int sinceHard = 0;
  for (int i = easyStart; i < levelCount; ++i) {
    const double t = static_cast<double>(i) / levelCount;
    const int gap = static_cast<int>(std::lround(gentle ? 12 - 6 * t : 8 - 5 * t));
    int& grade = grades[static_cast<std::size_t>(i)];
    if (sinceHard == 1) {
      grade = 0;  // relief after a hard level
    } else if (sinceHard >= gap) {
      grade = gentle || t < 0.4 ? 2 : 3;
      sinceHard = 0;
    } else {
      grade = Frac(i * 0.7548776662) < (gentle ? 0.15 + 0.35 * t : 0.3 + 0.5 * t) ? 1 : 0;
    }
    ++sinceHard;
  }
  return grades;
}

struct Candidate {
  std::vector<int> board;
  int draw = 1;
  LevelGrade grade;
};

// Solved and graded deals waiting for a level, by draw mode and grade, in seed order.
class DealPool {
 public:
  DealPool(uint64_t seed, const KlondikeSolver& solver, int jobs)
      : random(seed), solver(solver), jobs(jobs) {}

  Candidate Take(int draw, int grade) {
    for (int round = 0;; ++round) {
      auto& exact = pools[{draw, grade}];
      if (!exact.empty()) return Pop(exact);
      // After many tries take the nearest grade, an easier one first.
      if (round >= 12) {
        for (int d = 1; d <= 3; ++d) {
          for (const int g : {grade - d, grade + d}) {
            auto found = pools.find({draw, g});
            if (found != pools.end() && !found->second.empty()) return Pop(found->second);
          }
        }
      }
      Refill();
    }
  }

  int Solved() const { return solved; }
  int Tried() const { return tried; }

 private:
  static Candidate Pop(std::vector<Candidate>& list) {
    Candidate c = std::move(list.front());
    list.erase(list.begin());
    return c;
  }

  // Grades a batch of fresh deals in both draw modes, in parallel, kept in seed order.
  void Refill() {
    std::vector<Candidate> batch;
    while (batch.size() < 32) {
      const uint32_t seed = random.Next();
      std::vector<int> board = SeedBoard(seed);
      if (!used.insert(BoardDataProvider::ConvertBoard(board)).second) continue;
      batch.push_back(Candidate{board, static_cast<int>(batch.size() % 2 == 0 ? 1 : 3), {}});
    }
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) {
      threads.emplace_back([&, j]() {
        for (std::size_t i = static_cast<std::size_t>(j); i < batch.size();
             i += static_cast<std::size_t>(jobs)) {
          batch[i].grade = GradeDeal(solver, batch[i].board, batch[i].draw);
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (Candidate& c : batch) {
      ++tried;
      if (!c.grade.solvable) continue;
      ++solved;
      pools[{c.draw, c.grade.grade}].push_back(std::move(c));
    }
  }

  Pcg32 random;
  const KlondikeSolver& solver;
  int jobs;
  std::set<std::string> used;
  std::map<std::pair<int, int>, std::vector<Candidate>> pools;
  int solved = 0;
  int tried = 0;
};

std::string LevelText(const std::vector<Candidate>& levels) {
  const std::vector<int32_t> t1(IndexMoveEncodeDecode::indexSwapper_1.begin(),
                                IndexMoveEncodeDecode::indexSwapper_1.end());
  const std::vector<int32_t> t2(IndexMoveEncodeDecode::indexSwapper_2.begin(),
                                IndexMoveEncodeDecode::indexSwapper_2.end());
  std::string text = "[\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::vector<int32_t> cipher = IndexMoveEncodeDecode::ToCipher(levels[i].board, t1, t2);
    const Json entry{
        {"id", i}, {"draw", levels[i].draw}, {"board", BoardDataProvider::ConvertBoard(cipher)}};
    text += "  " + entry.dump() + (i + 1 < levels.size() ? ",\n" : "\n");
  }
  return text + "]\n";
}

std::string SolutionText(const std::vector<Candidate>& levels) {
  std::string text = "{\"levels\": [\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelGrade& g = levels[i].grade;
    Json entry{{"id", i},
               {"draw", levels[i].draw},
               {"grade", g.grade},
               {"hint_wins", g.hintWins},
               {"states", g.states},
               {"moves", Json::array()}};
    for (const Action& action : g.solution) entry["moves"].push_back(ToString(action));
    text += "  " + entry.dump() + (i + 1 < levels.size() ? ",\n" : "\n");
  }
  return text + "]}\n";
}

// Mean grade, hint-winnable share and draw-three share per band of levels.
void PrintRamp(const std::string& name, const std::vector<Candidate>& levels) {
  std::cout << name << ": levels, draw-3 share, hint-winnable share, mean grade, mean states\n";
  for (std::size_t start = 0; start < levels.size(); start += 50) {
    const std::size_t end = std::min(levels.size(), start + 50);
    double draw3 = 0, hint = 0, grade = 0, states = 0;
    for (std::size_t i = start; i < end; ++i) {
      draw3 += levels[i].draw == 3;
      hint += levels[i].grade.hintWins;
      grade += levels[i].grade.grade;
      states += static_cast<double>(levels[i].grade.states);
    }
    const double n = static_cast<double>(end - start);
    std::printf("  %3zu-%3zu  %.2f  %.2f  %.2f  %.0f\n", start, end - 1, draw3 / n, hint / n,
                grade / n, states / n);
  }
}

int RunLevelsGenerate(const Arguments& arguments) {
  Arguments args = arguments;
  SolverSettings settings = TakeSolverSettings(args);
  if (settings.maxStates == SolverSettings{}.maxStates) settings.maxStates = 100'000;
  const std::optional<std::string> seed = TakeOption(args, "--seed");
  const std::optional<std::string> out = TakeOption(args, "--out");
  const std::optional<std::string> jobsText = TakeOption(args, "--jobs");
  if (!args.empty()) throw UsageError("unexpected argument '" + args.front() + "'");
  if (!seed) throw UsageError("--seed S is needed");
  const int jobs = jobsText ? static_cast<int>(ParseNumber(*jobsText, "--jobs", 1, 64)) : 1;
  const LevelFiles files(out.value_or("content"));

  const Json tour = ReadJsonFile(files.Tour());
  if (!tour.contains("themes") || !tour["themes"].is_array() || tour["themes"].empty()) {
    throw FileError(files.Tour().string() + " needs a non-empty \"themes\" array");
  }
  int sightCount = 0;
  for (const Json& theme : tour["themes"]) {
    if (!theme.contains("sights") || !theme["sights"].is_array() || theme["sights"].empty()) {
      throw FileError(files.Tour().string() + ": every theme needs a non-empty \"sights\" array");
    }
    sightCount += static_cast<int>(theme["sights"].size());
  }
  const std::vector<int> sizes = SightSizes(sightCount);
  int levelCount = 0;
  for (const int size : sizes) levelCount += size;

  const KlondikeSolver solver(settings);
  DealPool pool(ParseSeed(*seed, "--seed"), solver, jobs);
  const std::vector<int> normalGrades = TargetGrades(levelCount, false);
  const std::vector<int> gentleGrades = TargetGrades(levelCount, true);
  std::vector<Candidate> normal, gentle;
  for (int i = 0; i < levelCount; ++i) {
    const int draw = DrawOf(i, levelCount);
    normal.push_back(pool.Take(draw, normalGrades[static_cast<std::size_t>(i)]));
    gentle.push_back(pool.Take(draw, gentleGrades[static_cast<std::size_t>(i)]));
  }

  Json themeConfig{{"theme", Json::array()}};
  Json localization = Json::object();
  int level = 0;
  std::size_t sight = 0;
  for (std::size_t t = 0; t < tour["themes"].size(); ++t) {
    const Json& theme = tour["themes"][t];
    const int themeStart = level;
    Json sights{{"sight", Json::array()}};
    localization["theme_name_" + std::to_string(t)] = {{"en", theme.value("name", "")}};
    for (std::size_t s = 0; s < theme["sights"].size(); ++s, ++sight) {
      const Json& entry = theme["sights"][s];
      const int start = level;
      level += sizes[sight];
      sights["sight"].push_back({{"image_name", entry.value("image_name", "")},
                                 {"start_level", start},
                                 {"end_level", level - 1}});
      const std::string suffix = std::to_string(t) + "_" + std::to_string(s);
      localization["sight_name_" + suffix] = {{"en", entry.value("name", "")}};
      localization["sight_title_" + suffix] = {{"en", entry.value("title", "")}};
      localization["sight_content_" + suffix] = {{"en", entry.value("content", "")}};
    }
    themeConfig["theme"].push_back({{"id", t},
                                    {"start_level", themeStart},
                                    {"end_level", level - 1},
                                    {"bg_image_type", theme.value("bg_image_type", 0)}});
    WriteTextFile(files.SightFile(static_cast<int>(t)), sights.dump(2) + "\n");
  }
  WriteTextFile(files.ThemeConfig(), themeConfig.dump(2) + "\n");
  WriteTextFile(files.ThemeLocalization(), localization.dump(2) + "\n");
  WriteTextFile(files.LevelInfo(false), LevelText(normal));
  WriteTextFile(files.LevelInfo(true), LevelText(gentle));
  WriteTextFile(files.Solutions(false), SolutionText(normal));
  WriteTextFile(files.Solutions(true), SolutionText(gentle));

  std::cout << levelCount << " levels in " << tour["themes"].size() << " themes and " << sightCount
            << " sights; " << pool.Solved() << " of " << pool.Tried()
            << " deals tried were proved winnable\n";
  PrintRamp("catalogue", normal);
  PrintRamp("experiment catalogue", gentle);
  return kExitOk;
}

int RunLevels(const Arguments& arguments) {
  if (arguments.empty()) throw UsageError("levels needs generate or verify");
  const Arguments rest(arguments.begin() + 1, arguments.end());
  if (arguments[0] == "generate") return RunLevelsGenerate(rest);
  if (arguments[0] == "verify") return RunLevelsVerify(rest);
  throw UsageError("unknown levels command '" + arguments[0] + "' (generate, verify)");
}

const CommandRegistration registration{
    "levels",
    {"levels generate --seed S [--out DIR] [--jobs J] [--max-states N] | levels verify [--dir DIR] "
     "[--resolve [--sample K]] [--max-states N]",
     RunLevels}};

}  // namespace
}  // namespace KlondikeCli
