// art-gen: writes the game's SVG art and sprite lists into a build folder; the build
// rasterizes them. Every picture is drawn here from code, so a change of style is one edit.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "CardArt.h"
#include "Catalogue.h"
#include "Layouts.h"
#include "Raster.h"
#include "Sheet.h"
#include "SightArt.h"
#include "Svg.h"
#include "UiKit.h"

namespace {

// Large, small and round pictures of every sight of a theme, at the paths the theme bundle
// uses ("<pack>/Assets/_Klondike/Texture/Sight/<theme>/{large,small,round}/<name>.png").
void WriteSights(const std::filesystem::path& content, int theme, const std::filesystem::path& work,
                 const std::filesystem::path& pack, const std::string& rsvg) {
  const auto root = pack / "Assets" / "_Klondike" / "Texture" / "Sight" / std::to_string(theme);
  std::vector<Art::RasterJob> jobs;
  int index = 0;
  // Each name yields two SVG files and three jobs, so ten names make twenty SVGs and thirty
  // pictures.
  for (const auto& name : Art::SightImageNames(content, theme)) {
    // Half the height is only the starting value. SightSvg gets its address and can replace it, so
    // the scene has to be drawn before RoundSvg reads the focus below.
    double focus = Art::kSightH / 2.0;
    // The index counts up from 0 in the order the names are returned, so reordering them hands a
    // sight a different index.
    const std::string scene = Art::SightSvg({theme, index++, name}, &focus);
    const auto svg = work / (name + ".svg"), round = work / (name + ".round.svg");
    Art::WriteIfChanged(svg, scene);
    Art::WriteIfChanged(round, Art::RoundSvg(scene, focus));
    jobs.push_back({svg, root / "large" / (name + ".png"), Art::kSightW, Art::kSightH});
    // The small picture is rasterized from the same SVG as the large one; only the round picture
    // has a drawing of its own.
    jobs.push_back({svg, root / "small" / (name + ".png"), 360, 640});
    jobs.push_back({round, root / "round" / (name + ".png"), 256, 256});
  }
  Art::Rasterize(rsvg, jobs);
}

// Returns 2 for a command line that fits no command, which a build can tell from the 1 of a
// command that failed.
int Usage() {
  std::fputs(
      "usage: art-gen faces <set> <out-dir>\n"
      "       art-gen backs <out-dir>\n"
      "       art-gen ui <svg-dir> <png-dir> <rsvg-convert> <stamp>\n"
      "       art-gen sights <content-dir> <theme> <work-dir> <pack-dir> <rsvg-convert> <stamp>\n"
      "       art-gen backgrounds <work-dir> <rsvg-convert> <stamp>\n"
      "       art-gen layouts <out-dir>\n"
      "       art-gen sheet <out.svg> <title> <columns> <cell-px> <background> <picture.png>...\n",
      stderr);
  return 2;
}

}  // namespace

// Picks a command by its word and its argument count together, where the count includes the word
// itself: "faces 3 out" has size 3. A known word with the wrong count ends in Usage.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "faces") {
      Art::WriteFaceSet(std::stoi(args[1]), args[2]);
    } else if (args.size() == 2 && args[0] == "backs") {
      Art::WriteBacks(args[1]);
    } else if (args.size() == 5 && args[0] == "ui") {
      // WriteUiKit runs first, as its result is an argument of Rasterize.
      Art::Rasterize(args[3], Art::WriteUiKit(args[1], args[2]));
      // The stamp comes last, so an exception in the steps before it leaves the stamp untouched.
      Art::WriteIfChanged(args[4], "kit\n");
    } else if (args.size() == 7 && args[0] == "sights") {
      WriteSights(args[1], std::stoi(args[2]), args[3], args[4], args[5]);
      Art::WriteIfChanged(args[6], "sights\n");
    } else if (args.size() == 4 && args[0] == "backgrounds") {
      const std::filesystem::path work = args[1];
      Art::WriteIfChanged(work / "home.svg", Art::HomeBackgroundSvg());
      Art::WriteIfChanged(work / "default.svg", Art::DefaultBackgroundSvg());
      Art::Rasterize(args[2], {{work / "home.svg", work / "home.png"},
                               {work / "default.svg", work / "default.png"}});
      Art::WriteIfChanged(args[3], "backgrounds\n");
    } else if (args.size() == 2 && args[0] == "layouts") {
      Art::WriteLayouts(args[1]);
    } else if (args.size() >= 7 && args[0] == "sheet") {
      // Seven is the word, five settings and at least one picture; everything from index 6 on is a
      // picture.
      Art::WriteSheet(args[1], args[2], std::stoi(args[3]), std::stoi(args[4]), args[5],
                      {args.begin() + 6, args.end()});
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    // Exceptions from the commands end here, including the one std::stoi throws for a set, theme
    // or size that is not a number.
    std::fprintf(stderr, "art-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
