// art-gen: writes the game's SVG art and sprite lists into a build folder; the build
// rasterizes them. Every picture is drawn here from code, so a change of style is one edit.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "CardArt.h"

namespace {

int Usage() {
    std::fputs(
        "usage: art-gen faces <set> <out-dir>\n"
        "       art-gen backs <out-dir>\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "faces") {
            Art::WriteFaceSet(std::stoi(args[1]), args[2]);
        } else if (args.size() == 2 && args[0] == "backs") {
            Art::WriteBacks(args[1]);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
