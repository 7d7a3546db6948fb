/*
 * Builds the playing cards as SVG text and writes two kinds of sheet, one for the faces of a set
 * and one for the backs, each with a list of where its sprites lie. WriteFaceSet lays the cards
 * out on a grid and calls Face, which turns a card id into suit and rank, draws an ace, pips or a
 * court figure, and puts the corner indices on top. Suit signs are symbols defined once per face
 * sheet and placed through Use. WriteBacks does the same for the designs listed in Designs.
 * Drawing uses card units, 240 by 336 with the centre at (120, 168) and y growing downwards, and
 * later elements cover earlier ones.
 */
#include "CardArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "Svg.h"

namespace Art {
namespace {

constexpr const char* kRed = "#c4152d";
constexpr const char* kBlack = "#1b1d22";
constexpr const char* kGold = "#b88a2c";
// The same colour is also written out as a literal in the rank's halo, the chest badge and the
// backs, so a change here has to be repeated there.
constexpr const char* kPaper = "#fffdf8";
constexpr const char* kEdge = "#b9b2a4";

// Corner index geometry of a set: the strip a column leaves showing must hold it all.
struct IndexStyle {
  double rankSize;  // font size of the rank
  // Left edge and baseline of the rank text, measured from the card's top-left corner.
  double rankX, rankBase;
  double suitSize;  // corner suit box
  double suitTop;
};

// Set 1 has the larger indices; any other number gets the standard look. The baseline decides how
// much of a covered card must show: 86 units for set 1, 66 for the others.
IndexStyle StyleOf(int set) {
  if (set == 1) return {104, 10, 86, 64, 12};
  return {74, 13, 66, 44, 18};
}

// Ranks run from 1 to 13 and index the table directly, without a range check; the empty first
// entry lets the ace sit at 1.
const char* RankText(int rank) {
  static constexpr std::array<const char*, 14> names = {"",  "A", "2", "3",  "4", "5", "6",
                                                        "7", "8", "9", "10", "J", "Q", "K"};
  return names[rank];
}

// Takes the centre of the sign, while SVG wants the top-left corner: centre (120, 160) with size
// 12 gives x 114 and y 154. A flipped sign turns about its own centre and so stays in place. The
// document must contain the symbols from SuitSymbols, or the reference draws nothing.
std::string Use(int suit, double cx, double cy, double size, bool flipped = false) {
  const double x = cx - size / 2, y = cy - size / 2;
  if (!flipped)
    return fmt::format(
        "<use xlink:href=\"#suit{}\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" "
        "height=\"{:.1f}\"/>\n",
        suit, x, y, size, size);
  return fmt::format(
      "<use xlink:href=\"#suit{}\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
      "transform=\"rotate(180 {:.1f} {:.1f})\"/>\n",
      suit, x, y, size, size, cx, cy);
}

// Rank text at the top-left corner; "10" is narrowed so that it takes the width of one glyph and a
// half.
std::string RankIndex(int rank, int suit, const IndexStyle& s) {
  // Only the width shrinks, and the scale comes after the translate, so the text still starts at
  // rankX. In the standard set the "10" also gets a letter spacing of -0.06 * 74 = -4.4.
  const double squeeze = rank == 10 ? 0.74 : 1.0;
  const double letter = rank == 10 ? -0.06 * s.rankSize : 0;
  // With paint-order set to stroke, the paper-coloured outline is drawn first and forms a halo
  // behind the glyph instead of eating into it.
  return fmt::format(
      "<text transform=\"translate({:.1f} {:.1f}) scale({} 1)\" font-family=\"Noto Sans\" "
      "font-weight=\"bold\" "
      "font-size=\"{:.1f}\" letter-spacing=\"{:.1f}\" fill=\"{}\" stroke=\"#fffdf8\" "
      "stroke-width=\"5\" "
      "stroke-linejoin=\"round\" paint-order=\"stroke\">{}</text>\n",
      s.rankX, s.rankBase, squeeze, s.rankSize, letter, SuitColour(suit), RankText(rank));
}

// Puts the rank at the top left and the suit at the top right, then repeats the pair turned half
// round about the card's centre, so the card reads the same from both ends.
std::string Corners(int rank, int suit, const IndexStyle& s) {
  std::string one = RankIndex(rank, suit, s);
  // The extra 2 leaves the suit slightly further from the edge than the rank. In the standard set
  // the centre is 240 - 13 - 22 - 2 = 203, so the box spans 181 to 225.
  one += Use(suit, kCardW - s.rankX - s.suitSize / 2 - 2, s.suitTop + s.suitSize / 2, s.suitSize);
  return one +
         fmt::format("<g transform=\"rotate(180 {} {})\">\n{}</g>\n", kCardW / 2, kCardH / 2, one);
}

// Classic pip places on a 3 by 7 grid: column 0..2, row 0..6 (row 3 is the middle).
struct Pip {
  int col;
  int row;
};
// The layouts are symmetrical top to bottom except for the 7, whose single extra pip sits in the
// upper half. Ace and court ranks give an empty list, as Face draws them by other means.
std::vector<Pip> PipsOf(int rank) {
  switch (rank) {
    case 2:
      return {{1, 0}, {1, 6}};
    case 3:
      return {{1, 0}, {1, 3}, {1, 6}};
    case 4:
      return {{0, 0}, {2, 0}, {0, 6}, {2, 6}};
    case 5:
      return {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}};
    case 6:
      return {{0, 0}, {2, 0}, {0, 3}, {2, 3}, {0, 6}, {2, 6}};
    case 7:
      return {{0, 0}, {2, 0}, {1, 1}, {0, 3}, {2, 3}, {0, 6}, {2, 6}};
    case 8:
      return {{0, 0}, {2, 0}, {1, 1}, {0, 3}, {2, 3}, {1, 5}, {0, 6}, {2, 6}};
    case 9:
      return {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 3}, {0, 4}, {2, 4}, {0, 6}, {2, 6}};
    case 10:
      return {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {0, 4}, {2, 4}, {1, 5}, {0, 6}, {2, 6}};
    default:
      return {};
  }
}

std::string Pips(int rank, int suit, int set) {
  // The pip block sits between the two corner strips, centred on the card.
  // The large set keeps its pips in a shorter block between its bigger indices.
  const double top = set == 1 ? 120 : 104, bottom = set == 1 ? 226 : kCardH - top;
  // The 9 and 10 stack their side pips a third of the block apart, 128 / 3 = 42.7 in the standard
  // set, so a 38 unit sign leaves a gap of about 5. In set 1 the step is 35.3 and the sign 30.
  const double size = set == 1 ? (rank >= 9 ? 30 : 34) : (rank >= 9 ? 38 : 42);
  // Side columns lie at equal distances from the centre line at 120; set 1 draws them 4 units
  // further in.
  const double cols[3] = {set == 1 ? 82.0 : 78.0, kCardW / 2.0, set == 1 ? 158.0 : 162.0};
  std::string out;
  for (const Pip p : PipsOf(rank)) {
    // In the standard set rows 0, 3 and 6 come to 104, 168 and 232.
    double y = top + (bottom - top) * p.row / 6.0;
    // The 9 and 10 use thirds for their side columns, as printed decks do.
    if (rank >= 9 && p.col != 1 && (p.row == 2 || p.row == 4))
      y = top + (bottom - top) * (p.row == 2 ? 1.0 / 3 : 2.0 / 3);
    if (rank == 10 && p.col == 1) y = top + (bottom - top) * (p.row == 1 ? 1.0 / 6 : 5.0 / 6);
    // Pips below the middle stand on their heads. The extra 1 keeps the middle row upright
    // whatever the rounding: row 3 at 168 is not above 169, while row 4 at 189.3 is.
    out += Use(suit, cols[p.col], y, size, y > (top + bottom) / 2 + 1);
  }
  return out;
}

// The sign sits a little below the card's middle, at 172, or 180 in set 1 where the indices reach
// further down. The spade's box is 96 units, against 112 for the other suits, which leaves 12
// units between it and the inner ring of radius 60.
std::string Ace(int suit, int set) {
  const double cy = kCardH / 2.0 + (set == 1 ? 12 : 4);
  if (suit != 3) return Use(suit, kCardW / 2.0, cy, set == 1 ? 96 : 112);
  // The ace of spades carries the deck's ornament: a ringed, larger spade.
  return fmt::format(
             "<circle cx=\"120\" cy=\"{0}\" r=\"66\" fill=\"none\" stroke=\"{1}\" "
             "stroke-width=\"2\"/>\n"
             "<circle cx=\"120\" cy=\"{0}\" r=\"60\" fill=\"none\" stroke=\"{1}\" "
             "stroke-width=\"1\" stroke-dasharray=\"2 4\"/>\n",
             cy, kGold) +
         Use(suit, kCardW / 2.0, cy, set == 1 ? 86 : 96);
}

// One half of a court figure, drawn above the card's middle line (y 168) inside the frame
// x 40..200, y 72..168; the card shows it twice, turned, as printed decks do.
std::string CourtHalf(int rank, int suit) {
  const std::string robe = SuitColour(suit);
  const std::string robeDark = Mix(robe, "#000000", 0.35);
  const std::string trim = suit == 1 || suit == 2
                               ? "#2d4e8a"
                               : "#3f7d5a";  // second colour tells the suits' colours apart
  // Mixed from the trim colour, not from the robe, so these panels follow a change of trim.
  const std::string robeLight = Mix(trim, "#ffffff", 0.3);
  std::string g;
  // Item held at the side, behind the shoulder.
  if (rank == 13)
    g += fmt::format(
        "<path d=\"M166 168 L166 96\" stroke=\"{0}\" stroke-width=\"4\"/><circle cx=\"166\" "
        "cy=\"92\" r=\"7\" fill=\"{0}\" stroke=\"{1}\" stroke-width=\"1.5\"/>"
        "<path d=\"M159 92 h14 M166 85 v14\" stroke=\"{1}\" stroke-width=\"1.2\"/>\n",
        kGold, robeDark);
  else if (rank == 12) {
    g += "<path d=\"M72 168 C70 140 74 120 74 104\" stroke=\"#3f7d5a\" stroke-width=\"3\" "
         "fill=\"none\"/>"
         "<path d=\"M74 128 q-10 -6 -14 -16 q10 2 14 12 Z\" fill=\"#3f7d5a\"/>\n";
    // Five petals, 360 / 5 = 72 degrees apart, turn about the flower's centre at (74, 98).
    for (int i = 0; i < 5; ++i)
      g += fmt::format(
          "<ellipse cx=\"74\" cy=\"91\" rx=\"5\" ry=\"9\" fill=\"{}\" transform=\"rotate({} 74 "
          "98)\"/>\n",
          robe, i * 72);
    g += fmt::format("<circle cx=\"74\" cy=\"98\" r=\"4\" fill=\"{}\"/>\n", kGold);
  } else
    g += fmt::format(
        "<path d=\"M70 168 L70 98\" stroke=\"#6d4c2e\" stroke-width=\"4\"/><path d=\"M70 80 L78 "
        "100 L70 96 L62 100 Z\" fill=\"{}\" stroke=\"{}\" stroke-width=\"1\"/>\n",
        kGold, robeDark);
  // Shoulders and robe with a gold collar, trimmed edges and the suit on the chest.
  g += fmt::format(
      "<path d=\"M46 168 C48 150 64 140 98 135 L120 150 L142 135 C176 140 192 150 194 168 Z\" "
      "fill=\"{}\"/>\n",
      robe);
  g += fmt::format(
      "<path d=\"M60 168 C62 156 70 149 84 145 L88 168 Z M180 168 C178 156 170 149 156 145 L152 "
      "168 Z\" fill=\"{}\"/>\n",
      robeLight);
  g += fmt::format(
      "<path d=\"M46 168 C47 160 50 154 55 150 L62 168 Z M194 168 C193 160 190 154 185 150 L178 "
      "168 Z\" fill=\"{}\"/>\n",
      trim);
  g += fmt::format(
      "<path d=\"M98 135 L120 150 L142 135 L136 132 L120 144 L104 132 Z\" fill=\"{}\"/>\n", kGold);
  // Two rows of studs mirror each other about x 120, running inwards from 100 to 107.5 and from
  // 140 to 132.5 as they go down.
  for (int i = 0; i < 4; ++i) {
    g += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.6\" fill=\"{}\"/>\n", 100 + i * 2.5,
                     152 + i * 4, kGold);
    g += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.6\" fill=\"{}\"/>\n", 140 - i * 2.5,
                     152 + i * 4, kGold);
  }
  // The badge reaches y 169, just past the line where Court cuts the figure, but the suit sign
  // inside ends at 166 and stays whole.
  g += "<circle cx=\"120\" cy=\"160\" r=\"9\" fill=\"#fffdf8\" stroke=\"" + std::string(kGold) +
       "\" stroke-width=\"1.2\"/>\n" + Use(suit, 120, 160, 12);
  // Neck and face.
  g += "<rect x=\"113\" y=\"126\" width=\"14\" height=\"14\" fill=\"#e6c29b\"/>\n";
  g += "<ellipse cx=\"120\" cy=\"113\" rx=\"16\" ry=\"18.5\" fill=\"#f4d9bb\" stroke=\"#7a5236\" "
       "stroke-width=\"1.2\"/>\n";
  g += "<circle cx=\"114\" cy=\"111\" r=\"2.3\" fill=\"#2a1e16\"/><circle cx=\"126\" cy=\"111\" "
       "r=\"2.3\" fill=\"#2a1e16\"/>"
       "<path d=\"M110.5 106.5 q3.5 -2 7 0 M122.5 106.5 q3.5 -2 7 0\" stroke=\"#5a3a26\" "
       "stroke-width=\"1.4\" fill=\"none\" stroke-linecap=\"round\"/>"
       "<circle cx=\"110\" cy=\"119\" r=\"3.5\" fill=\"#e88a7a\" fill-opacity=\"0.35\"/><circle "
       "cx=\"130\" cy=\"119\" r=\"3.5\" fill=\"#e88a7a\" fill-opacity=\"0.35\"/>\n";
  g += "<path d=\"M120 112 l-2.5 6.5 h3.5\" stroke=\"#a0704c\" stroke-width=\"1.2\" "
       "fill=\"none\"/>\n";
  if (rank == 13) {
    // King: full beard and a five-point crown.
    g += "<path d=\"M104 113 C104 131 111 139 120 139 C129 139 136 131 136 113 C132 122 127 124 "
         "120 124 C113 124 108 122 104 113 Z\" fill=\"#8b5a2b\"/>\n";
    g += "<path d=\"M113 121 q7 3 14 0\" stroke=\"#5a3418\" stroke-width=\"1.6\" fill=\"none\"/>\n";
    // The tallest points lie at y 77, exactly where Court's clip begins in the standard frame;
    // anything drawn higher would be cut off.
    g += fmt::format(
        "<path d=\"M101 100 L99 80 L109 90 L114 77 L120 88 L126 77 L131 90 L141 80 L139 100 Z\" "
        "fill=\"{}\" stroke=\"{}\" stroke-width=\"1.2\"/>\n",
        kGold, robeDark);
    // Drawn after the crown to hide its lower edge, and before the jewels, which overlap it.
    g +=
        fmt::format("<rect x=\"101\" y=\"95\" width=\"38\" height=\"6\" fill=\"{}\"/>\n", robeDark);
    g += fmt::format(
        "<circle cx=\"120\" cy=\"92\" r=\"3\" fill=\"{0}\"/><circle cx=\"109\" cy=\"94\" r=\"2\" "
        "fill=\"{0}\"/><circle cx=\"131\" cy=\"94\" r=\"2\" fill=\"{0}\"/>\n",
        trim);
  } else if (rank == 12) {
    // Queen: hair falling to the shoulders and a low tiara.
    g += "<path d=\"M103 114 C101 92 111 89 120 89 C129 89 139 92 137 114 C141 126 140 136 136 142 "
         "L129 128 C133 120 133 108 129 100 C123 106 113 106 107 102 C107 110 108 122 111 128 L104 "
         "142 C100 136 99 126 103 114 Z\" fill=\"#6b3b22\"/>\n";
    // The tiara follows the hair so that it rests on top of it.
    g += fmt::format(
        "<path d=\"M103 95 Q120 80 137 95 L133 98 Q120 89 107 98 Z\" fill=\"{}\" stroke=\"{}\" "
        "stroke-width=\"1\"/>\n",
        kGold, robeDark);
    g += fmt::format(
        "<circle cx=\"120\" cy=\"86\" r=\"3.4\" fill=\"{0}\"/><circle cx=\"110\" cy=\"90\" r=\"2\" "
        "fill=\"{0}\"/><circle cx=\"130\" cy=\"90\" r=\"2\" fill=\"{0}\"/>\n",
        trim);
    g += "<path d=\"M116 121 q4 2.5 8 0\" stroke=\"#b2484a\" stroke-width=\"1.8\" fill=\"none\" "
         "stroke-linecap=\"round\"/>\n";
  } else {
    // Jack: short hair and a brimmed cap with a feather.
    g += "<path d=\"M104 112 C103 100 109 96 120 96 C131 96 137 100 136 112 L133 105 C128 103 112 "
         "103 107 105 Z\" fill=\"#3b2618\"/>\n";
    g += fmt::format(
        "<path d=\"M100 100 C104 84 136 84 140 100 Z\" fill=\"{}\" stroke=\"{}\" "
        "stroke-width=\"1\"/>\n",
        trim, robeDark);
    // The brim covers the cap's straight lower edge at y 100.
    g += fmt::format("<rect x=\"97\" y=\"98\" width=\"46\" height=\"5\" rx=\"2\" fill=\"{}\"/>\n",
                     kGold);
    // A curled plume in the suit's colour with a gold quill.
    g += fmt::format(
        "<path d=\"M136 96 C140 84 150 78 160 80 C154 84 150 90 146 98 C152 94 156 94 158 96 C150 "
        "100 142 100 136 96 Z\" fill=\"{}\" stroke=\"{}\" stroke-width=\"1\"/>"
        "<path d=\"M137 96 C143 90 150 84 158 81\" stroke=\"{}\" stroke-width=\"1.3\" "
        "fill=\"none\"/>\n",
        robe, robeDark, kGold);
    g += "<path d=\"M116 121 h8\" stroke=\"#8a4a3a\" stroke-width=\"1.8\" "
         "stroke-linecap=\"round\"/>\n";
  }
  return g;
}

// Draws a double frame, then one half figure clipped to the upper half of the frame, then the same
// half turned round for the lower. The standard frame is 160 by 192 units; in set 1 it is 136
// high, to make room for the larger indices.
std::string Court(int rank, int suit, int set) {
  const double top = set == 1 ? 100 : 72, left = 40;
  const double w = kCardW - 2 * left, h = kCardH - 2 * top;
  std::string out = fmt::format(
      "<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{3}\" rx=\"6\" fill=\"#f7f0dc\" "
      "stroke=\"{4}\" stroke-width=\"2\"/>\n"
      "<rect x=\"{5}\" y=\"{6}\" width=\"{7}\" height=\"{8}\" rx=\"4\" fill=\"none\" "
      "stroke=\"{9}\" stroke-width=\"1\"/>\n",
      left, top, w, h, kGold, left + 4, top + 4, w - 8, h - 8, SuitColour(suit));
  // Ids count for the whole SVG document and the court cards share a sheet, so set, rank and suit
  // together keep the names apart.
  const std::string clip = fmt::format("court{}_{}_{}", set, rank, suit);
  // The clip ends exactly on the middle line in both sizes: 77 + 91 = 168 in the standard frame,
  // 105 + 63 = 168 in set 1. Its coordinates are those of the card, so they hold in whichever cell
  // the card is placed.
  out += fmt::format(
      "<clipPath id=\"{}\"><rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/></clipPath>\n", clip,
      left + 5, top + 5, w - 10, h / 2 - 5);
  // The figure is drawn for the standard frame and scaled into the set's frame.
  const double scale = h / 192.0;
  const std::string half = fmt::format(
      "<g clip-path=\"url(#{})\"><g transform=\"translate(120 168) scale({:.3f}) translate(-120 "
      "-168)\">\n{}</g></g>\n",
      clip, scale, CourtHalf(rank, suit));
  // The turned copy includes its clip, which therefore covers the lower half.
  out += half + fmt::format("<g transform=\"rotate(180 120 168)\">\n{}</g>\n", half);
  // A gold line hides the seam between the halves.
  out += fmt::format("<path d=\"M{} 168 H{}\" stroke=\"{}\" stroke-width=\"1.5\"/>\n", left + 5,
                     kCardW - left - 5, kGold);
  return out;
}

std::string Face(int id, int set) {
  // Ids run from 1 to 52, thirteen to a suit in the order clubs, diamonds, hearts, spades. Id 27
  // gives suit 26 / 13 = 2 and rank 1, the ace of hearts; id 52 gives suit 3 and rank 13, the king
  // of spades.
  const int suit = (id - 1) / 13, rank = (id - 1) % 13 + 1;
  // The inset of 0.75 is half the stroke width, so the outline stays within the sprite's
  // rectangle.
  std::string out = fmt::format(
      "<rect x=\"0.75\" y=\"0.75\" width=\"{}\" height=\"{}\" rx=\"16\" fill=\"{}\" stroke=\"{}\" "
      "stroke-width=\"1.5\"/>\n",
      kCardW - 1.5, kCardH - 1.5, kPaper, kEdge);
  if (rank == 1)
    out += Ace(suit, set);
  else if (rank <= 10)
    out += Pips(rank, suit, set);
  else
    out += Court(rank, suit, set);
  // Indices last, haloed in the paper colour, so a descender over the court frame stays clean.
  return out + Corners(rank, suit, StyleOf(set));
}

// The filter's region is widened by a fifth of the shape on each side, 48 units across and 67
// down, ample for a blur that fades out within about 15.
std::string ShadowFilter() {
  return "<filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\"><feGaussianBlur "
         "stdDeviation=\"5\"/></filter>\n";
}

}  // namespace

// Suits 1 and 2, diamonds and hearts, are red; 0 and 3, clubs and spades, are black. The numbers
// match the symbol ids below.
std::string SuitColour(int suit) { return suit == 1 || suit == 2 ? kRed : kBlack; }

// Each symbol fills a box of 100 by 100 that Use scales to the wanted size. The colours are fixed
// inside the symbols, so a sign cannot be recoloured where it is placed.
std::string SuitSymbols() {
  // Clubs: three lobes and a flared stem; diamonds: curved sides; hearts and spades drawn
  // to differ in outline as much as in colour.
  return fmt::format(
      "<symbol id=\"suit0\" viewBox=\"0 0 100 100\"><g fill=\"{1}\">"
      "<circle cx=\"50\" cy=\"27\" r=\"21\"/><circle cx=\"26\" cy=\"57\" r=\"21\"/><circle "
      "cx=\"74\" cy=\"57\" r=\"21\"/>"
      "<path d=\"M38 40 L62 40 L62 62 L38 62 Z\"/>"
      "<path d=\"M46 56 C46 76 40 88 30 98 L70 98 C60 88 54 76 54 56 Z\"/></g></symbol>\n"
      "<symbol id=\"suit1\" viewBox=\"0 0 100 100\"><path fill=\"{0}\" d=\"M50 2 Q66 30 88 50 Q66 "
      "70 50 98 Q34 70 12 50 Q34 30 50 2 Z\"/></symbol>\n"
      "<symbol id=\"suit2\" viewBox=\"0 0 100 100\"><path fill=\"{0}\" d=\"M50 94 C40 80 4 60 4 32 "
      "C4 15 16 5 29 5 C39 5 46 11 50 21 C54 11 61 5 71 5 C84 5 96 15 96 32 C96 60 60 80 50 94 "
      "Z\"/></symbol>\n"
      "<symbol id=\"suit3\" viewBox=\"0 0 100 100\"><path fill=\"{1}\" d=\"M50 3 C60 22 96 38 96 "
      "62 C96 77 85 85 73 85 C64 85 57 80 54 73 C55 84 60 92 70 98 L30 98 C40 92 45 84 46 73 C43 "
      "80 36 85 27 85 C15 85 4 77 4 62 C4 38 40 22 50 3 Z\"/></symbol>\n",
      kRed, kBlack);
}

// Cells are large enough for the shadow, which is wider than a card by the padding on both sides.
// The 8 by 7 grid has 56 cells for 52 cards and one shadow, so the last three stay empty.
void WriteFaceSet(int set, const std::filesystem::path& outDir) {
  const std::string name = fmt::format("cardface{}", set);
  constexpr int cols = 8;
  const int cellW = kCardW + 2 * kShadowPad + kSheetGap,
            cellH = kCardH + 2 * kShadowPad + kSheetGap;
  SvgDoc doc;
  doc.width = cols * cellW;
  doc.height = 7 * cellH;
  doc.defs = SuitSymbols() + ShadowFilter();
  std::vector<SpriteRect> sprites;
  for (int index = 0; index <= 52; ++index) {
    // Index 52, the shadow, lands in column 4 of row 6. Drawing and sprite list share this x and
    // y; if one moved without the other, the game would cut out the wrong area.
    const int x = (index % cols) * cellW, y = (index / cols) * cellH;
    if (index < 52) {
      doc.body +=
          fmt::format("<g transform=\"translate({} {})\">\n{}</g>\n", x, y, Face(index + 1, set));
      sprites.push_back({fmt::format("card_{}", index + 1), x, y, kCardW, kCardH, {}});
    } else {
      // The shadow: the card's outline, softened, in a sprite larger than the card.
      doc.body += fmt::format(
          "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"16\" fill=\"#000\" "
          "fill-opacity=\"0.45\" filter=\"url(#soft)\"/>\n",
          x + kShadowPad, y + kShadowPad, kCardW, kCardH);
      // The 16 is the corner radius of the outline, so an inset of b spans the soft margin and the
      // whole rounded corner.
      const int w = kCardW + 2 * kShadowPad, h = kCardH + 2 * kShadowPad, b = kShadowPad + 16;
      sprites.push_back({"card_shadow", x, y, w, h, {b, b, b, b}});
    }
  }
  WriteIfChanged(outDir / (name + ".svg"), doc.Text());
  WriteIfChanged(outDir / (name + ".png.json"), SpriteListJson(sprites));
}

namespace {

struct BackDesign {
  // The gradient runs from light in the centre to base at the rim, and line colours the two inner
  // frames.
  std::string base, light, line;
  std::string pattern;  // pattern tile content, in a 24 by 24 tile
  std::string emblem;   // drawn at the centre
};

// Walks round the centre, switching between the outer and the inner radius, so a star with five
// points has ten corners 36 degrees apart. Since y grows downwards, the default turn of -90 sets
// the first point straight up.
std::string Star(double cx, double cy, double r, double inner, int points, const std::string& fill,
                 double turn = -90) {
  std::string d;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = (turn + i * 180.0 / points) * 3.14159265358979 / 180;
    const double rr = i % 2 ? inner : r;
    d += fmt::format("{}{:.2f} {:.2f} ", i ? "L" : "M", cx + rr * std::cos(a),
                     cy + rr * std::sin(a));
  }
  return fmt::format("<path d=\"{}Z\" fill=\"{}\"/>\n", d, fill);
}

// The position in the list becomes the number in the sprite's name, so a design inserted in the
// middle renames those after it. Patterns and emblems repeat their colours as literals, so a new
// base or line colour must be changed there as well. Emblems are drawn in card units around (120,
// 168).
std::vector<BackDesign> Designs() {
  std::vector<BackDesign> list;
  // 0: midnight blue lattice with a compass rose.
  list.push_back({"#1d3a6e", "#2b528f", "#d9b45a",
                  "<path d=\"M0 12 L12 0 L24 12 L12 24 Z\" fill=\"none\" stroke=\"#d9b45a\" "
                  "stroke-opacity=\"0.55\" stroke-width=\"1.2\"/>"
                  "<circle cx=\"12\" cy=\"12\" r=\"1.8\" fill=\"#d9b45a\" fill-opacity=\"0.7\"/>",
                  ""});
  // The small star has four points and is turned by 45 degrees, so it lies on the diagonals of the
  // large one.
  list.back().emblem =
      "<circle cx=\"120\" cy=\"168\" r=\"46\" fill=\"#1d3a6e\" stroke=\"#d9b45a\" "
      "stroke-width=\"3\"/>" +
      Star(120, 168, 40, 9, 8, "#d9b45a", -90) + Star(120, 168, 26, 7, 4, "#f3e2b0", -45) +
      "<circle cx=\"120\" cy=\"168\" r=\"5\" fill=\"#1d3a6e\"/>";
  // 1: crimson quilt with a rosette.
  list.push_back(
      {"#9e1b2f", "#b8283d", "#f2d7a0",
       "<path d=\"M0 0 L24 24 M24 0 L0 24\" stroke=\"#f2d7a0\" stroke-opacity=\"0.35\" "
       "stroke-width=\"1\"/>"
       "<path d=\"M12 6 L18 12 L12 18 L6 12 Z\" fill=\"#f2d7a0\" fill-opacity=\"0.35\"/>",
       ""});
  {
    std::string e =
        "<circle cx=\"120\" cy=\"168\" r=\"44\" fill=\"#9e1b2f\" stroke=\"#f2d7a0\" "
        "stroke-width=\"3\"/>";
    // The petals are 45 degrees apart and reach 42 units from the centre, just inside the ring of
    // 44. Their inner ends nearly meet, and the disc added after the loop covers them.
    for (int i = 0; i < 8; ++i)
      e += fmt::format(
          "<ellipse cx=\"120\" cy=\"146\" rx=\"9\" ry=\"20\" fill=\"#f2d7a0\" fill-opacity=\"0.9\" "
          "transform=\"rotate({} 120 168)\"/>",
          i * 45);
    e += "<circle cx=\"120\" cy=\"168\" r=\"10\" fill=\"#9e1b2f\" stroke=\"#f2d7a0\" "
         "stroke-width=\"2\"/>";
    list.back().emblem = e;
  }
  // 2: forest green scallops with a fan.
  list.push_back({"#1f5a45", "#2a7259", "#e8d49a",
                  "<path d=\"M0 24 A12 12 0 0 1 24 24 M-12 12 A12 12 0 0 1 12 12 M12 12 A12 12 0 0 "
                  "1 36 12 M0 24 A6 6 0 0 1 12 24 M12 24 A6 6 0 0 1 24 24\" fill=\"none\" "
                  "stroke=\"#e8d49a\" stroke-opacity=\"0.5\" stroke-width=\"1.2\"/>",
                  ""});
  {
    std::string e =
        "<circle cx=\"120\" cy=\"168\" r=\"46\" fill=\"#1f5a45\" stroke=\"#e8d49a\" "
        "stroke-width=\"3\"/>";
    // A fan of nine ribs over a half disc, the deco motif of the tile.
    e += "<path d=\"M82 184 A38 38 0 0 1 158 184 Z\" fill=\"#2a7259\" stroke=\"#e8d49a\" "
         "stroke-width=\"2\"/>";
    for (int i = 0; i <= 8; ++i) {
      // The angles go from 180 to 360 degrees, which is the upper half because y grows downwards.
      // Rib 4 at 270 degrees points straight up to (120, 146), on the rim of the half disc with
      // the same centre and radius.
      const double a = (180 + i * 22.5) * 3.14159265 / 180;
      e += fmt::format(
          "<path d=\"M120 184 L{:.1f} {:.1f}\" stroke=\"#e8d49a\" stroke-width=\"1.8\"/>",
          120 + 38 * std::cos(a), 184 + 38 * std::sin(a));
    }
    e += "<path d=\"M100 184 A20 20 0 0 1 140 184\" fill=\"#1f5a45\" stroke=\"#e8d49a\" "
         "stroke-width=\"2\"/>"
         "<circle cx=\"120\" cy=\"184\" r=\"6\" fill=\"#e8d49a\"/>"
         "<path d=\"M90 194 H150\" stroke=\"#e8d49a\" stroke-width=\"2\"/>";
    list.back().emblem = e;
  }
  // 3: plum night sky with a crescent and stars.
  list.push_back(
      {"#3c2458", "#563479", "#f0d890",
       "<circle cx=\"5\" cy=\"6\" r=\"1.1\" fill=\"#f0d890\" fill-opacity=\"0.8\"/><circle "
       "cx=\"17\" cy=\"15\" r=\"0.8\" fill=\"#ffffff\" fill-opacity=\"0.7\"/>"
       "<circle cx=\"10\" cy=\"20\" r=\"0.6\" fill=\"#f0d890\" fill-opacity=\"0.6\"/>",
       ""});
  // The crescent opens to the right, and the two stars stand in the opening.
  list.back().emblem =
      "<circle cx=\"120\" cy=\"168\" r=\"46\" fill=\"#2c1842\" stroke=\"#f0d890\" "
      "stroke-width=\"3\"/>"
      "<path d=\"M128 134 A36 36 0 1 0 128 202 A28 28 0 1 1 128 134 Z\" fill=\"#f0d890\"/>" +
      Star(138, 156, 8, 3, 5, "#f0d890") + Star(146, 180, 5, 2, 5, "#ffffff");
  // 4: teal waves with a shell.
  list.push_back({"#17606b", "#1f7c88", "#f4e4c1",
                  "<path d=\"M0 8 Q6 2 12 8 T24 8 M0 20 Q6 14 12 20 T24 20\" fill=\"none\" "
                  "stroke=\"#f4e4c1\" stroke-opacity=\"0.45\" stroke-width=\"1.3\"/>",
                  ""});
  {
    std::string e =
        "<circle cx=\"120\" cy=\"168\" r=\"44\" fill=\"#17606b\" stroke=\"#f4e4c1\" "
        "stroke-width=\"3\"/>";
    e += "<path d=\"M120 200 L88 156 A34 34 0 0 1 152 156 Z\" fill=\"#f4e4c1\"/>";
    // Five ribs in the ring's own colour look like grooves in the shell. They start at its foot
    // and end just inside the rim: the middle one at about (120, 138), while the rim's top is near
    // 133.5.
    for (int i = 1; i < 6; ++i)
      e +=
          fmt::format("<path d=\"M120 200 L{:.1f} {:.1f}\" stroke=\"#17606b\" stroke-width=\"2\"/>",
                      120 + 40 * std::cos((200 + i * 23.3) * 3.14159265 / 180),
                      178 + 40 * std::sin((200 + i * 23.3) * 3.14159265 / 180));
    list.back().emblem = e;
  }
  return list;
}

}  // namespace

// Sets the backs side by side in a single row. Cells need no shadow padding here, just the gap
// that separates neighbouring sprites.
void WriteBacks(const std::filesystem::path& outDir) {
  const auto designs = Designs();
  const int cellW = kCardW + kSheetGap;
  SvgDoc doc;
  doc.width = static_cast<double>(designs.size()) * cellW;
  doc.height = kCardH;
  std::vector<SpriteRect> sprites;
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const auto& d = designs[i];
    const int x = static_cast<int>(i) * cellW;
    // Pattern and gradient carry the design's number in their ids, because the designs share one
    // document.
    doc.defs += fmt::format(
        "<pattern id=\"p{0}\" width=\"24\" height=\"24\" patternUnits=\"userSpaceOnUse\" "
        "patternTransform=\"translate({1} 0)\">{2}</pattern>\n"
        "<radialGradient id=\"g{0}\" cx=\"0.5\" cy=\"0.5\" r=\"0.7\"><stop offset=\"0\" "
        "stop-color=\"{3}\"/>"
        "<stop offset=\"1\" stop-color=\"{4}\"/></radialGradient>\n",
        i, x + 12, d.pattern, d.light, d.base);
    // Order matters: paper, gradient, the see-through pattern over it, the two frames, and last
    // the emblem, whose filled disc hides the pattern behind it. The coloured area starts 11 units
    // in and is 218 wide, which leaves an equal paper border of 11 on the other side.
    doc.body += fmt::format(
        "<g transform=\"translate({0} 0)\">\n"
        "<rect x=\"0.75\" y=\"0.75\" width=\"{1}\" height=\"{2}\" rx=\"16\" fill=\"#fffdf8\" "
        "stroke=\"#b9b2a4\" stroke-width=\"1.5\"/>\n"
        "<rect x=\"11\" y=\"11\" width=\"218\" height=\"314\" rx=\"9\" fill=\"url(#g{3})\"/>\n"
        "<rect x=\"11\" y=\"11\" width=\"218\" height=\"314\" rx=\"9\" fill=\"url(#p{3})\"/>\n"
        "<rect x=\"19\" y=\"19\" width=\"202\" height=\"298\" rx=\"6\" fill=\"none\" "
        "stroke=\"{4}\" stroke-width=\"2\"/>\n"
        "<rect x=\"24\" y=\"24\" width=\"192\" height=\"288\" rx=\"4\" fill=\"none\" "
        "stroke=\"{4}\" stroke-opacity=\"0.5\" stroke-width=\"1\"/>\n"
        "{5}\n</g>\n",
        x, kCardW - 1.5, kCardH - 1.5, i, d.line, d.emblem);
    sprites.push_back({fmt::format("cardback{}", i), x, 0, kCardW, kCardH, {}});
  }
  WriteIfChanged(outDir / "cardback.svg", doc.Text());
  WriteIfChanged(outDir / "cardback.png.json", SpriteListJson(sprites));
}

}  // namespace Art
