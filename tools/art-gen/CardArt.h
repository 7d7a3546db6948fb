// Card faces, the card shadow and the card backs, drawn as one sheet per set with the
// sprite list that cuts it into sprites. Sizes are pixels of the rasterized sheet.
#pragma once

#include <filesystem>
#include <string>

namespace Art {

constexpr int kCardW = 240;
constexpr int kCardH = 336;     // 5:7, the table's card aspect
constexpr int kShadowPad = 16;  // the shadow sprite is the card grown by this on each side
constexpr int kSheetGap = 4;    // empty pixels between sprites so filtering never bleeds

// Face set 0 is the classic set; set 1 has extra-large corner indices for low vision.
void WriteFaceSet(int set, const std::filesystem::path& outDir);
void WriteBacks(const std::filesystem::path& outDir);

// The four suit shapes as symbols "suit0".."suit3" (clubs, diamonds, hearts, spades) in a
// 100 by 100 box; other sheets reuse them.
std::string SuitSymbols();
std::string SuitColour(int suit);

}  // namespace Art
