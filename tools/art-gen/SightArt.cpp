/*
 * Composes whole pictures of sights as SVG text from a theme number and an image name. Scene works
 * from back to front, since later SVG elements paint over earlier ones: sky, ridges, water or
 * land, one landmark, tufts in front. The theme picks a Palette; the name seeds the Rng and also
 * selects the landmark, the first entry of Landmarks whose word occurs in it. One Rng is handed
 * through the helpers, so adding or removing a draw shifts the random choices after it. Scene can
 * report the height of the landmark's centre of interest, which RoundSvg needs to cut a round
 * picture.
 */
#include "SightArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "Svg.h"

namespace Art {
namespace {

// Some markup below writes 1080, 1920 and the middle 540 as plain numbers, so a change of the
// picture size has to be carried through there as well.
constexpr double W = kSightW, H = kSightH;

// A small deterministic generator, seeded from the image name, so a sight always looks the same.
struct Rng {
  // Must not be zero: the shifts and exclusive ors in Next would then give zero for good, which is
  // why the constructor replaces a zero hash by 1.
  std::uint32_t state;
  explicit Rng(const std::string& seed) : state(2166136261u) {
    // FNV-1a hash of the name's bytes, with 32-bit wraparound. Reading them as unsigned char keeps
    // bytes above 127 from being sign-extended where plain char is signed, which would give
    // another seed.
    for (unsigned char c : seed) state = (state ^ c) * 16777619u;
    if (!state) state = 1;
  }
  // One xorshift step, then the low 24 bits as a fraction: 0x800000 gives 0.5, and the highest,
  // 0xffffff, stays just below 1. Range therefore includes its lower end but not its upper one,
  // and Range(0, 4) cut to an integer is 0 to 3.
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xffffff) / 16777216.0;
  }
  double Range(double a, double b) { return a + (b - a) * Next(); }
};

// Colours of one theme. The far, mid and near tones go to the ridges from back to front, ground to
// the strip at the bottom. Scene and many landmarks test night to switch colours. The lists in
// ThemePalette fill the strings by position, so a new field in between would shift them.
struct Palette {
  std::string skyTop, skyBottom, far, mid, near, ground, accent, water, light;
  bool night = false;
};

// Themes repeat after eight: 9 looks like 1. The remainder 7 falls to the default branch, the one
// night palette, as would a negative number that is not a multiple of eight.
Palette ThemePalette(int theme) {
  switch (theme % 8) {
    case 0:
      return {"#27466f", "#f4a66a", "#6d7fa6", "#48607f", "#2c3e57",
              "#3b3a45", "#ffcf6e", "#2f5d80", "#fff1d6"};
    case 1:
      return {"#f7c66b", "#fde7c2", "#e9b47a", "#dc9553", "#c47335",
              "#b4622b", "#3aa6a0", "#5fb7c9", "#fff6e0"};
    case 2:
      return {"#86cfb2", "#e3f3d1", "#7fb38e", "#4f8a63", "#2e6247",
              "#214a36", "#ffd36e", "#5fb4c6", "#fffbe6"};
    case 3:
      return {"#6aa9e6", "#e6f2ff", "#9fb3cc", "#6f88a8", "#4d6684",
              "#5b7a4f", "#e4574c", "#5aa0c8", "#ffffff"};
    case 4:
      return {"#3fb6ee", "#c6efff", "#6fcfcf", "#2fa39a", "#1d7f73",
              "#f3d79b", "#ff7e67", "#1895c8", "#ffffff"};
    case 5:
      return {"#f08a75", "#ffe1c4", "#c98b7a", "#a86856", "#7d4a3f",
              "#5e3a36", "#ffd166", "#3d7ea6", "#fff4e6"};
    case 6:
      return {"#5ea8f2", "#e3f6ff", "#c9a38a", "#b97b55", "#93583a",
              "#7fb069", "#f25c54", "#6cc3e0", "#ffffff"};
    default: {
      Palette p{"#0b1033", "#3b2f73", "#2a2766", "#1e1b52", "#15133c",
                "#0f0d2c", "#ffd98a", "#2a3f8a", "#fff6d8"};
      p.night = true;
      return p;
    }
  }
}

// One decimal place keeps the markup short: 12.34 becomes 12.3. The fmt library ignores the locale
// here, so the decimal mark is a point, as SVG requires.
std::string F(double v) { return fmt::format("{:.1f}", v); }

// A wavy ridge from left to right whose lowest edge fills to the bottom of the picture.
std::string Ridge(Rng& rng, double base, double amp, double waves, const std::string& fill,
                  double sharp = 0) {
  // The outline starts in the bottom left corner, climbs to the base line, follows the wave and
  // ends in the bottom right corner, so the fill covers what lies below the ridge.
  std::string d = "M0 " + F(H) + " L0 " + F(base);
  const int steps = 48;
  // Two random phases shift the two waves; these are the only draws, so a call takes two numbers
  // from the generator whatever its other arguments.
  const double p1 = rng.Range(0, 6.28), p2 = rng.Range(0, 6.28);
  for (int i = 0; i <= steps; ++i) {
    const double x = W * i / steps, t = static_cast<double>(i) / steps;
    // The weights 0.6 and 0.4 add up to 1, so the line stays within amp of base: base 1000 and amp
    // 50 keep it between 950 and 1050. The factor 2.3 makes the second wave run out of step with
    // the first, so the crest does not look regular.
    double y = base - amp * (0.6 * std::sin(t * waves * 6.28 + p1) +
                             0.4 * std::sin(t * waves * 2.3 * 6.28 + p2));
    // Smaller y is higher, so this lifts the line by up to sharp times amp, 144 for 1.2 and 120.
    // The absolute sine has a kink at each zero, which gives the ridge its notches.
    if (sharp > 0) y -= sharp * amp * std::abs(std::sin(t * waves * 3.14 + p1));
    d += " L" + F(x) + " " + F(y);
  }
  return "<path d=\"" + d + " L" + F(W) + " " + F(H) + " Z\" fill=\"" + fill + "\"/>\n";
}

// A wide low ellipse about (x, y) with two smaller ones above it. At scale 1 it reaches 110 to the
// left and right, 78 up and 34 down. The opacity applies to the ellipses one by one, so their
// overlaps look denser. It draws no random numbers; callers pass them in.
std::string Cloud(double x, double y, double s, const std::string& fill, double opacity) {
  return fmt::format(
      "<g fill=\"{}\" fill-opacity=\"{}\"><ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\"/>"
      "<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\"/><ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" "
      "ry=\"{}\"/></g>\n",
      fill, opacity, F(x), F(y), F(110 * s), F(34 * s), F(x - 50 * s), F(y - 22 * s), F(58 * s),
      F(40 * s), F(x + 36 * s), F(y - 30 * s), F(64 * s), F(48 * s));
}

// Ten corners in steps of 36 degrees, starting straight up at -90; even ones lie at r and odd ones
// at inner, which gives five points.
std::string Star(double cx, double cy, double r, double inner, const std::string& fill) {
  std::string d;
  for (int i = 0; i < 10; ++i) {
    const double a = (-90 + i * 36) * std::numbers::pi / 180, rr = i % 2 ? inner : r;
    d += fmt::format("{}{:.1f} {:.1f} ", i ? "L" : "M", cx + rr * std::cos(a),
                     cy + rr * std::sin(a));
  }
  return "<path d=\"" + d + "Z\" fill=\"" + fill + "\"/>";
}

// --- Landmarks: drawn standing on the ground line gy, centred on x cx. ------------------

using Draw = std::function<std::string(Rng&, const Palette&, double cx, double gy)>;

std::string Lighthouse(Rng&, const Palette& p, double cx, double gy) {
  std::string s = fmt::format("<path d=\"M{0} {1} L{2} {3} H{4} L{5} {1} Z\" fill=\"#f4f1ea\"/>",
                              F(cx - 90), F(gy), F(cx - 55), F(gy - 560), F(cx + 55), F(cx + 90));
  // The wall leans in by 35 over a height of 560, about 10.6 over the 170 between bands, hence the
  // 11 units a band moves inward. The accent of the first palette is swapped for red here; other
  // accents are used as they are.
  for (int i = 0; i < 3; ++i)
    s += fmt::format("<path d=\"M{} {} L{} {} H{} L{} {} Z\" fill=\"{}\"/>", F(cx - 84 + i * 11),
                     F(gy - 60 - i * 170), F(cx - 80 + i * 11), F(gy - 130 - i * 170),
                     F(cx + 80 - i * 11), F(cx + 84 - i * 11), F(gy - 60 - i * 170),
                     p.accent == "#ffcf6e" ? "#d9453b" : p.accent);
  s += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"130\" height=\"24\" fill=\"#2c3e57\"/><rect x=\"{}\" "
      "y=\"{}\" width=\"90\" height=\"90\" fill=\"#ffe9a8\" stroke=\"#2c3e57\" stroke-width=\"8\"/>"
      "<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"#2c3e57\"/>",
      F(cx - 65), F(gy - 584), F(cx - 45), F(gy - 676), F(cx - 60), F(gy - 676), F(cx), F(gy - 740),
      F(cx + 60), F(gy - 676));
  s += fmt::format(
      "<path d=\"M{0} {1} L{2} {3} L{2} {4} Z M{0} {1} L{5} {3} L{5} {4} Z\" fill=\"#fff3b8\" "
      "fill-opacity=\"0.35\"/>",
      F(cx), F(gy - 630), F(cx - 540), F(gy - 760), F(gy - 540), F(cx + 540));
  return s;
}

std::string Bridge(Rng& rng, const Palette& p, double cx, double gy) {
  const double span = 760, top = gy - 200;
  std::string colour = p.night ? "#3a3f73" : Mix(p.near, "#8a6a4a", 0.35);
  std::string s = fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"40\" fill=\"{}\"/>",
                              F(cx - span / 2 - 160), F(top), F(span + 320), colour);
  // A single draw chooses the number of arches; the span is shared out evenly, 380 each for two or
  // 253.3 for three.
  const int arches = rng.Next() > 0.5 ? 3 : 2;
  const double aw = span / arches;
  for (int i = 0; i < arches; ++i) {
    const double x0 = cx - span / 2 + i * aw;
    // Goes along the deck, down the right side and back through an arc that bends upwards, so the
    // opening is not filled and the scene shows through. It begins 38 below the deck's top, 2
    // inside its thickness of 40, so no seam appears.
    s += fmt::format("<path d=\"M{0} {1} H{2} V{3} A{4} {5} 0 0 0 {6} {3} Z\" fill=\"{7}\"/>",
                     F(x0), F(top + 38), F(x0 + aw), F(gy + 40), F(aw / 2 - 20), F(150), F(x0 + 20),
                     colour);
    s += fmt::format(
        "<path d=\"M{0} {1} A{2} {3} 0 0 1 {4} {1}\" fill=\"none\" stroke=\"{5}\" "
        "stroke-width=\"6\"/>",
        F(x0 + 20), F(gy + 40), F(aw / 2 - 20), F(150), F(x0 + aw - 20), p.light);
  }
  // Thirteen posts from end to end, 1060 / 12 = 88.3 apart. The last one ends at cx + 540, where
  // the handrail ends too.
  for (int i = 0; i <= 12; ++i)
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"10\" height=\"50\" fill=\"{}\"/>",
                     F(cx - span / 2 - 150 + i * (span + 300) / 12), F(top - 50), colour);
  s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"10\" fill=\"{}\"/>",
                   F(cx - span / 2 - 150), F(top - 56), F(span + 310), colour);
  return s;
}

std::string Gate(Rng&, const Palette& p, double cx, double gy) {
  const std::string stone = p.night ? "#4a4580" : p.mid;
  // The opening is part of the outline, 300 wide with its crown 530 above gy, so what lies behind
  // the gate stays visible through it.
  std::string s = fmt::format(
      "<path d=\"M{0} {1} V{2} H{3} V{1} H{4} V{5} A150 170 0 0 0 {6} {5} V{1} Z\" fill=\"{7}\"/>",
      F(cx - 260), F(gy), F(gy - 620), F(cx + 260), F(cx + 150), F(gy - 360), F(cx - 150), stone);
  s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"600\" height=\"50\" fill=\"{}\"/>", F(cx - 300),
                   F(gy - 660), p.near);
  s += fmt::format(
      "<path d=\"M{} {} A150 170 0 0 1 {} {}\" fill=\"none\" stroke=\"{}\" stroke-width=\"12\"/>",
      F(cx - 150), F(gy - 360), F(cx + 150), F(gy - 360), p.accent);
  for (int i = 0; i < 7; ++i)
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"40\" height=\"40\" fill=\"{}\"/>",
                     F(cx - 290 + i * 90), F(gy - 710), p.near);
  return s;
}

std::string ClockTower(Rng&, const Palette& p, double cx, double gy) {
  const std::string wall = p.night ? "#3d3a78" : p.mid;
  std::string s = fmt::format("<rect x=\"{}\" y=\"{}\" width=\"220\" height=\"720\" fill=\"{}\"/>",
                              F(cx - 110), F(gy - 720), wall);
  s += fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(cx - 140), F(gy - 720),
                   F(cx), F(gy - 960), F(cx + 140), F(gy - 720), p.near);
  // The long hand points straight up for 64 units, the short one 44 right and 20 down, about 114
  // degrees from the top: close to four o'clock.
  s += fmt::format(
      "<circle cx=\"{0}\" cy=\"{1}\" r=\"84\" fill=\"#fff8e6\" stroke=\"{2}\" stroke-width=\"14\"/>"
      "<path d=\"M{0} {1} V{3} M{0} {1} L{4} {5}\" stroke=\"{2}\" stroke-width=\"10\" "
      "stroke-linecap=\"round\"/>",
      F(cx), F(gy - 580), p.near, F(gy - 644), F(cx + 44), F(gy - 560));
  for (int i = 0; i < 3; ++i)
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"40\" height=\"90\" rx=\"20\" fill=\"{}\"/>",
                     F(cx - 20), F(gy - 420 + i * 130), p.light);
  return s;
}

std::string Dome(Rng&, const Palette& p, double cx, double gy) {
  std::string s = fmt::format("<rect x=\"{}\" y=\"{}\" width=\"440\" height=\"240\" fill=\"{}\"/>",
                              F(cx - 220), F(gy - 240), p.night ? "#3d3a78" : p.mid);
  // Half a circle of radius 220 on a wall 240 high, so the top is at gy - 460. The slit starts 2
  // below that, and the thick stroke is written after it to lie in front.
  s += fmt::format("<path d=\"M{0} {1} A220 220 0 0 1 {2} {1} Z\" fill=\"{3}\"/>", F(cx - 220),
                   F(gy - 240), F(cx + 220), p.night ? "#8f9bd6" : "#dfe8ef");
  s += fmt::format("<path d=\"M{} {} L{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(cx - 30),
                   F(gy - 458), F(cx + 30), F(gy - 458), F(cx + 60), F(gy - 240), F(cx - 60),
                   F(gy - 240), p.near);
  s += fmt::format(
      "<path d=\"M{} {} L{} {}\" stroke=\"{}\" stroke-width=\"40\" stroke-linecap=\"round\"/>",
      F(cx + 10), F(gy - 430), F(cx + 170), F(gy - 560), p.near);
  for (int i = 0; i < 4; ++i)
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"50\" height=\"90\" rx=\"25\" fill=\"{}\"/>",
                     F(cx - 180 + i * 110), F(gy - 180), p.accent);
  return s;
}

std::string Windmills(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  const double xs[3] = {cx - 300, cx + 40, cx + 330}, sc[3] = {0.6, 1.0, 0.75};
  for (int i = 0; i < 3; ++i) {
    // Smaller mills stand higher in the picture and so look further away: scale 0.6 lifts the foot
    // by 0.4 * 120 = 48.
    const double k = sc[i], x = xs[i], base = gy - (1 - k) * 120;
    s += fmt::format("<path d=\"M{} {} L{} {} H{} L{} {} Z\" fill=\"#f2ede4\"/>", F(x - 80 * k),
                     F(base), F(x - 50 * k), F(base - 420 * k), F(x + 50 * k), F(x + 80 * k),
                     F(base));
    s += fmt::format("<path d=\"M{} {} A{} {} 0 0 1 {} {} Z\" fill=\"{}\"/>", F(x - 58 * k),
                     F(base - 416 * k), F(58 * k), F(50 * k), F(x + 58 * k), F(base - 416 * k),
                     p.accent);
    // A quarter turn is enough range, because four sails at right angles look the same after 90
    // degrees.
    const double turn = rng.Range(0, 90);
    s += fmt::format("<g transform=\"translate({} {}) rotate({})\">", F(x), F(base - 420 * k),
                     F(turn));
    // The group has moved the origin to the hub, so the blades are given as if standing upright
    // above (0, 0) and are turned about it.
    for (int b = 0; b < 4; ++b)
      s += fmt::format(
          "<g transform=\"rotate({})\"><rect x=\"-8\" y=\"{}\" width=\"16\" height=\"{}\" "
          "fill=\"#5a4636\"/><rect x=\"8\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#fffaf0\" "
          "stroke=\"#5a4636\" stroke-width=\"4\"/></g>",
          b * 90, F(-300 * k), F(300 * k), F(-290 * k), F(56 * k), F(220 * k));
    s += fmt::format("<circle r=\"{}\" fill=\"#5a4636\"/></g>", F(16 * k));
  }
  return s;
}

std::string Temple(Rng&, const Palette& p, double cx, double gy) {
  const std::string stone = p.night ? "#8f9bd6" : "#f1e6d2",
                    shade = p.night ? "#5c65a8" : "#cdb994";
  // The parts are stacked edge to edge: steps up to 100, columns from 100 to 400, the beam to 450
  // and the gable to 600 above gy. A change of one height has to be passed on to the ones above.
  std::string s = fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"640\" height=\"60\" fill=\"{}\"/><rect x=\"{}\" y=\"{}\" "
      "width=\"600\" height=\"40\" fill=\"{}\"/>",
      F(cx - 320), F(gy - 60), shade, F(cx - 300), F(gy - 100), stone);
  for (int i = 0; i < 6; ++i)
    s += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"56\" height=\"300\" fill=\"{}\"/><rect x=\"{}\" y=\"{}\" "
        "width=\"12\" height=\"300\" fill=\"{}\"/>",
        F(cx - 270 + i * 100), F(gy - 400), stone, F(cx - 254 + i * 100), F(gy - 400), shade);
  s += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"640\" height=\"50\" fill=\"{}\"/><path d=\"M{} {} L{} {} "
      "L{} {} Z\" fill=\"{}\"/>",
      F(cx - 320), F(gy - 450), stone, F(cx - 330), F(gy - 450), F(cx), F(gy - 600), F(cx + 330),
      F(gy - 450), shade);
  s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"36\" fill=\"{}\"/>", F(cx), F(gy - 505),
                   p.accent);
  return s;
}

std::string Stalls(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  const char* stripes[] = {"#e4574c", "#3aa6a0", "#f2b430", "#7a4ad8"};
  for (int i = 0; i < 4; ++i) {
    const double x = cx - 420 + i * 220, w = 200, top = gy - 260 - rng.Range(0, 40);
    const char* c = stripes[(i + static_cast<int>(rng.Range(0, 4))) % 4];
    s += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"10\" height=\"{}\" fill=\"#5a4636\"/><rect x=\"{}\" "
        "y=\"{}\" width=\"10\" height=\"{}\" fill=\"#5a4636\"/>",
        F(x + 6), F(top), F(gy - top), F(x + w - 16), F(top), F(gy - top));
    s += fmt::format("<path d=\"M{} {} L{} {} H{} L{} {} Z\" fill=\"{}\"/>", F(x - 10), F(top + 60),
                     F(x + 30), F(top), F(x + w - 30), F(x + w + 10), F(top + 60), c);
    // Half circles of 40 in steps of 44, hanging down since the arc runs left to right with sweep
    // 0. Five of them take up 216 of the 220 units of awning.
    for (int k = 0; k < 5; ++k)
      s += fmt::format("<path d=\"M{0} {1} a20 20 0 0 0 40 0 Z\" fill=\"{2}\"/>",
                       F(x - 10 + k * 44), F(top + 60), k % 2 ? "#fff6e0" : c);
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"70\" fill=\"{}\"/>", F(x),
                     F(gy - 90), F(w), p.near);
    for (int k = 0; k < 4; ++k)
      s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"16\" fill=\"{}\"/>", F(x + 30 + k * 46),
                       F(gy - 104), stripes[(k + i) % 4]);
  }
  return s;
}

// Draws a house of scale k whose foot is at gy; with stilts the body is raised by 160 * k and
// posts take up the gap. It takes exactly one random number, for the wall, with or without stilts.
std::string House(Rng& rng, const Palette& p, double cx, double gy, double k, bool stilts) {
  const double w = 300 * k, h = 220 * k, lift = stilts ? 160 * k : 0;
  const char* walls[] = {"#f2d0a4", "#e9b38a", "#f5e6c8", "#d9a07a"};
  std::string s;
  // The posts reach 40 below gy. At scale 1 their left edges are at -140, -50, 40 and 130 from cx.
  if (stilts)
    for (int i = 0; i < 4; ++i)
      s +=
          fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#5a4636\"/>",
                      F(cx - w / 2 + 10 + i * (w - 30) / 3), F(gy - lift), F(14 * k), F(lift + 40));
  s +=
      fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>", F(cx - w / 2),
                  F(gy - lift - h), F(w), F(h), walls[static_cast<int>(rng.Range(0, 4)) % 4]);
  s += fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(cx - w / 2 - 30 * k),
                   F(gy - lift - h), F(cx), F(gy - lift - h - 170 * k), F(cx + w / 2 + 30 * k),
                   F(gy - lift - h), p.night ? "#5c3b6e" : "#b4462f");
  s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#6b4a32\"/>",
                   F(cx - 34 * k), F(gy - lift - 120 * k), F(68 * k), F(120 * k));
  s += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/><rect x=\"{}\" y=\"{}\" "
      "width=\"{}\" height=\"{}\" fill=\"{}\"/>",
      F(cx - w / 2 + 30 * k), F(gy - lift - h + 50 * k), F(60 * k), F(60 * k),
      p.night ? "#ffd98a" : "#8fd0ff", F(cx + w / 2 - 90 * k), F(gy - lift - h + 50 * k), F(60 * k),
      F(60 * k), p.night ? "#ffd98a" : "#8fd0ff");
  // The chimney's foot is 60 * k above the eaves. At its two sides the roof is about 99 * k and 65
  // * k high, so the foot lies on the roof and no gap shows below it.
  s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#6b4a32\"/>",
                   F(cx + w / 4), F(gy - lift - h - 150 * k), F(36 * k), F(90 * k));
  return s;
}

// The side houses are smaller and stand 20 and 30 lower; the full-size one comes last in the
// markup and covers their eaves where they meet.
std::string Houses(Rng& rng, const Palette& p, double cx, double gy, bool stilts) {
  return House(rng, p, cx - 300, gy + 20, 0.7, stilts) +
         House(rng, p, cx + 290, gy + 30, 0.65, stilts) + House(rng, p, cx, gy, 1.0, stilts);
}

// A trunk 620 high with a crown around gy - 700. The three tree houses are added after the leaves,
// otherwise the crown would hide them, and each takes one more random number.
std::string BigTree(Rng& rng, const Palette& p, double cx, double gy, bool houses) {
  std::string s = fmt::format(
      "<path d=\"M{} {} C{} {} {} {} {} {} H{} C{} {} {} {} {} {} Z\" fill=\"#6b4a32\"/>",
      F(cx - 110), F(gy), F(cx - 60), F(gy - 200), F(cx - 70), F(gy - 400), F(cx - 50), F(gy - 620),
      F(cx + 50), F(cx + 70), F(gy - 400), F(cx + 60), F(gy - 200), F(cx + 110), F(gy));
  const std::string leaf = p.night ? "#24405e" : "#3e8a55",
                    leafLight = p.night ? "#2f557a" : "#5aa867";
  // Nine steps of 0.7 make 6.3, just about a full turn, so the leaf circles are spread evenly
  // around an ellipse of 220 by 150.
  for (int i = 0; i < 9; ++i) {
    const double a = i * 0.7, r = rng.Range(140, 200);
    s +=
        fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>", F(cx + std::cos(a) * 220),
                    F(gy - 700 + std::sin(a) * 150), F(r), i % 2 ? leaf : leafLight);
  }
  if (houses) {
    s += House(rng, p, cx - 200, gy - 600, 0.45, false) +
         House(rng, p, cx + 210, gy - 470, 0.42, false) +
         House(rng, p, cx + 20, gy - 860, 0.4, false);
    s += fmt::format("<path d=\"M{} {} L{} {}\" stroke=\"#6b4a32\" stroke-width=\"8\"/>",
                     F(cx - 130), F(gy - 620), F(cx + 130), F(gy - 500));
  }
  return s;
}

std::string Balloons(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  const char* colours[] = {"#e4574c", "#f2b430", "#3aa6a0", "#7a4ad8", "#ff8fab"};
  for (int i = 0; i < 5; ++i) {
    // The ground line serves only as a reference: the balloons float 350 to 1100 above it. The
    // shapes below are multiples of r, from the top at y - r down to the basket, which ends at y +
    // 1.75 * r.
    const double x = cx + rng.Range(-420, 420), y = gy - rng.Range(350, 1100),
                 r = rng.Range(50, 110);
    const char* c = colours[i % 5];
    s += fmt::format(
        "<path d=\"M{0} {1} C{2} {1} {3} {4} {0} {5} C{6} {4} {7} {1} {0} {1} Z\" fill=\"{8}\"/>",
        F(x), F(y - r), F(x + r * 1.2), F(x + r), F(y + r * 0.4), F(y + r * 1.2), F(x - r),
        F(x - r * 1.2), c);
    s += fmt::format(
        "<path d=\"M{0} {1} C{2} {1} {2} {3} {0} {4}\" fill=\"#fff\" fill-opacity=\"0.35\"/>", F(x),
        F(y - r), F(x + r * 0.35), F(y), F(y + r * 1.2));
    s += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"4\" fill=\"#6b4a32\"/>",
        F(x - r * 0.2), F(y + r * 1.45), F(r * 0.4), F(r * 0.3));
    s += fmt::format(
        "<path d=\"M{} {} L{} {} M{} {} L{} {}\" stroke=\"#6b4a32\" stroke-width=\"3\"/>",
        F(x - r * 0.3), F(y + r * 1.15), F(x - r * 0.2), F(y + r * 1.45), F(x + r * 0.3),
        F(y + r * 1.15), F(x + r * 0.2), F(y + r * 1.45));
  }
  (void)p;
  return s;
}

// The frozen flag changes only the colour of the water and the width of its streaks; arch adds a
// span in front of the fall. The random draws are the same in either case, two per streak.
std::string Waterfall(Rng& rng, const Palette& p, double cx, double gy, bool frozen, bool arch) {
  std::string s =
      fmt::format("<path d=\"M{} {} L{} {} H{} L{} {} Z\" fill=\"{}\"/>", F(cx - 420), F(gy + 60),
                  F(cx - 300), F(gy - 760), F(cx + 300), F(cx + 420), F(gy + 60), p.near);
  const std::string water = frozen ? "#dff3ff" : "#bfe9ff";
  s += fmt::format("<path d=\"M{} {} H{} L{} {} H{} Z\" fill=\"{}\"/>", F(cx - 110), F(gy - 760),
                   F(cx + 110), F(cx + 150), F(gy + 40), F(cx - 150), water);
  // The streaks' lower ends are moved by (i - 4) * 6, from -24 to 18, so they fan out with the
  // fall, which widens from 220 at the top to 300 at the foot.
  for (int i = 0; i < 8; ++i) {
    const double x = cx - 90 + i * 26;
    s += fmt::format(
        "<path d=\"M{} {} L{} {}\" stroke=\"#ffffff\" stroke-opacity=\"0.7\" stroke-width=\"{}\" "
        "stroke-linecap=\"round\"/>",
        F(x), F(gy - 740 + rng.Range(0, 80)), F(x + (i - 4) * 6), F(gy - rng.Range(0, 200)),
        frozen ? 10 : 6);
  }
  // The ends are 720 and 580 apart, wider than the given radii allow. SVG then enlarges both radii
  // in proportion, so 300 by 380 becomes 360 by 456; moving the ends therefore changes the height
  // as well.
  if (arch)
    s += fmt::format(
        "<path d=\"M{} {} A300 380 0 0 1 {} {} L{} {} A240 320 0 0 0 {} {} Z\" fill=\"{}\"/>",
        F(cx - 360), F(gy - 200), F(cx + 360), F(gy - 200), F(cx + 290), F(gy - 200), F(cx - 290),
        F(gy - 200), p.mid);
  // Spray over the foot of the fall, written last so that it hides the water's straight lower edge
  // at gy + 40.
  for (int i = 0; i < 5; ++i) s += Cloud(cx - 200 + i * 100, gy + 40, 0.7, "#ffffff", 0.8);
  return s;
}

std::string Mushrooms(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 7; ++i) {
    // The mushrooms stand on an ellipse around (cx, gy). Those below the ground line are nearer to
    // the viewer and get the factor 1.1, the others 0.8, so k runs from 0.48 to just under 1.1.
    const double a = i * 6.283 / 7, x = cx + std::cos(a) * 360, y = gy + std::sin(a) * 90,
                 k = rng.Range(0.6, 1.0) * (y > gy ? 1.1 : 0.8);
    s += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"#f5ead6\"/>",
        F(x - 26 * k), F(y - 170 * k), F(52 * k), F(170 * k), F(20 * k));
    s += fmt::format("<path d=\"M{} {} C{} {} {} {} {} {} Z\" fill=\"{}\"/>", F(x - 110 * k),
                     F(y - 150 * k), F(x - 100 * k), F(y - 300 * k), F(x + 100 * k), F(y - 300 * k),
                     F(x + 110 * k), F(y - 150 * k), "#d9453b");
    for (int d = 0; d < 3; ++d)
      s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#fff6e0\"/>",
                       F(x + (d - 1) * 44 * k), F(y - (210 + (d % 2) * 30) * k), F(13 * k));
  }
  (void)p;
  return s;
}

// Two modes: with sky, 22 lanterns float at random places and sizes; without it, nine hang in a
// row in fixed places under a drawn string and nothing is taken from rng.
std::string Lanterns(Rng& rng, const Palette& p, double cx, double gy, bool sky) {
  std::string s;
  if (!sky)
    s += fmt::format(
        "<path d=\"M{} {} Q{} {} {} {}\" fill=\"none\" stroke=\"#3b2a20\" stroke-width=\"5\"/>",
        F(cx - 540), F(gy - 560), F(cx), F(gy - 400), F(cx + 540), F(gy - 560));
  for (int i = 0; i < (sky ? 22 : 9); ++i) {
    // The row has steps of 120 from cx - 480 to cx + 480. The square in the next statement makes
    // it a parabola: the outer lanterns have their top at gy - 496, the middle one at gy - 370.
    const double x = sky ? cx + rng.Range(-520, 520) : cx - 480 + i * 120;
    const double y =
        sky ? gy - rng.Range(200, 1300) : gy - 560 + 160 * (1 - std::pow((x - cx) / 540, 2)) + 30;
    const double k = sky ? rng.Range(0.4, 1.0) : 1.0;
    s +=
        fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#ffcf6e\" fill-opacity=\"0.25\"/>",
                    F(x), F(y + 30 * k), F(70 * k));
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"{}\"/>",
                     F(x - 28 * k), F(y), F(56 * k), F(70 * k), F(22 * k),
                     i % 3 ? "#f28f3b" : "#e4574c");
    s += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#ffe9a8\" "
        "fill-opacity=\"0.7\"/>",
        F(x - 12 * k), F(y + 12 * k), F(24 * k), F(46 * k));
  }
  (void)p;
  return s;
}

std::string StoneCircle(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 9; ++i) {
    // The start angle of 3.3 lies just past the left end of the ellipse, so stones 0 to 4 form the
    // back half and 5 to 8 the front half. The front ones are written later and so overlap the
    // back ones; another start angle could reverse that.
    const double a = 3.3 + i * 6.283 / 9, x = cx + std::cos(a) * 400,
                 y = gy + std::sin(a) * 80 + 40;
    const double k = y > gy + 40 ? 1.15 : 0.8, h = rng.Range(220, 320) * k;
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"12\" fill=\"{}\"/>",
                     F(x - 40 * k), F(y - h), F(80 * k), F(h), p.night ? "#5c65a8" : "#8b8f98");
    s += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"8\" fill=\"#ffffff\" "
        "fill-opacity=\"0.15\"/>",
        F(x - 40 * k), F(y - h), F(24 * k), F(h));
  }
  return s;
}

std::string Palace(Rng&, const Palette& p, double cx, double gy) {
  const std::string wall = "#f7efe2";
  std::string s = fmt::format("<rect x=\"{}\" y=\"{}\" width=\"700\" height=\"300\" fill=\"{}\"/>",
                              F(cx - 350), F(gy - 300), wall);
  // Draws an onion dome whose base is centred on (x, y) and reaches r to either side. Its sides
  // swell out and then run to a tip 2.2 * r up: 330 for the large dome of 150.
  auto onion = [&](double x, double y, double r, const std::string& c) {
    return fmt::format(
        "<path d=\"M{0} {1} C{2} {3} {4} {5} {6} {7} C{8} {5} {9} {3} {10} {1} Z\" fill=\"{11}\"/>",
        F(x - r), F(y), F(x - r * 1.2), F(y - r * 1.2), F(x - r * 0.2), F(y - r * 1.5), F(x),
        F(y - r * 2.2), F(x + r * 0.2), F(x + r * 1.2), F(x + r), c);
  };
  s += onion(cx, gy - 300, 150, p.accent) + onion(cx - 280, gy - 300, 60, p.accent) +
       onion(cx + 280, gy - 300, 60, p.accent);
  s += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"60\" height=\"440\" fill=\"{}\"/><rect x=\"{}\" y=\"{}\" "
      "width=\"60\" height=\"440\" fill=\"{}\"/>",
      F(cx - 390), F(gy - 440), wall, F(cx + 330), F(gy - 440), wall);
  s += onion(cx - 360, gy - 440, 40, p.accent) + onion(cx + 360, gy - 440, 40, p.accent);
  s += fmt::format("<path d=\"M{0} {1} V{2} A70 80 0 0 1 {3} {2} V{1} Z\" fill=\"{4}\"/>",
                   F(cx - 70), F(gy), F(gy - 160), F(cx + 70), p.near);
  // The last two windows are moved right by 60 to clear the door, which spans cx - 70 to cx + 70:
  // the left edges are at -300, -120, 120 and 300. Without the shift the third would start at 60
  // and run into the door.
  for (int i = 0; i < 4; ++i)
    s += fmt::format("<path d=\"M{0} {1} V{2} A25 30 0 0 1 {3} {2} V{1} Z\" fill=\"{4}\"/>",
                     F(cx - 300 + i * 180 + (i > 1 ? 60 : 0)), F(gy - 120), F(gy - 200),
                     F(cx - 250 + i * 180 + (i > 1 ? 60 : 0)), p.near);
  return s;
}

std::string Tents(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  const char* colours[] = {"#f7efe2", "#e4574c", "#f2b430", "#3aa6a0"};
  for (int i = 0; i < 4; ++i) {
    // The two middle tents are full size and the outer ones 0.8; the one draw per tent shifts it
    // by up to 20 from its place in the row.
    const double x = cx - 360 + i * 240 + rng.Range(-20, 20), k = i == 1 || i == 2 ? 1.0 : 0.8,
                 h = 300 * k;
    s += fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(x - 160 * k), F(gy),
                     F(x), F(gy - h), F(x + 160 * k), F(gy), colours[i % 4]);
    s += fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"#000\" fill-opacity=\"0.15\"/>",
                     F(x), F(gy - h), F(x + 160 * k), F(gy), F(x + 40 * k), F(gy));
    s += fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"#3b2a20\"/>", F(x - 40 * k), F(gy),
                     F(x), F(gy - 120 * k), F(x + 40 * k), F(gy));
  }
  (void)p;
  return s;
}

std::string Whale(Rng&, const Palette& p, double cx, double gy) {
  std::string s = fmt::format(
      "<path d=\"M{} {} C{} {} {} {} {} {} C{} {} {} {} {} {} Z\" fill=\"#35577a\"/>", F(cx - 380),
      F(gy + 60), F(cx - 300), F(gy - 200), F(cx + 200), F(gy - 260), F(cx + 360), F(gy - 60),
      F(cx + 300), F(gy + 20), F(cx), F(gy + 80), F(cx - 380), F(gy + 60));
  // The tail has the body's colour and its root at cx + 330 lies just inside the body, so the two
  // shapes look like one.
  s += fmt::format("<path d=\"M{} {} C{} {} {} {} {} {} C{} {} {} {} {} {} Z\" fill=\"#35577a\"/>",
                   F(cx + 330), F(gy - 80), F(cx + 400), F(gy - 200), F(cx + 500), F(gy - 230),
                   F(cx + 520), F(gy - 160), F(cx + 460), F(gy - 150), F(cx + 420), F(gy - 100),
                   F(cx + 330), F(gy - 80));
  s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"14\" fill=\"#fff\"/>", F(cx - 240), F(gy - 60));
  s += fmt::format(
      "<path d=\"M{0} {1} C{2} {3} {4} {3} {5} {1} M{0} {1} C{6} {7} {8} {7} {9} {1}\" "
      "fill=\"none\" stroke=\"#dff3ff\" stroke-width=\"12\" stroke-linecap=\"round\"/>",
      F(cx - 180), F(gy - 190), F(cx - 200), F(gy - 330), F(cx - 280), F(cx - 300), F(cx - 160),
      F(gy - 320), F(cx - 80), F(cx - 60));
  (void)p;
  return s;
}

std::string Kites(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  const char* colours[] = {"#e4574c", "#f2b430", "#7a4ad8", "#3aa6a0"};
  for (int i = 0; i < 4; ++i) {
    // The kites fly 600 to 1150 above gy. With four kites and four colours the index needs no
    // remainder; a fifth kite would need a fifth colour.
    const double x = cx + rng.Range(-400, 400), y = gy - rng.Range(600, 1150),
                 k = rng.Range(0.7, 1.2);
    s +=
        fmt::format("<path d=\"M{} {} L{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(x), F(y - 110 * k),
                    F(x + 80 * k), F(y), F(x), F(y + 140 * k), F(x - 80 * k), F(y), colours[i]);
    s += fmt::format(
        "<path d=\"M{} {} L{} {} M{} {} L{} {}\" stroke=\"#fff\" stroke-opacity=\"0.6\" "
        "stroke-width=\"4\"/>",
        F(x), F(y - 110 * k), F(x), F(y + 140 * k), F(x - 80 * k), F(y), F(x + 80 * k), F(y));
    s += fmt::format(
        "<path d=\"M{} {} Q{} {} {} {}\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.7\" "
        "stroke-width=\"3\"/>",
        F(x), F(y + 140 * k), F(x + 120), F(y + 500), F(cx + (i - 1.5) * 60), F(gy));
  }
  (void)p;
  return s;
}

std::string Volcano(Rng&, const Palette& p, double cx, double gy) {
  std::string s =
      fmt::format("<path d=\"M{} {} L{} {} H{} L{} {} Z\" fill=\"{}\"/>", F(cx - 520), F(gy + 40),
                  F(cx - 110), F(gy - 620), F(cx + 110), F(cx + 520), F(gy + 40), p.near);
  s += fmt::format("<path d=\"M{} {} L{} {} L{} {} L{} {} L{} {} Z\" fill=\"#ff7e4a\"/>",
                   F(cx - 110), F(gy - 620), F(cx - 60), F(gy - 500), F(cx), F(gy - 560),
                   F(cx + 50), F(gy - 480), F(cx + 110), F(gy - 620));
  // The puffs rise in steps of 110, drift from cx - 90 to cx + 90 and grow from scale 0.7 to 1.3.
  for (int i = 0; i < 4; ++i)
    s += Cloud(cx + (i - 1.5) * 60, gy - 720 - i * 110, 0.7 + i * 0.2, "#ffffff", 0.75);
  s += fmt::format("<ellipse cx=\"{}\" cy=\"{}\" rx=\"220\" ry=\"40\" fill=\"#8fe3f0\"/>",
                   F(cx + 260), F(gy + 30));
  return s;
}

std::string CableCar(Rng&, const Palette& p, double cx, double gy) {
  std::string s = fmt::format("<path d=\"M{} {} L{} {}\" stroke=\"#3b2a20\" stroke-width=\"6\"/>",
                              F(cx - 540), F(gy - 300), F(cx + 540), F(gy - 1000));
  // Height of the cable at x, from the ends of the line above: it rises 700 over 1080, so 580
  // units from the left end it is 375.9 up and the car hangs from gy - 675.9. If the cable's ends
  // move, these numbers have to follow.
  const double x = cx + 40, y = gy - 300 - (x - cx + 540) / 1080 * 700;
  s += fmt::format("<path d=\"M{} {} V{}\" stroke=\"#3b2a20\" stroke-width=\"8\"/>", F(x), F(y),
                   F(y + 80));
  s += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"200\" height=\"150\" rx=\"20\" fill=\"{}\"/><rect x=\"{}\" "
      "y=\"{}\" width=\"160\" height=\"60\" rx=\"8\" fill=\"#bfe9ff\"/>",
      F(x - 100), F(y + 80), p.accent, F(x - 80), F(y + 100));
  s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"40\" height=\"300\" fill=\"{}\"/>", F(cx - 440),
                   F(gy - 330), p.near);
  return s;
}

std::string Cairn(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  double y = gy;
  for (int i = 0; i < 6; ++i) {
    const double w = 240 - i * 32, h = 70 - i * 5;
    s += fmt::format("<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"{}\"/>",
                     F(cx + rng.Range(-14, 14)), F(y - h / 2), F(w / 2), F(h / 2),
                     i % 2 ? "#8b8f98" : "#a7acb5");
    // Here y is the foot of the next stone. The stones overlap by 6 so that no gap opens: six
    // heights of 70 down to 45 add up to 345, less 36, so the flag pole starts at gy - 309.
    y -= h - 6;
  }
  s += fmt::format(
      "<path d=\"M{0} {1} V{2}\" stroke=\"#5a4636\" stroke-width=\"8\"/><path d=\"M{0} {2} L{3} "
      "{4} L{0} {5} Z\" fill=\"{6}\"/>",
      F(cx), F(y), F(y - 220), F(cx + 120), F(y - 185), F(y - 150), p.accent);
  return s;
}

std::string Obelisk(Rng&, const Palette& p, double cx, double gy) {
  std::string s = fmt::format(
      "<ellipse cx=\"{}\" cy=\"{}\" rx=\"380\" ry=\"90\" fill=\"#f5e6c8\"/>", F(cx), F(gy));
  // Twelve marks, 30 degrees apart, between two flat ellipses of the same ratio, 300 by 70 and 360
  // by 84, so they point at the centre and seem to lie on the ground.
  for (int i = 0; i < 12; ++i) {
    const double a = i * 6.283 / 12;
    s += fmt::format("<path d=\"M{} {} L{} {}\" stroke=\"{}\" stroke-width=\"6\"/>",
                     F(cx + std::cos(a) * 300), F(gy + std::sin(a) * 70), F(cx + std::cos(a) * 360),
                     F(gy + std::sin(a) * 84), p.near);
  }
  s += fmt::format("<path d=\"M{} {} L{} {} L{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(cx - 60),
                   F(gy), F(cx - 40), F(gy - 560), F(cx), F(gy - 640), F(cx + 40), F(gy - 560),
                   F(cx + 60), F(gy), p.mid);
  s += fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"#000\" fill-opacity=\"0.25\"/>",
                   F(cx + 60), F(gy), F(cx + 420), F(gy + 60), F(cx + 60), F(gy + 30));
  return s;
}

std::string Well(Rng&, const Palette& p, double cx, double gy) {
  // The dark ellipse sits on the wall's upper edge and forms the opening; the stars added at the
  // end hover 20 to 30 above its middle.
  std::string s = fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"340\" height=\"180\" rx=\"20\" fill=\"{}\"/><ellipse "
      "cx=\"{}\" cy=\"{}\" rx=\"170\" ry=\"36\" fill=\"#1a1840\"/>",
      F(cx - 170), F(gy - 180), p.night ? "#5c65a8" : "#c9a27a", F(cx), F(gy - 180));
  s += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"24\" height=\"300\" fill=\"#6b4a32\"/><rect x=\"{}\" "
      "y=\"{}\" width=\"24\" height=\"300\" fill=\"#6b4a32\"/>",
      F(cx - 150), F(gy - 460), F(cx + 126), F(gy - 460));
  s += fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(cx - 200), F(gy - 440),
                   F(cx), F(gy - 560), F(cx + 200), F(gy - 440), p.accent);
  for (int i = 0; i < 5; ++i)
    s += Star(cx - 120 + i * 60, gy - 210 + (i % 2) * 10, 12, 5, "#ffe9a8");
  return s;
}

std::string Boats(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 3; ++i) {
    // The middle boat floats 60 lower and has scale 1.1 instead of 0.8, which brings it nearer to
    // the viewer.
    const double x = cx - 320 + i * 320 + rng.Range(-30, 30), y = gy + 120 + i % 2 * 60,
                 k = 0.8 + (i % 2) * 0.3;
    s += fmt::format("<path d=\"M{} {} H{} L{} {} H{} Z\" fill=\"{}\"/>", F(x - 150 * k), F(y),
                     F(x + 150 * k), F(x + 110 * k), F(y + 60 * k), F(x - 110 * k),
                     i == 1 ? "#d9453b" : "#f4f1ea");
    s += fmt::format(
        "<path d=\"M{0} {1} V{2}\" stroke=\"#5a4636\" stroke-width=\"8\"/><path d=\"M{3} {1} L{3} "
        "{2} L{4} {1} Z\" fill=\"#fffaf0\"/>",
        F(x), F(y), F(y - 280 * k), F(x + 6), F(x + 130 * k));
  }
  (void)p;
  return s;
}

std::string Bell(Rng&, const Palette& p, double cx, double gy) {
  // The frame is a thick open line, not a filled shape, so the space inside it stays clear for the
  // bell.
  std::string s = fmt::format(
      "<path d=\"M{0} {1} V{2} H{3} V{1}\" fill=\"none\" stroke=\"{4}\" stroke-width=\"50\"/>",
      F(cx - 220), F(gy), F(gy - 600), F(cx + 220), p.night ? "#4a4580" : p.mid);
  s += fmt::format("<path d=\"M{} {} C{} {} {} {} {} {} H{} C{} {} {} {} {} {} Z\" fill=\"{}\"/>",
                   F(cx - 130), F(gy - 300), F(cx - 110), F(gy - 420), F(cx - 90), F(gy - 540),
                   F(cx), F(gy - 540), F(cx), F(cx + 90), F(gy - 540), F(cx + 110), F(gy - 420),
                   F(cx + 130), F(gy - 300), p.accent);
  s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"26\" fill=\"#b97d12\"/>", F(cx), F(gy - 290));
  return s;
}

// Placed by its head, not by a ground line. The tail runs 520 left and 330 up, so for the head at
// (820, 420) that Scene uses it ends at (300, 90). Nothing is drawn from rng.
std::string Comet(Rng& rng, double cx, double cy) {
  (void)rng;
  return fmt::format(
      "<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"#fff6d8\" fill-opacity=\"0.5\"/><circle cx=\"{}\" "
      "cy=\"{}\" r=\"26\" fill=\"#ffffff\"/>",
      F(cx), F(cy - 20), F(cx - 520), F(cy - 330), F(cx), F(cy + 20), F(cx), F(cy));
}

std::string StarGate(Rng&, const Palette& p, double cx, double gy) {
  // A stroke of 60 on radius 330 covers 300 to 360: the inner edge meets the glowing disc of 300,
  // and the lowest point rests on gy. The stars sit on the middle of the stroke.
  std::string s = fmt::format(
      "<circle cx=\"{}\" cy=\"{}\" r=\"330\" fill=\"none\" stroke=\"{}\" stroke-width=\"60\"/>",
      F(cx), F(gy - 360), p.mid);
  s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"300\" fill=\"#ffe9a8\" fill-opacity=\"0.18\"/>",
                   F(cx), F(gy - 360));
  for (int i = 0; i < 12; ++i) {
    const double a = i * 6.283 / 12;
    s += Star(cx + std::cos(a) * 330, gy - 360 + std::sin(a) * 330, 22, 9, "#ffe9a8");
  }
  return s;
}

std::string Flowers(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 70; ++i) {
    // The size k follows from y, so y has to be drawn first: from 0.4 at the ground line to almost
    // 1.3 at 520 below it, which makes the meadow come towards the viewer.
    const double y = gy + rng.Range(0, 520), x = cx + rng.Range(-560, 560),
                 k = 0.4 + (y - gy) / 520 * 0.9;
    const std::string c =
        p.night ? (i % 2 ? "#f3f0ff" : "#c9b8ff") : (i % 3 ? "#ffd166" : "#ff8fab");
    for (int pe = 0; pe < 5; ++pe)
      s += fmt::format(
          "<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"{}\" transform=\"rotate({} {} "
          "{})\"/>",
          F(x), F(y - 14 * k), F(7 * k), F(14 * k), c, pe * 72, F(x), F(y));
    s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#ffcf6e\"/>", F(x), F(y),
                     F(6 * k));
  }
  return s;
}

std::string Cave(Rng&, const Palette& p, double cx, double gy) {
  // A cubic curve does not reach its control points: with both at gy - 800 the hill is highest at
  // gy - 585, and the mouth, with gy - 380, at gy - 270.
  std::string s = fmt::format("<path d=\"M{} {} C{} {} {} {} {} {} Z\" fill=\"{}\"/>", F(cx - 520),
                              F(gy + 60), F(cx - 400), F(gy - 800), F(cx + 400), F(gy - 800),
                              F(cx + 520), F(gy + 60), p.near);
  s += fmt::format("<path d=\"M{} {} C{} {} {} {} {} {} Z\" fill=\"#1d1a16\"/>", F(cx - 220),
                   F(gy + 60), F(cx - 200), F(gy - 380), F(cx + 200), F(gy - 380), F(cx + 220),
                   F(gy + 60));
  s += fmt::format(
      "<circle cx=\"{}\" cy=\"{}\" r=\"90\" fill=\"#ffcf6e\" fill-opacity=\"0.35\"/><circle "
      "cx=\"{}\" cy=\"{}\" r=\"24\" fill=\"#ffcf6e\"/>",
      F(cx + 40), F(gy - 120), F(cx + 40), F(gy - 120));
  s += fmt::format("<path d=\"M{} {} a90 60 0 0 1 180 0 Z\" fill=\"#f2c14e\"/>", F(cx - 160),
                   F(gy + 40));
  return s;
}

std::string Terraces(Rng&, const Palette& p, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 6; ++i) {
    // Steps of 100 in height, reaching from 360 to 810 to either side. A step's lower edge starts
    // level with the upper edge of the next, and lower steps are written later, so they lie in
    // front.
    const double y = gy - 520 + i * 100, w = 360 + i * 90;
    s += fmt::format("<path d=\"M{} {} Q{} {} {} {} V{} Q{} {} {} {} Z\" fill=\"{}\"/>", F(cx - w),
                     F(y), F(cx), F(y - 60), F(cx + w), F(y), F(y + 100), F(cx), F(y + 40),
                     F(cx - w), F(y + 100), i % 2 ? "#8cc56a" : "#6fae55");
    s += fmt::format(
        "<path d=\"M{} {} Q{} {} {} {}\" fill=\"none\" stroke=\"{}\" stroke-width=\"8\"/>",
        F(cx - w), F(y), F(cx), F(y - 60), F(cx + w), F(y), p.mid);
  }
  return s;
}

std::string Monastery(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s =
      fmt::format("<path d=\"M{} {} L{} {} H{} L{} {} Z\" fill=\"{}\"/>", F(cx - 300), F(gy + 60),
                  F(cx - 200), F(gy - 500), F(cx + 200), F(cx + 300), F(gy + 60), p.near);
  s +=
      House(rng, p, cx - 80, gy - 500, 0.8, false) + House(rng, p, cx + 130, gy - 480, 0.55, false);
  s += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"80\" height=\"300\" fill=\"#f2d0a4\"/><path d=\"M{} {} L{} "
      "{} L{} {} Z\" fill=\"#b4462f\"/>",
      F(cx - 260), F(gy - 780), F(cx - 280), F(gy - 780), F(cx - 220), F(gy - 880), F(cx - 160),
      F(gy - 780));
  // The clouds are written last and hide the foot of the rock, which then rises out of them.
  for (int i = 0; i < 3; ++i) s += Cloud(cx - 300 + i * 300, gy - 40, 1.2, "#ffffff", 0.9);
  return s;
}

std::string Eagle(Rng&, const Palette& p, double cx, double gy) {
  std::string s =
      fmt::format("<path d=\"M{} {} L{} {} L{} {} L{} {} L{} {} Z\" fill=\"{}\"/>", F(cx - 300),
                  F(gy + 60), F(cx - 120), F(gy - 700), F(cx + 20), F(gy - 760), F(cx + 160),
                  F(gy - 600), F(cx + 320), F(gy + 60), p.near);
  s += fmt::format("<ellipse cx=\"{}\" cy=\"{}\" rx=\"120\" ry=\"40\" fill=\"#8a6a3a\"/>",
                   F(cx + 10), F(gy - 760));
  // The two wings mirror each other about cx + 180: a control point at cx + 120 has its twin at cx
  // + 240. They have to be moved in pairs.
  s += fmt::format(
      "<path d=\"M{0} {1} C{2} {3} {4} {3} {5} {6} C{7} {8} {9} {8} {0} {1} Z M{0} {1} C{10} {3} "
      "{11} {3} {12} {6} C{13} {8} {14} {8} {0} {1} Z\" fill=\"#3b2a20\"/>",
      F(cx + 180), F(gy - 880), F(cx + 120), F(gy - 960), F(cx + 40), F(cx - 40), F(gy - 910),
      F(cx + 40), F(gy - 890), F(cx + 120), F(cx + 240), F(cx + 320), F(cx + 400), F(cx + 320),
      F(cx + 240));
  return s;
}

std::string Turtles(Rng& rng, const Palette&, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    // The size follows from y again: k runs from 0.925 at 180 below gy to almost 1.175 at 380.
    const double x = cx - 360 + i * 240 + rng.Range(-30, 30), y = gy + 180 + rng.Range(0, 200),
                 k = 0.7 + (y - gy) / 400 * 0.5;
    s += fmt::format(
        "<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"#5d8a4a\"/><circle cx=\"{}\" "
        "cy=\"{}\" r=\"{}\" fill=\"#7aa865\"/>",
        F(x), F(y), F(70 * k), F(44 * k), F(x + 80 * k), F(y - 6 * k), F(20 * k));
    s += fmt::format(
        "<path d=\"M{} {} l{} {} M{} {} l{} {}\" stroke=\"#3d6a32\" stroke-width=\"{}\"/>",
        F(x - 30 * k), F(y - 16 * k), F(30 * k), F(30 * k), F(x + 20 * k), F(y - 20 * k),
        F(-20 * k), F(34 * k), F(4 * k));
  }
  return s;
}

std::string Crystals(Rng& rng, const Palette&, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 9; ++i) {
    // The width follows the height, w = h / 4, so the crystals keep one slender shape; the lower
    // tip reaches w below y.
    const double x = cx + rng.Range(-480, 480), y = gy + rng.Range(-40, 260),
                 h = rng.Range(120, 300), w = h / 4;
    s += fmt::format(
        "<path d=\"M{} {} L{} {} L{} {} L{} {} Z\" fill=\"#9fe7ff\" fill-opacity=\"0.85\" "
        "stroke=\"#ffffff\" stroke-width=\"3\"/>",
        F(x - w), F(y), F(x), F(y - h), F(x + w), F(y), F(x), F(y + w));
  }
  return s;
}

std::string Barge(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s = fmt::format("<path d=\"M{} {} H{} L{} {} H{} Z\" fill=\"#6b4a32\"/>", F(cx - 420),
                              F(gy + 80), F(cx + 420), F(cx + 360), F(gy + 170), F(cx - 360));
  s += fmt::format("<path d=\"M{} {} V{} A300 200 0 0 1 {} {} V{} Z\" fill=\"{}\"/>", F(cx - 320),
                   F(gy + 80), F(gy - 260), F(cx + 320), F(gy - 260), F(gy + 80), "#e4574c");
  s += fmt::format("<path d=\"M{} {} V{} A240 150 0 0 1 {} {} V{} Z\" fill=\"#3b2a20\"/>",
                   F(cx - 240), F(gy + 80), F(gy - 200), F(cx + 240), F(gy - 200), F(gy + 80));
  // Seven scallops of 91.4 make 639.8, the canopy's width of 640; another count needs another
  // width.
  for (int i = 0; i < 7; ++i)
    s += fmt::format("<path d=\"M{0} {1} a{2} 30 0 0 0 {3} 0 Z\" fill=\"#f2b430\"/>",
                     F(cx - 320 + i * 91.4), F(gy - 260), F(45.7), F(91.4));
  // Moved down by 200, so the string, whose ends Lanterns puts 560 above its ground line, starts
  // at gy - 360.
  s += Lanterns(rng, p, cx, gy + 200, false);
  return s;
}

std::string Greenhouse(Rng&, const Palette&, double cx, double gy) {
  std::string s = fmt::format(
      "<path d=\"M{0} {1} V{2} A300 300 0 0 1 {3} {2} V{1} Z\" fill=\"#bff3ff\" "
      "fill-opacity=\"0.55\" stroke=\"#ffffff\" stroke-width=\"10\"/>",
      F(cx - 320), F(gy), F(gy - 240), F(cx + 320));
  // The rib tops are taken from a circle of radius 300 around gy - 240: the first rib, 213.3 from
  // the middle, reaches 211 higher, to gy - 451. The max keeps a rib set further out than 300 from
  // asking for the root of a negative number.
  for (int i = 1; i < 6; ++i)
    s += fmt::format("<path d=\"M{} {} V{}\" stroke=\"#ffffff\" stroke-width=\"6\"/>",
                     F(cx - 320 + i * 106.7), F(gy),
                     F(gy - 240 - std::sqrt(std::max(0.0, 90000 - std::pow(-320 + i * 106.7, 2)))));
  for (int i = 0; i < 6; ++i)
    s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>", F(cx - 240 + i * 96),
                     F(gy - 60), 60, i % 2 ? "#4f9d5c" : "#ff8fab");
  return s;
}

std::string Rooftops(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s = Houses(rng, p, cx, gy, false);
  for (int i = 0; i < 12; ++i)
    s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>",
                     F(cx + rng.Range(-500, 500)), F(gy - rng.Range(260, 420)),
                     F(rng.Range(26, 48)), i % 3 ? "#4f9d5c" : "#ff8fab");
  return s;
}

std::string Reef(Rng& rng, const Palette&, double cx, double gy) {
  std::string s;
  const char* colours[] = {"#ff7e67", "#ffb3c6", "#ffd166", "#c77dff"};
  for (int i = 0; i < 10; ++i) {
    const double x = cx + rng.Range(-500, 500), y = gy + rng.Range(120, 560),
                 k = 0.6 + (y - gy) / 560;
    for (int b = 0; b < 5; ++b) {
      // Angles from -2.4 to -0.6 go from up and left, through nearly upright at -1.5, to up and
      // right, since y grows downwards; the branches spread like a fan.
      const double a = -2.4 + b * 0.45;
      s += fmt::format(
          "<path d=\"M{} {} Q{} {} {} {}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" "
          "stroke-linecap=\"round\"/>",
          F(x), F(y), F(x + std::cos(a) * 50 * k), F(y - 90 * k), F(x + std::cos(a) * 110 * k),
          F(y + std::sin(a) * 150 * k), colours[i % 4], F(16 * k));
    }
  }
  for (int i = 0; i < 5; ++i) {
    const double x = cx + rng.Range(-400, 400), y = gy + rng.Range(0, 300);
    s += fmt::format(
        "<path d=\"M{0} {1} q30 -24 60 0 q-30 24 -60 0 Z M{2} {1} l20 -16 v32 Z\" "
        "fill=\"#ffd166\"/>",
        F(x), F(y), F(x + 58));
  }
  return s;
}

std::string Dunes(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 3; ++i) {
    // Three dunes from back to front, 170 lower each time, in the far, mid and near colours. They
    // run from -40 to 1120, past both sides of the picture, and fill down to its bottom.
    const double y = gy - 420 + i * 170, peak = cx + rng.Range(-300, 300);
    s += fmt::format(
        "<path d=\"M-40 {0} Q{1} {2} {3} {4} Q{5} {6} 1120 {7} V1920 H-40 Z\" fill=\"{8}\"/>",
        F(y + 160), F(peak - 260), F(y - 40), F(peak), F(y - 120), F(peak + 200), F(y + 40),
        F(y + 200), i == 0 ? p.far : (i == 1 ? p.mid : p.near));
    s += fmt::format(
        "<path d=\"M{0} {1} Q{2} {3} {4} {5}\" fill=\"none\" stroke=\"{6}\" stroke-opacity=\"0.5\" "
        "stroke-width=\"6\"/>",
        F(peak), F(y - 120), F(peak + 60), F(y + 40), F(peak - 40), F(y + 200), p.light);
  }
  // The wind's song, drawn as a few curling strokes above the crest.
  for (int i = 0; i < 4; ++i)
    s += fmt::format(
        "<path d=\"M{0} {1} q80 -40 160 0 t160 0 a30 30 0 1 0 -30 -30\" fill=\"none\" "
        "stroke=\"#ffffff\" stroke-opacity=\"0.7\" stroke-width=\"7\" stroke-linecap=\"round\"/>",
        F(cx - 420 + i * 120), F(gy - 620 - i * 70));
  return s;
}

std::string River(Rng& rng, const Palette& p, double cx, double gy) {
  // The depth comes from the widths: 50 at the far end, 60 above gy, and 620 at the line of 1920.
  std::string s = fmt::format(
      "<path d=\"M{0} {1} C{2} {3} {4} {5} {6} 1920 H{7} C{8} {5} {9} {3} {10} {1} Z\" "
      "fill=\"{11}\"/>",
      F(cx - 20), F(gy - 60), F(cx - 300), F(gy + 160), F(cx + 300), F(gy + 380), F(cx - 200),
      F(cx + 420), F(cx + 520), F(cx - 100), F(cx + 30), "#c8d8ff");
  for (int i = 0; i < 14; ++i)
    s += fmt::format(
        "<path d=\"M{} {} h{}\" stroke=\"#ffffff\" stroke-width=\"5\" stroke-linecap=\"round\" "
        "stroke-opacity=\"0.8\"/>",
        F(cx + rng.Range(-200, 200)), F(gy + rng.Range(0, 600)), F(rng.Range(30, 90)));
  (void)p;
  return s;
}

std::string Library(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s = BigTree(rng, p, cx, gy, false);
  // A door and lit round windows in the trunk, and the owl who keeps the books.
  s += fmt::format("<path d=\"M{0} {1} V{2} A40 44 0 0 1 {3} {2} V{1} Z\" fill=\"#3b2a20\"/>",
                   F(cx - 40), F(gy), F(gy - 100), F(cx + 40));
  for (int i = 0; i < 3; ++i)
    s += fmt::format(
        "<circle cx=\"{}\" cy=\"{}\" r=\"22\" fill=\"#ffd98a\" stroke=\"#3b2a20\" "
        "stroke-width=\"6\"/>",
        F(cx + (i - 1) * 26), F(gy - 250 - i * 110));
  // The owl's centre, from which its parts and the branch are placed. Its body ends at oy + 62 and
  // the branch, 18 thick at oy + 70, begins at oy + 61, so the owl sits on it.
  const double ox = cx + 180, oy = gy - 560;
  s += fmt::format(
      "<path d=\"M{} {} H{}\" stroke=\"#6b4a32\" stroke-width=\"18\" stroke-linecap=\"round\"/>",
      F(cx + 40), F(oy + 70), F(ox + 110));
  s += fmt::format(
      "<ellipse cx=\"{0}\" cy=\"{1}\" rx=\"46\" ry=\"62\" fill=\"#8a6a4a\"/><circle cx=\"{2}\" "
      "cy=\"{3}\" r=\"16\" fill=\"#fff6d8\"/><circle cx=\"{4}\" cy=\"{3}\" r=\"16\" "
      "fill=\"#fff6d8\"/>"
      "<circle cx=\"{2}\" cy=\"{3}\" r=\"7\" fill=\"#2a1e16\"/><circle cx=\"{4}\" cy=\"{3}\" "
      "r=\"7\" fill=\"#2a1e16\"/><path d=\"M{0} {5} l-8 12 h16 Z\" fill=\"#f2b430\"/>"
      "<path d=\"M{6} {7} l12 -30 l12 24 M{8} {7} l-12 -30 l-12 24\" fill=\"#8a6a4a\"/>",
      F(ox), F(oy), F(ox - 18), F(oy - 22), F(ox + 18), F(oy - 8), F(ox - 36), F(oy - 44),
      F(ox + 36));
  return s;
}

std::string WoodBridge(Rng& rng, const Palette& p, double cx, double gy) {
  std::string s;
  for (int i = 0; i < 6; ++i)
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"24\" height=\"260\" fill=\"#5a4030\"/>",
                     F(cx - 520 + i * 200), F(gy - 200));
  s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"1140\" height=\"36\" fill=\"#8a6240\"/>",
                   F(cx - 570), F(gy - 220));
  // A brace runs from the middle of a post down to a point halfway and up to the next post: -508,
  // -408 and -308 for the first pair.
  for (int i = 0; i < 6; ++i)
    s += fmt::format(
        "<path d=\"M{} {} L{} {} M{} {} L{} {}\" stroke=\"#5a4030\" stroke-width=\"12\"/>",
        F(cx - 508 + i * 200), F(gy - 184), F(cx - 408 + i * 200), F(gy - 60),
        F(cx - 308 + i * 200), F(gy - 184), F(cx - 408 + i * 200), F(gy - 60));
  s += fmt::format("<path d=\"M{} {} H{}\" stroke=\"#5a4030\" stroke-width=\"10\"/>", F(cx - 570),
                   F(gy - 290), F(cx + 570));
  for (int i = 0; i < 12; ++i)
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"10\" height=\"70\" fill=\"#5a4030\"/>",
                     F(cx - 560 + i * 100), F(gy - 290));
  s += fmt::format(
      "<path d=\"M{} {} l40 -180 l40 180 Z\" fill=\"#2e6247\"/><rect x=\"{}\" y=\"{}\" "
      "width=\"90\" height=\"60\" fill=\"#8a6240\"/>",
      F(cx + 300), F(gy - 220), F(cx - 330), F(gy - 280));
  (void)rng;
  (void)p;
  return s;
}

// Ties a word, searched for anywhere in the image name, to the function that draws for it. The
// function gets the generator, the palette, the centre and the foot line and returns markup;
// std::function lets plain functions and lambdas that fix extra arguments stand side by side.
struct Landmark {
  const char* word;
  Draw draw;
};

// Where a landmark's interest lies, relative to its foot (up is negative): most stand on the
// ground, some lie in the water or the meadow in front, some fly in the sky.
double FocusOf(const std::string& word) {
  // Offsets are in the landmark's own units, before Scene enlarges them. They are looked up by the
  // landmark's word, not by the image name, and the first hit counts.
  static const std::vector<std::pair<const char*, double>> below = {
      {"turtle", 260},  {"reef", 300},      {"flower", 240},   {"meadow", 240},
      {"river", 240},   {"quay", 60},       {"lake", 60},      {"crystal", 100},
      {"pearl", 100},   {"whale", -60},     {"kite", -640},    {"balloon", -420},
      {"eagle", -560},  {"festival", -520}, {"mushroom", -60}, {"stone_circle", -120},
      {"theatre", -80}, {"canal", -120}};
  for (const auto& [w, dy] : below)
    if (word.find(w) != std::string::npos) return dy;
  return -330;
}

// Order matters, because Scene takes the first entry whose word occurs in the name. A word that
// contains another has to come before it: "lantern_bridge" before "lantern" and "bridge",
// "caravanserai" before "caravan", "tree_house" before "house". The list is built on the first
// call and kept, so pointers into it stay valid.
const std::vector<Landmark>& Landmarks() {
  using std::placeholders::_1;
  static const std::vector<Landmark> list = {
      // The home picture: the harbour town where the tour starts, its lighthouse off to the side.
      {"home_panorama",
       [](Rng& r, const Palette& p, double x, double y) {
         // Moving to the target, scaling and moving back by (-x, -y) shrinks a drawing about its
         // foot: the lighthouse's foot lands on (x + 330, y - 60), and its top, 740 up, is then
         // 407 above that.
         return fmt::format("<g transform=\"translate({0} {1}) scale(0.55) translate({2} {3})\">",
                            F(x + 330), F(y - 60), F(-x), F(-y)) +
                Lighthouse(r, p, x, y) + "</g>" +
                fmt::format(
                    "<path d=\"M{0} {1} H{2} L{3} {4} H{0} Z\" fill=\"#5b4a44\"/><path d=\"M{0} "
                    "{1} H{2}\" stroke=\"#8a7268\" stroke-width=\"8\"/>",
                    F(x - 560), F(y - 26), F(x + 120), F(x + 90), F(y + 40)) +
                fmt::format("<g transform=\"translate({0} {1}) scale(0.8) translate({2} {3})\">",
                            F(x - 190), F(y - 26), F(-x), F(-y)) +
                Houses(r, p, x, y, false) + "</g>" +
                fmt::format("<g transform=\"translate({0} {1}) scale(0.62) translate({2} {3})\">",
                            F(x + 60), F(y + 110), F(-x), F(-y)) +
                Boats(r, p, x, y) + "</g>" + Lanterns(r, p, x, y + 100, false);
       }},
      {"star_gate", StarGate},
      {"lantern_bridge",
       [](Rng& r, const Palette& p, double x, double y) {
         return Bridge(r, p, x, y) + Lanterns(r, p, x, y - 80, false);
       }},
      {"woodcutter", WoodBridge},
      {"cloud_bridge",
       [](Rng& r, const Palette& p, double x, double y) {
         std::string s = Bridge(r, p, x, y);
         // Six clouds from x - 500 to x + 500 cover the feet of the piers, which end at y + 40.
         for (int i = 0; i < 6; ++i) s += Cloud(x - 500 + i * 200, y + 30, 1.3, "#ffffff", 0.95);
         return s;
       }},
      {"dune", Dunes},
      {"river", River},
      {"library", Library},
      {"lighthouse", Lighthouse},
      {"whale", Whale},
      {"turtle", Turtles},
      {"reef", Reef},
      {"volcano", Volcano},
      {"kite", Kites},
      {"balloon", Balloons},
      {"cable", CableCar},
      {"cairn", Cairn},
      {"mill", Windmills},
      {"clock", ClockTower},
      {"dome", Dome},
      {"astronomer", Dome},
      {"temple", Temple},
      {"chapel", Temple},
      {"palace", Palace},
      {"caravanserai", Tents},
      {"caravan", Gate},
      {"gate", Gate},
      {"sun_dial", Obelisk},
      {"well", Well},
      {"glass_garden", Greenhouse},
      {"rooftop", Rooftops},
      {"glass", Dome},
      {"market", Stalls},
      {"stilt",
       [](Rng& r, const Palette& p, double x, double y) { return Houses(r, p, x, y, true); }},
      {"tree_house",
       [](Rng& r, const Palette& p, double x, double y) { return BigTree(r, p, x, y, true); }},
      {"hollow",
       [](Rng& r, const Palette& p, double x, double y) { return BigTree(r, p, x, y, false); }},
      {"mushroom", Mushrooms},
      {"stone_circle", StoneCircle},
      {"terrace", Terraces},
      {"monastery", Monastery},
      {"eagle", Eagle},
      {"ice_falls", [](Rng& r, const Palette& p, double x,
                       double y) { return Waterfall(r, p, x, y, true, false); }},
      {"waterfall", [](Rng& r, const Palette& p, double x,
                       double y) { return Waterfall(r, p, x, y, false, true); }},
      {"cave", Cave},
      {"gorge", Cave},
      {"bell", Bell},
      {"star_gate", StarGate},
      {"festival",
       [](Rng& r, const Palette& p, double x, double y) { return Lanterns(r, p, x, y, true); }},
      {"lantern", [](Rng& r, const Palette& p, double x,
                     double y) { return Lanterns(r, p, x, y, false) + Boats(r, p, x, y); }},
      {"theatre", Barge},
      {"bridge", Bridge},
      {"crystal", Crystals},
      {"flower", Flowers},
      {"meadow", Flowers},
      {"hut",
       [](Rng& r, const Palette& p, double x, double y) { return House(r, p, x, y, 1.0, false); }},
      {"house",
       [](Rng& r, const Palette& p, double x, double y) { return House(r, p, x, y, 1.1, false); }},
      {"canal", [](Rng& r, const Palette& p, double x,
                   double y) { return Houses(r, p, x, y, false) + Boats(r, p, x, y); }},
      {"glass", Dome},
      {"quay", Boats},
      {"pearl", Crystals},
      {"lake", Boats},
  };
  return list;
}

// Water themes (harbour, isles, city of canals) get a sea or canal in front of the land.
bool HasWater(int theme, const std::string& name) {
  // Themes 0 and 4 have water whatever the name; otherwise a word in the name decides. Scene uses
  // the answer for the surface, the shore and the landmark's foot.
  return theme % 8 == 0 || theme % 8 == 4 || name.find("canal") != std::string::npos ||
         name.find("river") != std::string::npos || name.find("lake") != std::string::npos ||
         name.find("stream") != std::string::npos || name.find("lagoon") != std::string::npos ||
         name.find("bridge") != std::string::npos;
}

// Builds the picture in document order, which is also the painting order. The value behind focusY
// is written only when a landmark is drawn and the pointer is not null; otherwise it keeps what it
// held. Optional parts, such as night stars, snow or water, take their own random numbers, so one
// name can give different layouts in different themes.
std::string Scene(int theme, const std::string& name, bool landmark, double* focusY = nullptr) {
  Rng rng(name);
  const Palette p = ThemePalette(theme);
  SvgDoc doc{W, H, "", ""};
  // The gradients are found later by their ids: sky, sun, fade and water. The sky reaches its
  // lower colour at 0.62 of the height, 0.62 * 1920 = 1190, which lies within the range of the
  // horizon, 1120 to 1220.
  doc.defs = fmt::format(
      "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
      "stop-color=\"{}\"/><stop offset=\"0.62\" stop-color=\"{}\"/></linearGradient>"
      "<radialGradient id=\"sun\"><stop offset=\"0\" stop-color=\"{}\"/><stop offset=\"0.35\" "
      "stop-color=\"{}\" stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"{}\" "
      "stop-opacity=\"0\"/></radialGradient>"
      "<linearGradient id=\"fade\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
      "stop-color=\"#000\" stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000\" "
      "stop-opacity=\"0.35\"/></linearGradient>"
      "<linearGradient id=\"water\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
      "stop-color=\"{}\"/><stop offset=\"1\" stop-color=\"{}\"/></linearGradient>\n",
      p.skyTop, p.skyBottom, p.light, p.light, p.light, Mix(p.water, "#ffffff", 0.25),
      Mix(p.water, "#000000", 0.3));
  std::string& b = doc.body;
  b += "<rect width=\"1080\" height=\"1920\" fill=\"url(#sky)\"/>\n";
  // Sun or moon, stars at night, clouds by day.
  const double sx = rng.Range(200, 880), sy = rng.Range(260, 560);
  if (p.night) {
    for (int i = 0; i < 140; ++i)
      b += fmt::format(
          "<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#ffffff\" fill-opacity=\"{:.2f}\"/>",
          F(rng.Range(0, W)), F(rng.Range(0, 1200)), F(rng.Range(1.2, 4)), rng.Range(0.4, 1));
    // A crescent: the third disc, moved by 34 and -22 and filled with a blend of the sky colours,
    // covers part of the moon's disc.
    b += fmt::format(
        "<circle cx=\"{0}\" cy=\"{1}\" r=\"220\" fill=\"url(#sun)\" opacity=\"0.5\"/><circle "
        "cx=\"{0}\" cy=\"{1}\" r=\"80\" fill=\"#fff6d8\"/>"
        "<circle cx=\"{2}\" cy=\"{3}\" r=\"70\" fill=\"{4}\" fill-opacity=\"0.9\"/>\n",
        F(sx), F(sy), F(sx + 34), F(sy - 22), Mix(p.skyTop, p.skyBottom, 0.3));
    if (name.find("comet") != std::string::npos) b += Comet(rng, 820, 420);
  } else {
    b += fmt::format(
        "<circle cx=\"{0}\" cy=\"{1}\" r=\"220\" fill=\"url(#sun)\"/><circle cx=\"{0}\" cy=\"{1}\" "
        "r=\"90\" fill=\"{2}\"/>\n",
        F(sx), F(sy), p.light);
    for (int i = 0; i < 5; ++i)
      b += Cloud(rng.Range(80, 1000), rng.Range(200, 900), rng.Range(0.8, 1.8), "#ffffff",
                 rng.Range(0.55, 0.9));
  }
  // Three depths of land, lighter and hazier with distance.
  const double horizon = rng.Range(1120, 1220);
  const bool snowy = theme % 8 == 3;
  b += Ridge(rng, horizon - 260, 120, 1.4, Mix(p.far, p.skyBottom, 0.45), snowy ? 1.2 : 0.3);
  // The snow is a second, translucent ridge. Ridge returns its string by value, so replace(0, 0,
  // ...) can put the opening group tag in front of it before the closing one is added. It costs
  // two more random numbers, which changes the later parts for this theme.
  if (snowy)
    b += Ridge(rng, horizon - 200, 90, 1.8, "#eef5ff", 1.0).replace(0, 0, "<g opacity=\"0.55\">") +
         "</g>";
  b += Ridge(rng, horizon - 120, 90, 2.1, p.far, snowy ? 0.8 : 0);
  b += Ridge(rng, horizon, 50, 1.3, p.mid);
  const bool water = HasWater(theme, name);
  // The ground line lies 1260 to 1360 down. The last ridge stays within 50 of the horizon, so the
  // ground begins clearly below its crest.
  const double gy = horizon + 140;
  if (water) {
    b += fmt::format("<rect x=\"0\" y=\"{}\" width=\"1080\" height=\"{}\" fill=\"url(#water)\"/>\n",
                     F(gy - 20), F(H - gy + 20));
    // The glints may fall as low as gy + 780; the shore written after them covers the lower ones.
    for (int i = 0; i < 26; ++i) {
      const double y = gy + rng.Range(20, 780), x = rng.Range(0, W), w = rng.Range(40, 160);
      b += fmt::format(
          "<path d=\"M{} {} h{}\" stroke=\"#ffffff\" stroke-opacity=\"0.35\" stroke-width=\"6\" "
          "stroke-linecap=\"round\"/>",
          F(x), F(y), F(w));
    }
    b += fmt::format(
        "<path d=\"M0 {} H1080\" stroke=\"{}\" stroke-opacity=\"0.6\" stroke-width=\"10\"/>\n",
        F(gy - 16), p.light);
    // A quay or shore in the foreground to stand on.
    b += fmt::format("<path d=\"M0 1920 V{} C300 {} 700 {} 1080 {} V1920 Z\" fill=\"{}\"/>\n",
                     F(1640), F(1600), F(1690), F(1620), p.ground);
  } else {
    // Without water, two more ridges take the place of the surface and the shore, at gy and at
    // 1600, both nearly flat.
    b += Ridge(rng, gy, 30, 0.8, p.near);
    b += Ridge(rng, 1600, 50, 0.6, p.ground);
  }
  if (landmark) {
    const auto& list = Landmarks();
    const Landmark* pick = nullptr;
    // The search ends at the first hit, so the list's order settles names that contain several
    // words.
    for (const auto& l : list)
      if (name.find(l.word) != std::string::npos) {
        pick = &l;
        break;
      }
    // No word fits: the generator picks an entry, so the choice still depends on the name, and a
    // new entry in the list can change it. The remainder keeps the index inside.
    if (!pick)
      pick = &list[static_cast<std::size_t>(rng.Range(0, static_cast<double>(list.size()))) %
                   list.size()];
    // Landmarks are drawn at a common size and enlarged about their foot, so they carry the
    // picture.
    const double foot = water ? gy + 40 : gy + 60;
    // Enlarging by 1.3 about (540, foot) leaves the foot in place. Only 540 / 1.3 = 415 units to
    // either side of the centre remain in the picture, so wider landmarks run off its edges.
    b += fmt::format("<g transform=\"translate(540 {0}) scale(1.3) translate(-540 -{0})\">",
                     F(foot)) +
         pick->draw(rng, p, W / 2, foot) + "</g>\n";
    // The same enlargement applied to the offset: foot 1300 and -330 give 1300 - 429 = 871. The
    // word of the chosen entry is used, so a random pick gets its own offset too.
    if (focusY) *focusY = foot + 1.3 * FocusOf(pick->word);
    if (name.find("star") != std::string::npos && p.night)
      for (int i = 0; i < 8; ++i)
        b += Star(rng.Range(60, 1020), rng.Range(100, 900), rng.Range(10, 22), 6, "#ffe9a8");
    // The shortened word fits both firefly and fireflies.
    if (name.find("firefl") != std::string::npos)
      for (int i = 0; i < 40; ++i)
        b += fmt::format(
            "<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#fff3a0\" fill-opacity=\"0.8\"/>",
            F(rng.Range(0, W)), F(rng.Range(700, 1700)), F(rng.Range(4, 9)));
  }
  // Grass tufts or stones in the very front, and a soft darkening towards the bottom edge
  // where the play screen's tool bar sits.
  for (int i = 0; i < 18; ++i) {
    // Written after the landmark, so the tufts stand in front of it; the fade follows and darkens
    // them too.
    const double x = rng.Range(0, W), y = rng.Range(1700, 1900);
    b += fmt::format(
        "<path d=\"M{0} {1} l-14 -50 l20 40 l6 -60 l8 60 l18 -44 l-10 54 Z\" fill=\"{2}\"/>", F(x),
        F(y), Mix(p.ground, "#000000", 0.25));
  }
  b += "<rect y=\"1400\" width=\"1080\" height=\"520\" fill=\"url(#fade)\"/>\n";
  return doc.Text();
}

}  // namespace

// The image name both seeds the scene and selects the landmark, so renaming an image changes its
// picture. A landmark is always drawn here, so focusY, unless null, is always set.
std::string SightSvg(const SightInfo& sight, double* focusY) {
  return Scene(sight.theme, sight.imageName, true, focusY);
}

// The name has to match the word of the home entry in Landmarks, or a random landmark would be
// picked; theme 0 brings the water.
std::string HomeBackgroundSvg() { return Scene(0, "home_panorama", true); }

// Sky and land only: the name merely seeds the generator, since it holds none of the water words
// and theme 6 is no water theme.
std::string DefaultBackgroundSvg() { return Scene(6, "default_open_sky", false); }

// Expects text that starts with the root svg tag, and a focus height in that picture's units, as
// Scene reports it. The result is a complete picture of 256 by 256.
std::string RoundSvg(const std::string& sceneSvg, double focusY) {
  // The circle shows the landmark's heart: a square from the middle of the picture. The
  // scene is nested whole, so the round picture needs no other file.
  const auto rootEnd = sceneSvg.find('>');
  // Replaces the scene's root tag by one with its own size and viewBox; the scene's closing tag is
  // still in the copied rest and closes it. The view is 960 square from x = 60, so centred on 540.
  // The clamp keeps it in the picture: focus 871 gives 391, while focus 1500 would give 1020 and
  // is held at 960.
  const std::string inner =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "x=\"0\" y=\"0\" width=\"256\" height=\"256\" viewBox=\"60 " +
      F(std::clamp(focusY - 480, 0.0, H - 960)) + " 960 960\">" + sceneSvg.substr(rootEnd + 1);
  // The ring of width 8 on radius 122 covers 118 to 126, hiding the edge of the clip and staying
  // inside the 128 available.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
         "<defs><clipPath id=\"roundclip\"><circle cx=\"128\" cy=\"128\" "
         "r=\"122\"/></clipPath></defs>\n"
         "<g clip-path=\"url(#roundclip)\">" +
         inner +
         "</g>\n"
         "<circle cx=\"128\" cy=\"128\" r=\"122\" fill=\"none\" stroke=\"#ffffff\" "
         "stroke-width=\"8\"/>\n</svg>\n";
}

}  // namespace Art
