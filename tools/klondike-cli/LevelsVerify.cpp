// levels verify: checks the shipped catalogue. Structure: level ids in order from 0, draw
// 1 or 3, boards that decode to the 52 cards, no deal twice, themes and sights covering
// the levels in order without gap or overlap, the first sight holding level 0 alone, the
// experiment catalogue with the same length and draw modes, and a text for every theme
// and sight. Winnability: every level's stored solution replayed at the table, and with
// --resolve the deals solved again from scratch (every K-th level with --sample K).
#include <iostream>
#include <set>

#include "BoardDataProvider.h"
#include "CliSupport.h"
#include "IndexMoveEncodeDecode.h"
#include "LevelFiles.h"
#include "SolverSupport.h"

namespace KlondikeCli {

using namespace Dev::Klondike;
using Json = nlohmann::ordered_json;

namespace {

// Both prints and counts each problem; the exit code of the run rests on the count alone.
class Report {
 public:
  void Fail(const std::string& problem) {
    // The increment runs for each problem, printed or not: with 80 problems the first 50 are
    // listed and the closing line still says 80.
    if (++count <= 50) std::cout << "  " << problem << "\n";
  }
  int Count() const { return count; }

 private:
  int count = 0;
};

struct ShippedLevel {
  int draw = 0;
  std::vector<int> board;  // decoded; empty when it does not decode
};

// Returns one element per entry of the array, in order, so that the index serves as the level
// number in the later checks. A malformed entry, a board that does not decode or a repeated deal
// still gets its element, with an empty board that makes CheckSolutions and Resolve skip it. JSON
// that is not an array gives an empty list.
std::vector<ShippedLevel> CheckLevelText(const Json& levels, const std::string& name,
                                         Report& report) {
  std::vector<ShippedLevel> out;
  if (!levels.is_array()) {
    report.Fail(name + ": not a JSON array");
    return out;
  }
  const std::vector<int32_t> t1(IndexMoveEncodeDecode::indexSwapper_1.begin(),
                                IndexMoveEncodeDecode::indexSwapper_1.end());
  const std::vector<int32_t> t2(IndexMoveEncodeDecode::indexSwapper_2.begin(),
                                IndexMoveEncodeDecode::indexSwapper_2.end());
  // Local to the call, so deals are compared within one catalogue and the two catalogues may share
  // deals.
  std::set<std::vector<int>> seen;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Json& entry = levels[i];
    const std::string where = name + " level " + std::to_string(i);
    ShippedLevel level;
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
        !entry.contains("draw") || !entry["draw"].is_number_integer() || !entry.contains("board") ||
        !entry["board"].is_string()) {
      report.Fail(where + ": needs integer id and draw and a board text");
      out.push_back(level);
      continue;
    }
    if (entry["id"].get<long long>() != static_cast<long long>(i)) {
      report.Fail(where + ": id " + entry["id"].dump() + " out of order");
    }
    level.draw = entry["draw"].get<int>();
    if (level.draw != 1 && level.draw != 3) report.Fail(where + ": draw must be 1 or 3");
    const auto cipher = BoardDataProvider::ConvertBoard(entry["board"].get<std::string>());
    // The tests go from coarse to fine, so a bad board gets one message. The board declared in the
    // second condition stays in scope for the branches after it.
    if (!cipher || cipher->size() != 52) {
      report.Fail(where + ": the board is not 52 integers separated by '|'");
    } else if (const std::vector<int> board = IndexMoveEncodeDecode::ToOrigin(*cipher, t1, t2);
               !KlondikeGame::IsValidBoard(board)) {
      report.Fail(where + ": the board does not decode to 52 distinct cards");
    } else if (!seen.insert(board).second) {
      report.Fail(where + ": the same deal as an earlier level");
    } else {
      level.board = board;
    }
    out.push_back(level);
  }
  return out;
}

// Walks the themes and, inside each, the sights of its own file, with a running next expected
// level for both. A range must begin exactly at that number and must not end before it begins,
// which rules out gap and overlap in one comparison. For example, theme 0 at 0..9 sets nextTheme
// to 10, so a theme 1 that begins at 11 is reported.
void CheckThemes(const LevelFiles& files, const Json& config, int levelCount, const Json& texts,
                 Report& report) {
  if (!config.contains("theme") || !config["theme"].is_array() || config["theme"].empty()) {
    report.Fail("theme configuration: needs a non-empty \"theme\" array");
    return;
  }
  int nextTheme = 0;
  int nextSight = 0;
  auto range = [](const Json& j, const char* a, const char* b) {
    return j.is_object() && j.contains(a) && j[a].is_number_integer() && j.contains(b) &&
           j[b].is_number_integer();
  };
  for (std::size_t t = 0; t < config["theme"].size(); ++t) {
    const Json& theme = config["theme"][t];
    const std::string where = "theme " + std::to_string(t);
    if (!range(theme, "start_level", "end_level") || !theme.contains("id") ||
        theme["id"] != static_cast<int>(t) || !theme.contains("bg_image_type")) {
      report.Fail(where + ": needs id " + std::to_string(t) +
                  ", start_level, end_level, bg_image_type");
      // Without a usable range there is no next expected level, so the remaining themes and the
      // final coverage check are left out.
      return;
    }
    const int start = theme["start_level"].get<int>();
    const int end = theme["end_level"].get<int>();
    if (start != nextTheme || end < start)
      report.Fail(where + ": does not start right after the theme before");
    // Taken from this theme's own end even after a report, so one gap is not reported again for
    // each theme behind it.
    nextTheme = end + 1;
    if (!texts.contains("theme_name_" + std::to_string(t))) report.Fail(where + ": no name text");
    const Json sights = ReadJsonFile(files.SightFile(static_cast<int>(t)));
    if (!sights.contains("sight") || !sights["sight"].is_array() || sights["sight"].empty()) {
      report.Fail(where + ": its sight file has no sights");
      continue;
    }
    nextSight = start;
    for (std::size_t s = 0; s < sights["sight"].size(); ++s) {
      const Json& sight = sights["sight"][s];
      const std::string at = where + " sight " + std::to_string(s);
      if (!range(sight, "start_level", "end_level") || !sight.contains("image_name") ||
          !sight["image_name"].is_string() || sight["image_name"].get<std::string>().empty()) {
        report.Fail(at + ": needs image_name, start_level and end_level");
        // nextSight keeps its old value here, so the sight after a malformed one is measured
        // against the last good end and can be reported as well.
        continue;
      }
      const int s0 = sight["start_level"].get<int>();
      const int s1 = sight["end_level"].get<int>();
      if (s0 != nextSight || s1 < s0)
        report.Fail(at + ": does not start right after the sight before");
      if (t == 0 && s == 0 && (s0 != 0 || s1 != 0)) report.Fail(at + ": must hold level 0 alone");
      nextSight = s1 + 1;
      const std::string suffix = std::to_string(t) + "_" + std::to_string(s);
      for (const char* key : {"sight_name_", "sight_title_", "sight_content_"}) {
        if (!texts.contains(key + suffix)) report.Fail(at + ": no text " + key + suffix);
      }
    }
    // Catches sights that stop short of the theme or run past it: a theme that ends at 9 needs
    // nextSight to be 10 here.
    if (nextSight != end + 1) report.Fail(where + ": its sights do not end where the theme ends");
  }
  // Levels count from 0, so after the last theme nextTheme equals the number of levels covered.
  if (nextTheme != levelCount) {
    report.Fail("themes cover levels 0.." + std::to_string(nextTheme - 1) + " of 0.." +
                std::to_string(levelCount - 1));
  }
}

// Replays each stored solution at the table; false for a level it does not win.
void CheckSolutions(const Json& stored, const std::vector<ShippedLevel>& levels,
                    const std::string& name, Report& report) {
  // Solutions are paired with levels by index alone, so with different lengths the pairing means
  // nothing and the replay is left out.
  if (!stored.contains("levels") || !stored["levels"].is_array() ||
      stored["levels"].size() != levels.size()) {
    report.Fail(name + ": the solutions do not match the levels one to one");
    return;
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].board.empty()) continue;
    const Json& moves = stored["levels"][i].value("moves", Json::array());
    std::vector<Action> actions;
    try {
      // A JSON value that is not a string throws here just as a text refused by ParseAction does;
      // the handler gives up this level only.
      for (const Json& move : moves) actions.push_back(ParseAction(move.get<std::string>()));
    } catch (const std::exception&) {
      report.Fail(name + " level " + std::to_string(i) + ": a stored move is not an action");
      continue;
    }
    const auto game = DealFactory(levels[i].board, levels[i].draw)();
    // Only a result equal to the full deck count is a win, so a solution that stops early, or a
    // missing move list, is reported too.
    if (ReplayActions(*game, actions) != KlondikeGame::kCardCount) {
      report.Fail(name + " level " + std::to_string(i) + ": the stored solution does not win");
    }
  }
}

// Works from the deal alone and does not look at the stored moves. sample must be at least 1, or
// the loop would not advance; with 100 it visits levels 0, 100, 200 and so on.
void Resolve(const std::vector<ShippedLevel>& levels, const std::string& name, int sample,
             const KlondikeSolver& solver, Report& report) {
  for (std::size_t i = 0; i < levels.size(); i += static_cast<std::size_t>(sample)) {
    if (levels[i].board.empty()) continue;
    const SolvedPosition solved =
        SolveAndReplay(solver, DealFactory(levels[i].board, levels[i].draw));
    // Unknown counts as a problem just as Unsolvable does, so solver limits set too low can fail a
    // winnable level.
    if (solved.outcome.verdict != SolverVerdict::Solvable) {
      report.Fail(name + " level " + std::to_string(i) + ": solving again gave " +
                  ToString(solved.outcome.verdict));
    }
  }
}

}  // namespace

// Reads both catalogues first, because the theme, solution and solver checks all work on the
// decoded levels or their number.
int RunLevelsVerify(const Arguments& arguments) {
  Arguments args = arguments;
  SolverSettings settings = TakeSolverSettings(args);
  const std::optional<std::string> dir = TakeOption(args, "--dir");
  const std::optional<std::string> sampleText = TakeOption(args, "--sample");
  const bool resolve = TakeFlag(args, "--resolve");
  // The Take calls remove what they recognise from args, so whatever is left is unknown.
  if (!args.empty()) throw UsageError("unexpected argument '" + args.front() + "'");
  if (sampleText && !resolve) throw UsageError("--sample goes with --resolve");
  const int sample =
      sampleText ? static_cast<int>(ParseNumber(*sampleText, "--sample", 1, 100000)) : 1;
  const LevelFiles files(dir.value_or("content"));

  Report report;
  const Json texts = ReadJsonFile(files.ThemeLocalization());
  std::array<std::vector<ShippedLevel>, 2> catalogues;
  for (const bool experiment : {false, true}) {
    const std::string name = experiment ? "experiment catalogue" : "catalogue";
    // The bool serves as the index: false is 0, the normal catalogue, and true is 1, the
    // experiment.
    catalogues[experiment] =
        CheckLevelText(ReadJsonFile(files.LevelInfo(experiment)), name, report);
  }
  const std::vector<ShippedLevel>& normal = catalogues[0];
  const std::vector<ShippedLevel>& gentle = catalogues[1];
  if (normal.size() != gentle.size()) {
    report.Fail("the experiment catalogue has " + std::to_string(gentle.size()) + " levels, not " +
                std::to_string(normal.size()));
  } else {
    // Comparing by index needs equal lengths. An entry malformed in just one catalogue has draw 0
    // there and so is reported here again.
    for (std::size_t i = 0; i < normal.size(); ++i) {
      if (normal[i].draw != gentle[i].draw) {
        report.Fail("level " + std::to_string(i) +
                    ": the experiment catalogue plays another draw mode");
      }
    }
  }
  CheckThemes(files, ReadJsonFile(files.ThemeConfig()), static_cast<int>(normal.size()), texts,
              report);
  for (const bool experiment : {false, true}) {
    const std::string name = experiment ? "experiment catalogue" : "catalogue";
    CheckSolutions(ReadJsonFile(files.Solutions(experiment)), catalogues[experiment], name, report);
    if (resolve) Resolve(catalogues[experiment], name, sample, KlondikeSolver(settings), report);
  }
  std::cout << normal.size() << " levels, " << (resolve ? "solved again and " : "")
            << "stored solutions replayed: "
            << (report.Count() == 0 ? "all good" : std::to_string(report.Count()) + " problems")
            << "\n";
  return report.Count() == 0 ? kExitOk : kExitFailure;
}

}  // namespace KlondikeCli
