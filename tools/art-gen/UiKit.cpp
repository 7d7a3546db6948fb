/*
 * Draws the user interface pictures as small SVG documents and writes them out for rasterizing.
 * Kit and Emblems fill lists of Sprite values, with helpers that supply gradients, glyphs, stars
 * and coins as SVG fragments. WriteUiKit wraps every entry in a document of its own, adds a
 * nine-slice description where a border is set, and returns the matching SVG and PNG paths.
 * Because the documents are separate, short ids such as g, r or c recur from sprite to sprite, but
 * they must stay unique inside one. A sprite's name becomes its file name, so two entries must not
 * share one.
 */
#include "UiKit.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "CardArt.h"
#include "Svg.h"

namespace Art {
namespace {

// The same colour is spelled out as a literal in the emblem palette and in hand_pointer, so a
// change here reaches only the text on the emblems.
constexpr const char* kInk = "#24313f";
constexpr const char* kGold = "#f2b430";
constexpr const char* kGoldDark = "#b97d12";
constexpr const char* kCream = "#fff8ea";

// top and bottom are the two ends of the gradient that Grad writes, and bottom also serves as a
// flat fill for badges and toggles. edge is for rims and outlines; Grad does not read it, so a set
// made for a gradient alone may leave it empty, as dialog_panel does.
struct Colours {
  const char* top;
  const char* bottom;
  const char* edge;
};
constexpr Colours kGreen{"#6fd35a", "#2f9d3c", "#1f6e2a"};
constexpr Colours kBlue{"#5cb8ff", "#2a78d6", "#1c4f94"};
constexpr Colours kOrange{"#ffc04a", "#f08a1c", "#a9580c"};
constexpr Colours kPurple{"#b688ff", "#7a4ad8", "#4f2c97"};
constexpr Colours kRed{"#ff7a6b", "#e2403a", "#9c2422"};
constexpr Colours kTeal{"#54d6c9", "#1f9c9a", "#136a69"};
constexpr Colours kGray{"#d7dde3", "#a3adb8", "#6e7884"};

// One picture before it is wrapped in a document. w and h become both the size and the viewBox, so
// body is drawn in pixels from the top left. Four zeros in border mean that no nine-slice
// description is written.
struct Sprite {
  std::string name;
  int w, h;
  std::string defs, body;
  int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

// The result belongs in defs, and the body refers to it as url(#id). The coordinates 0 to 1 are
// fractions of the filled shape's own box, so the same definition runs from top to bottom of a
// tile 138 pixels high and of a bar 36 pixels high.
std::string Grad(const std::string& id, const Colours& c) {
  return fmt::format(
      "<linearGradient id=\"{}\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
      "stop-color=\"{}\"/>"
      "<stop offset=\"1\" stop-color=\"{}\"/></linearGradient>\n",
      id, c.top, c.bottom);
}

// --- Icons: white glyphs in a 96 by 96 box, stroke 8 with round ends. ---------------------

std::string St(int width) {
  // These are bare attributes, so the caller must still close the element. The fill has to be
  // switched off here because SVG fills a path with black by default, even an open one.
  return fmt::format(
      "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"{}\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\"",
      width);
}

// Walks once round the centre with four points per tooth, 32 in all: two at radius 38 for the tip
// and two at 28 for the gap. Teeth are 0.785 radians apart, so the offsets -0.22, 0.22, 0.3 and
// 0.55 are followed by the next tooth's 0.565; they must keep rising or the outline crosses
// itself. The hole in the middle is cut by the mask in Icon's settings case.
std::string Gear() {
  std::string d;
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    for (double k : {-0.22, 0.22}) {
      const double r = 38, ax = a + k;
      // An empty string marks the very first point, which has to be a move; the points after it
      // are lines.
      d += fmt::format("{}{:.1f} {:.1f} ", d.empty() ? "M" : "L", 48 + r * std::cos(ax),
                       48 + r * std::sin(ax));
    }
    for (double k : {0.3, 0.55}) {
      const double r = 28, ax = a + k;
      d += fmt::format("L{:.1f} {:.1f} ", 48 + r * std::cos(ax), 48 + r * std::sin(ax));
    }
  }
  return fmt::format(
      "<path d=\"{}Z\" fill=\"#ffffff\"/><circle cx=\"48\" cy=\"48\" r=\"11\" fill=\"#000\" "
      "fill-opacity=\"0\" stroke=\"none\"/>",
      d);
}

// Three cards fanned from a corner, the front one with a pip: the faces and backs to choose.
std::string CardFan() {
  // Angle and opacity, from back to front. Later shapes cover earlier ones in SVG, so the opaque
  // card comes last. Its angle of 24 is repeated in the pip's transform below, and the two have to
  // change together. The pivot at 48, 84 lies under the cards' lower edge at 68, which spreads the
  // tops more than the feet.
  constexpr std::pair<int, double> kCards[] = {{-24, 0.55}, {0, 0.78}, {24, 1.0}};
  std::string fan;
  for (const auto& [angle, opacity] : kCards)
    fan += fmt::format(
        "<rect x=\"30\" y=\"14\" width=\"36\" height=\"54\" rx=\"6\" transform=\"rotate({} 48 "
        "84)\" fill=\"#fff\" fill-opacity=\"{}\"/>",
        angle, opacity);
  return fan +
         "<path d=\"M48 36 C48 29 57 29 57 36 C57 42 48 47 48 52 C48 47 39 42 39 36 C39 29 48 29 "
         "48 36 Z\" fill=\"#000\" fill-opacity=\"0.35\" transform=\"rotate(24 48 84)\"/>";
}

// Ten points, 36 degrees apart, alternate between r and inner. The first lies at -90 degrees,
// which is straight up because y grows downwards. StarPath(48, 50, 40, 17) begins at 48.0 10.0 and
// goes on to 58.0 36.2. The result is path data alone, to be placed in a d attribute.
std::string StarPath(double cx, double cy, double r, double inner) {
  std::string d;
  for (int i = 0; i < 10; ++i) {
    const double a = (-90 + i * 36) * std::numbers::pi / 180, rr = i % 2 ? inner : r;
    d += fmt::format("{}{:.1f} {:.1f} ", i ? "L" : "M", cx + rr * std::cos(a),
                     cy + rr * std::sin(a));
  }
  return d + "Z";
}

// Returns shapes for a 96 by 96 box, leaving it to the caller to place and scale them. White that
// should darken in a shadow must be written as #ffffff, or as #fff directly before the closing
// quote, since Shade looks for those two spellings. An unknown kind throws; as WriteUiKit builds
// the whole list before its first write, no file has been touched by then.
std::string Icon(const std::string& kind) {
  if (kind == "wand")
    return "<path d=\"M20 78 L60 38\" stroke=\"#ffffff\" stroke-width=\"11\" "
           "stroke-linecap=\"round\"/>"
           "<path d=\"M60 38 L66 32\" stroke=\"#fff2b0\" stroke-width=\"11\" "
           "stroke-linecap=\"round\"/>"
           "<path d=\"" +
           StarPath(70, 26, 16, 7) +
           "\" fill=\"#fff2b0\"/>"
           "<path d=\"M30 22 v10 M25 27 h10 M80 56 v10 M75 61 h10\" " +
           St(4) + "/>";
  if (kind == "shuffle")
    return "<path d=\"M14 30 H30 C48 30 48 66 66 66 H78 M14 66 H30 C48 66 48 30 66 30 H78\" " +
           St(8) +
           "/>"
           "<path d=\"M70 18 L84 30 L70 42 M70 54 L84 66 L70 78\" " +
           St(8) + "/>";
  if (kind == "hint")
    return "<path d=\"M48 10 C30 10 18 23 18 39 C18 52 27 59 33 67 V72 H63 V67 C69 59 78 52 78 39 "
           "C78 23 66 10 48 10 Z\" fill=\"#ffffff\"/>"
           "<path d=\"M36 81 H60 M41 89 H55\" " +
           St(6) +
           "/>"
           "<path d=\"M40 40 C40 33 44 28 50 28\" fill=\"none\" stroke=\"#000\" "
           "stroke-opacity=\"0.18\" stroke-width=\"5\" stroke-linecap=\"round\"/>";
  if (kind == "undo")
    return "<path d=\"M28 38 H58 C71 38 80 48 80 60 C80 72 71 82 58 82 H34\" " + St(8) +
           "/>"
           "<path d=\"M42 20 L24 38 L42 56\" " +
           St(8) + "/>";
  if (kind == "pause")
    return "<rect x=\"24\" y=\"18\" width=\"16\" height=\"60\" rx=\"5\" fill=\"#fff\"/><rect "
           "x=\"56\" y=\"18\" width=\"16\" height=\"60\" rx=\"5\" fill=\"#fff\"/>";
  // In a mask white keeps and black removes, so the black circle opens a hole in the gear through
  // which the button's face shows. The id has to match both the url below and the name that Shade
  // searches for.
  if (kind == "settings")
    return "<mask id=\"gearhole\"><rect width=\"96\" height=\"96\" fill=\"#fff\"/><circle "
           "cx=\"48\" cy=\"48\" r=\"12\" fill=\"#000\"/></mask>"
           "<g mask=\"url(#gearhole)\">" +
           Gear() + "</g>";
  if (kind == "exit") return "<path d=\"M56 18 L26 48 L56 78 M28 48 H80\" " + St(8) + "/>";
  if (kind == "home")
    return "<path d=\"M14 46 L48 16 L82 46\" " + St(8) +
           "/><path d=\"M24 42 V80 H40 V60 H56 V80 H72 V42\" " + St(8) + "/>";
  if (kind == "theme")
    return "<rect x=\"12\" y=\"18\" width=\"72\" height=\"60\" rx=\"8\" " + St(8) +
           "/>"
           "<path d=\"M18 72 L38 48 L52 62 L62 52 L80 72 Z\" fill=\"#ffffff\"/><circle cx=\"62\" "
           "cy=\"34\" r=\"7\" fill=\"#ffffff\"/>";
  if (kind == "locate")
    return "<circle cx=\"48\" cy=\"48\" r=\"24\" " + St(8) +
           "/><path d=\"M48 8 V22 M48 74 V88 M8 48 H22 M74 48 H88\" " + St(8) +
           "/>"
           "<circle cx=\"48\" cy=\"48\" r=\"9\" fill=\"#fff\"/>";
  // The stroke has the colour of the fill and is there to round the sharp corners; at width 3 it
  // adds 1.5 units on each side. The play, video and star glyphs use the same method, so their
  // visible size is a little larger than their path.
  if (kind == "autocomplete")
    return "<path d=\"M56 8 L22 54 H46 L38 88 L74 40 H50 Z\" fill=\"#ffffff\" stroke=\"#ffffff\" "
           "stroke-width=\"3\" stroke-linejoin=\"round\"/>";
  if (kind == "close") return "<path d=\"M24 24 L72 72 M72 24 L24 72\" " + St(11) + "/>";
  if (kind == "play")
    return "<path d=\"M30 16 L80 48 L30 80 Z\" fill=\"#fff\" stroke=\"#fff\" stroke-width=\"6\" "
           "stroke-linejoin=\"round\"/>";
  if (kind == "next") return "<path d=\"M36 18 L66 48 L36 78\" " + St(11) + "/>";
  // The flags 1 1 in the arc choose the long way round, clockwise, from 74, 52 to 64, 26. That
  // leaves the gap on the right, and the arrow head is placed at its upper end.
  if (kind == "replay")
    return "<path d=\"M74 52 A27 27 0 1 1 64 26\" " + St(8) +
           "/><path d=\"M56 12 L70 26 L54 38\" " + St(8) + "/>";
  if (kind == "sound")
    return "<path d=\"M14 38 H28 L48 20 V76 L28 58 H14 Z\" fill=\"#fff\" stroke=\"#fff\" "
           "stroke-width=\"4\" stroke-linejoin=\"round\"/>"
           "<path d=\"M60 36 C66 42 66 54 60 60 M70 26 C82 38 82 58 70 70\" " +
           St(6) + "/>";
  // The speaker path is the same as in sound, so swapping the two glyphs changes the waves into a
  // cross without moving the speaker. Edit both together.
  if (kind == "sound_off")
    return "<path d=\"M14 38 H28 L48 20 V76 L28 58 H14 Z\" fill=\"#fff\" stroke=\"#fff\" "
           "stroke-width=\"4\" stroke-linejoin=\"round\"/>"
           "<path d=\"M60 36 L82 60 M82 36 L60 60\" " +
           St(6) + "/>";
  if (kind == "video")
    return "<rect x=\"10\" y=\"26\" width=\"54\" height=\"44\" rx=\"9\" fill=\"#fff\"/><path "
           "d=\"M66 44 L86 30 V66 L66 52 Z\" fill=\"#fff\" stroke=\"#fff\" stroke-width=\"4\" "
           "stroke-linejoin=\"round\"/>";
  if (kind == "rules")
    return "<path d=\"M48 24 C38 16 24 16 12 20 V78 C24 74 38 74 48 82 C58 74 72 74 84 78 V20 C72 "
           "16 58 16 48 24 Z\" " +
           St(6) +
           "/>"
           "<path d=\"M48 24 V80\" " +
           St(5) + "/><path d=\"M22 34 H38 M22 46 H38 M58 34 H74 M58 46 H74\" " + St(4) + "/>";
  if (kind == "language")
    return "<circle cx=\"48\" cy=\"48\" r=\"34\" " + St(6) +
           "/><ellipse cx=\"48\" cy=\"48\" rx=\"14\" ry=\"34\" " + St(5) +
           "/>"
           "<path d=\"M16 38 H80 M16 58 H80\" " +
           St(5) + "/>";
  if (kind == "mail")
    return "<rect x=\"12\" y=\"22\" width=\"72\" height=\"52\" rx=\"7\" " + St(6) +
           "/><path d=\"M16 28 L48 52 L80 28\" " + St(6) + "/>";
  if (kind == "save")
    return "<path d=\"M48 12 V58 M30 42 L48 60 L66 42\" " + St(8) +
           "/><path d=\"M16 62 V80 H80 V62\" " + St(8) + "/>";
  if (kind == "wallpaper")
    return "<rect x=\"26\" y=\"8\" width=\"44\" height=\"80\" rx=\"8\" " + St(6) +
           "/>"
           "<path d=\"M32 70 L44 54 L52 62 L58 56 L64 70 Z\" fill=\"#fff\"/><circle cx=\"56\" "
           "cy=\"34\" r=\"5\" fill=\"#fff\"/>";
  if (kind == "hand")
    return "<path d=\"M20 34 H72 M58 20 L72 34 L58 48 M76 62 H24 M38 48 L24 62 L38 76\" " + St(8) +
           "/>";
  if (kind == "cards")
    return "<rect x=\"14\" y=\"22\" width=\"40\" height=\"56\" rx=\"6\" transform=\"rotate(-12 34 "
           "50)\" fill=\"#fff\" fill-opacity=\"0.6\"/>"
           "<rect x=\"40\" y=\"18\" width=\"40\" height=\"56\" rx=\"6\" transform=\"rotate(10 60 "
           "46)\" fill=\"#fff\"/>";
  if (kind == "fan") return CardFan();
  if (kind == "plus") return "<path d=\"M48 20 V76 M20 48 H76\" " + St(13) + "/>";
  if (kind == "check") return "<path d=\"M18 50 L40 72 L80 26\" " + St(12) + "/>";
  if (kind == "star")
    return "<path d=\"" + StarPath(48, 50, 40, 17) +
           "\" fill=\"#fff\" stroke=\"#fff\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
  // Also drawn at reduced size inside level_locked. The sprite called lock in Kit is a separate,
  // coloured drawing and does not follow changes made here.
  if (kind == "lock")
    return "<path d=\"M30 44 V32 C30 20 38 14 48 14 C58 14 66 20 66 32 V44\" " + St(8) +
           "/>"
           "<rect x=\"20\" y=\"42\" width=\"56\" height=\"42\" rx=\"9\" fill=\"#fff\"/>";
  if (kind == "brain")
    return "<path d=\"M46 18 C38 10 22 14 22 28 C12 30 10 46 18 52 C12 62 20 76 32 74 C36 84 46 84 "
           "48 78 C50 84 60 84 64 74 C76 76 84 62 78 52 C86 46 84 30 74 28 C74 14 58 10 50 18 Z\" "
           "fill=\"#fff\"/>"
           "<path d=\"M48 20 V76 M34 34 C40 36 40 44 34 48 M62 34 C56 36 56 44 62 48 M30 60 C36 58 "
           "40 62 40 68 M66 60 C60 58 56 62 56 68\" "
           "fill=\"none\" stroke=\"#000\" stroke-opacity=\"0.22\" stroke-width=\"4\" "
           "stroke-linecap=\"round\"/>";
  throw std::runtime_error("no icon " + kind);
}

// The icon in the rim colour, drawn a little lower as its shadow on a button.
std::string Shade(std::string icon) {
  // The parameter is a copy, so the caller's glyph stays white. The new text no longer matches the
  // pattern, which is why the search may resume at the same position without looping for ever.
  for (std::size_t at = 0; (at = icon.find("#ffffff", at)) != std::string::npos;)
    icon.replace(at, 7, "#000000");
  // The closing quote is part of the pattern so that longer colours which begin the same way, such
  // as #fff2b0, are not cut into something invalid.
  for (std::size_t at = 0; (at = icon.find("#fff\"", at)) != std::string::npos;)
    icon.replace(at, 5, "#000\"");
  // A button holds the shaded and the plain glyph in one document, where ids must be unique, so
  // the mask and the reference to it are both renamed. Without this the two copies would define
  // the same id twice.
  for (std::size_t at = 0; (at = icon.find("gearhole", at)) != std::string::npos; at += 9)
    icon.replace(at, 8, "gearhold");
  return icon;
}

// Every name must be a kind that Icon knows, or Kit throws. Each one becomes a sprite called icon_
// plus the name. A kind that is added to Icon but not listed here can still be used on a button,
// yet gets no picture of its own.
const char* kIcons[] = {
    "wand",      "shuffle", "hint",         "undo",     "pause", "settings", "exit",      "home",
    "theme",     "locate",  "autocomplete", "close",    "play",  "next",     "replay",    "sound",
    "sound_off", "video",   "rules",        "language", "mail",  "save",     "wallpaper", "hand",
    "cards",     "plus",    "check",        "star",     "lock",  "brain",    "fan"};

// A round glossy button with an icon; the bottom rim gives it the depth of a key.
Sprite RoundButton(const std::string& name, const Colours& c, const std::string& icon,
                   int size = 128) {
  // All shapes are laid out in a box of 128 units and scaled as one group, so that rim, gloss and
  // glyph keep their proportions.
  Sprite s{name, size, size, Grad("g", c), ""};
  // A size of 96 gives 0.75 and 160 gives 1.25. The division is by a double, since whole numbers
  // would cut both down to 0 or 1.
  const double k = size / 128.0;
  // Painting order makes the depth. The rim reaches down to y 127 and the face to 120, which
  // leaves 7 units of dark edge. The glyph shrinks to 84 units, so starting at 22, 20 puts its
  // middle at 64, 62, the centre of the face; the shaded copy lies 3 units lower and must be
  // painted first.
  s.body = fmt::format(
      "<g transform=\"scale({0})\">"
      "<circle cx=\"64\" cy=\"67\" r=\"60\" fill=\"{1}\"/>"
      "<circle cx=\"64\" cy=\"62\" r=\"58\" fill=\"url(#g)\"/>"
      "<path d=\"M18 52 C24 22 104 22 110 52 C96 40 32 40 18 52 Z\" fill=\"#ffffff\" "
      "fill-opacity=\"0.28\"/>"
      "<g transform=\"translate(22 23) scale(0.875)\" opacity=\"0.25\">{2}</g>"
      "<g transform=\"translate(22 20) scale(0.875)\">{3}</g></g>",
      k, c.edge, Shade(Icon(icon)), Icon(icon));
  return s;
}

// Tool bar button: a rounded tile that holds the icon, with room for a count badge.
Sprite ToolButton(const std::string& name, const Colours& c, const std::string& icon) {
  Sprite s{name, 160, 160, Grad("g", c), ""};
  // The glyph keeps its full 96 units here. Placed at 32, 29 it has its middle at 80, 77, which is
  // the centre of a face that runs from y 8 to 146. The rim below ends at 154, so 8 units of it
  // stay visible.
  s.body = fmt::format(
      "<rect x=\"8\" y=\"14\" width=\"144\" height=\"140\" rx=\"36\" fill=\"{}\"/>"
      "<rect x=\"8\" y=\"8\" width=\"144\" height=\"138\" rx=\"36\" fill=\"url(#g)\"/>"
      "<path d=\"M20 56 C24 22 136 22 140 56 C124 42 36 42 20 56 Z\" fill=\"#fff\" "
      "fill-opacity=\"0.25\"/>"
      "<g transform=\"translate(32 33)\" opacity=\"0.25\">{}</g><g transform=\"translate(32 "
      "29)\">{}</g>",
      c.edge, Shade(Icon(icon)), Icon(icon));
  return s;
}

// A pill button that stretches sideways: the rounded ends are the nine-slice borders.
Sprite PillButton(const std::string& name, const Colours& c) {
  Sprite s{name, 240, 120, Grad("g", c), ""};
  s.body = fmt::format(
      "<rect x=\"4\" y=\"10\" width=\"232\" height=\"106\" rx=\"50\" fill=\"{}\"/>"
      "<rect x=\"4\" y=\"4\" width=\"232\" height=\"104\" rx=\"50\" fill=\"url(#g)\"/>"
      "<rect x=\"24\" y=\"12\" width=\"192\" height=\"34\" rx=\"17\" fill=\"#fff\" "
      "fill-opacity=\"0.25\"/>",
      c.edge);
  // The ends are curved up to x 54 and again from 186, so insets of 60 keep them whole and leave
  // the 120 pixels between for stretching. Within that span each row has a single colour, which is
  // why the stretching does not show. A larger corner radius needs larger insets.
  s.border[0] = s.border[2] = 60;
  // Nothing is held at the top and bottom, so a change of height scales the rounded ends too and
  // alters their curve.
  s.border[1] = s.border[3] = 0;
  return s;
}

std::string CoinBody(double cx, double cy, double r) {
  // Placeholders are numbered because several values recur. Argument 4 is the raised centre of the
  // face, 5 its radius, 8 the line width, and 10 to 13 are the two ends of the shine. An argument
  // inserted in the middle shifts the numbers of those behind it.
  return fmt::format(
      "<circle cx=\"{0}\" cy=\"{1}\" r=\"{2}\" fill=\"{3}\"/>"
      "<circle cx=\"{0}\" cy=\"{4}\" r=\"{5}\" fill=\"{6}\"/>"
      "<circle cx=\"{0}\" cy=\"{4}\" r=\"{7}\" fill=\"none\" stroke=\"{3}\" stroke-width=\"{8}\"/>"
      "<path d=\"{9}\" fill=\"{3}\"/>"
      "<path d=\"M{10} {11} A{5} {5} 0 0 1 {12} {13}\" fill=\"none\" stroke=\"#fff\" "
      "stroke-opacity=\"0.6\" stroke-width=\"{8}\" stroke-linecap=\"round\"/>",
      cx, cy, r, kGoldDark, cy - r * 0.06, r * 0.9, kGold, r * 0.68, r * 0.08,
      StarPath(cx, cy - r * 0.04, r * 0.44, r * 0.2), cx - r * 0.62, cy - r * 0.45, cx - r * 0.1,
      cy - r * 0.86);
}

// The text in extra lands inside the tag, so it must consist of attributes such as fill or stroke
// and not of further elements.
std::string CardOutline(double x, double y, const std::string& extra) {
  return fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"16\" {}/>", x, y,
                     kCardW, kCardH, extra);
}

// Builds the sprites in one fixed sequence. Some steps edit or copy the last entry or reach back
// by position, so a new sprite must not be put between a push and the lines that go on using
// kit.back().
std::vector<Sprite> Kit() {
  std::vector<Sprite> kit;
  for (const char* icon : kIcons) {
    // The defs stay empty even for settings, because that glyph carries its mask within the body,
    // where SVG accepts it too.
    Sprite s{fmt::format("icon_{}", icon), 96, 96, "", Icon(icon)};
    kit.push_back(s);
  }
  // Tool bar: the four tools, each in its own colour.
  kit.push_back(ToolButton("tool_wand", kPurple, "wand"));
  kit.push_back(ToolButton("tool_shuffle", kOrange, "shuffle"));
  kit.push_back(ToolButton("tool_hint", kGreen, "hint"));
  kit.push_back(ToolButton("tool_undo", kBlue, "undo"));
  // Round buttons of the top bar and the dialogs.
  kit.push_back(RoundButton("btn_pause", kBlue, "pause"));
  kit.push_back(RoundButton("btn_settings", kBlue, "settings"));
  kit.push_back(RoundButton("btn_exit", kBlue, "exit"));
  kit.push_back(RoundButton("btn_theme", kTeal, "theme"));
  // The button shows the fan glyph in spite of its name; the cards glyph is drawn for icon_cards
  // alone.
  kit.push_back(RoundButton("btn_cards", kTeal, "fan"));
  kit.push_back(RoundButton("btn_locate", kTeal, "locate"));
  kit.push_back(RoundButton("btn_autocomplete", kOrange, "autocomplete"));
  kit.push_back(RoundButton("btn_close", kRed, "close", 96));
  kit.push_back(RoundButton("btn_home", kBlue, "home"));
  kit.push_back(RoundButton("btn_replay", kOrange, "replay"));
  kit.push_back(RoundButton("btn_play", kGreen, "play", 160));
  kit.push_back(RoundButton("btn_video", kPurple, "video"));
  kit.push_back(RoundButton("btn_save", kGreen, "save"));
  kit.push_back(RoundButton("btn_wallpaper", kBlue, "wallpaper"));
  kit.push_back(PillButton("btn_green", kGreen));
  kit.push_back(PillButton("btn_blue", kBlue));
  kit.push_back(PillButton("btn_orange", kOrange));
  kit.push_back(PillButton("btn_gray", kGray));
  kit.push_back(PillButton("btn_purple", kPurple));

  // Coins and counters.
  kit.push_back({"coin", 64, 64, "", CoinBody(32, 32, 30)});
  kit.push_back({"coin_big", 160, 160, "", CoinBody(80, 80, 76)});
  {
    Sprite s{"coin_counter", 300, 88, "", ""};
    s.body =
        "<rect x=\"4\" y=\"8\" width=\"292\" height=\"72\" rx=\"36\" fill=\"#10243d\" "
        "fill-opacity=\"0.72\" stroke=\"#ffffff\" stroke-opacity=\"0.35\" stroke-width=\"3\"/>" +
        CoinBody(44, 44, 40) +
        fmt::format(
            "<circle cx=\"258\" cy=\"44\" r=\"28\" fill=\"{}\" stroke=\"{}\" stroke-width=\"3\"/>"
            "<path d=\"M258 30 V58 M244 44 H272\" stroke=\"#fff\" stroke-width=\"8\" "
            "stroke-linecap=\"round\"/>",
            kGreen.bottom, kGreen.edge);
    // The coin ends at x 84 and the ring round the plus sign begins at 228.5, so insets of 92 on
    // both sides keep the two undistorted. The 116 pixels from 92 to 208 are plain bar and take up
    // the stretching.
    s.border[0] = 92;
    s.border[2] = 92;
    kit.push_back(s);
  }
  {
    Sprite s{"badge_count", 56, 56, "", ""};
    s.body = fmt::format(
        "<circle cx=\"28\" cy=\"28\" r=\"25\" fill=\"{}\" stroke=\"#fff\" stroke-width=\"4\"/>",
        kRed.bottom);
    // The insets take 54 of the 56 pixels, leaving a column 2 pixels wide in the middle of the
    // disc. Stretching that column turns the circle into a pill, so a longer number fits without
    // the ends becoming oval.
    s.border[0] = s.border[2] = 27;
    kit.push_back(s);
  }
  {
    Sprite s{"badge_price", 160, 60, "", ""};
    s.body =
        "<rect x=\"2\" y=\"4\" width=\"156\" height=\"52\" rx=\"26\" fill=\"#1c2b3d\" "
        "stroke=\"#fff\" stroke-width=\"3\"/>" +
        CoinBody(30, 30, 22);
    // The left inset clears the coin, whose edge is at 30 + 22 = 52. The right one begins at 160 -
    // 28 = 132, exactly where the bar's end starts to curve.
    s.border[0] = 58;
    s.border[2] = 28;
    kit.push_back(s);
  }
  {
    // Same disc and size as badge_count, but the tick would be distorted by stretching, so no
    // border is set.
    Sprite s{"badge_free", 56, 56, "", ""};
    s.body = fmt::format(
        "<circle cx=\"28\" cy=\"28\" r=\"25\" fill=\"{}\" stroke=\"#fff\" stroke-width=\"4\"/>"
        "<path d=\"M16 29 L25 38 L41 19\" fill=\"none\" stroke=\"#fff\" stroke-width=\"6\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
        kGreen.bottom);
    kit.push_back(s);
  }

  // Table: pile frames, highlight and glows. Glow sprites are the card grown by the shadow pad.
  const int g = kShadowPad;
  kit.push_back({"pile_frame", kCardW, kCardH, "", CardOutline(2, 2, "")});
  // An inset of 3 with a stroke 4 wide leaves 1 pixel free along the picture's edge, so the line
  // is not clipped. The width and height shrink by 6 to keep that margin equal on both sides.
  kit.back().body = fmt::format(
      "<rect x=\"3\" y=\"3\" width=\"{}\" height=\"{}\" rx=\"15\" fill=\"#000\" "
      "fill-opacity=\"0.16\" stroke=\"#fff\" stroke-opacity=\"0.45\" stroke-width=\"4\"/>",
      kCardW - 6, kCardH - 6);
  // The copy is taken after the body has been set, so the foundation starts from the finished
  // frame. Pushing an element of the same vector is allowed by the standard, even when the storage
  // has to grow.
  kit.push_back(kit.back());
  kit.back().name = "pile_foundation";
  // The letter is appended, so it lies over the frame. Its place is a fixed number and is not
  // derived from kCardW and kCardH, so a new card size means moving it by hand; the same goes for
  // the arrows of pile_stock.
  kit.back().body +=
      "<text x=\"120\" y=\"206\" text-anchor=\"middle\" font-family=\"Noto Sans\" "
      "font-weight=\"bold\" font-size=\"120\" fill=\"#fff\" fill-opacity=\"0.3\">A</text>";
  kit.push_back(kit.back());
  kit.back().name = "pile_stock";
  // At this point the list ends with pile_frame, pile_foundation and pile_stock, so size minus 3
  // is the plain frame. It is fetched again because the entry just copied brought the letter
  // along. A sprite pushed between these three would make the index point at the wrong one.
  kit.back().body =
      kit[kit.size() - 3].body +
      "<g transform=\"translate(120 168)\" fill=\"none\" stroke=\"#fff\" stroke-opacity=\"0.45\" "
      "stroke-width=\"10\" stroke-linecap=\"round\">"
      "<path d=\"M-40 -10 A42 42 0 0 1 36 -22\"/><path d=\"M40 10 A42 42 0 0 1 -36 22\"/></g>"
      "<path d=\"M146 128 L162 148 L136 152 Z M94 208 L78 188 L104 184 Z\" fill=\"#fff\" "
      "fill-opacity=\"0.45\"/>";
  {
    Sprite s{"card_highlight", kCardW + 2 * g, kCardH + 2 * g, "", ""};
    // A blur spreads beyond its shape, and whatever falls outside the filter region is cut off.
    // The region therefore reaches 20 percent past the box on every side.
    s.defs =
        "<filter id=\"glow\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\"><feGaussianBlur "
        "stdDeviation=\"4\"/></filter>";
    // The card's edge lies at g. The blurred outline runs 2 pixels outside it and is 10 wide, so
    // before blurring it covers from 3 pixels inside the edge to 7 outside. The sharp line on top
    // runs 1 pixel outside and covers from 1 inside to 3 outside, giving the glow a clear core.
    s.body = fmt::format(
        "<rect x=\"{0}\" y=\"{0}\" width=\"{1}\" height=\"{2}\" rx=\"18\" fill=\"none\" "
        "stroke=\"#ffd54a\" stroke-width=\"10\" filter=\"url(#glow)\"/>"
        "<rect x=\"{3}\" y=\"{3}\" width=\"{4}\" height=\"{5}\" rx=\"17\" fill=\"none\" "
        "stroke=\"#ffe98a\" stroke-width=\"4\"/>",
        g - 2, kCardW + 4, kCardH + 4, g - 1, kCardW + 2, kCardH + 2);
    // The outline's corner starts at g - 2 and has radius 18, so it ends at g + 16. The further 8
    // pixels keep the corner's blur out of the part that stretches.
    s.border[0] = s.border[1] = s.border[2] = s.border[3] = g + 24;
    kit.push_back(s);
    // Starting from a copy keeps the size, the blur filter and the insets equal to those of
    // card_highlight, so the glows can be laid over a card at the same offset. The name and the
    // body are what has to be replaced.
    Sprite ghost = s;
    ghost.name = "ghost_glow";
    ghost.body = fmt::format(
        "<rect x=\"{0}\" y=\"{0}\" width=\"{1}\" height=\"{2}\" rx=\"18\" fill=\"#bfe8ff\" "
        "fill-opacity=\"0.35\" stroke=\"#8fd8ff\" stroke-width=\"10\" filter=\"url(#glow)\"/>",
        g - 2, kCardW + 4, kCardH + 4);
    kit.push_back(ghost);
    Sprite stock = s;
    stock.name = "stock_highlight";
    // The light fill lets the pile underneath show through, while the stroke is 2 pixels wider
    // than in the other two glows.
    stock.body = fmt::format(
        "<rect x=\"{0}\" y=\"{0}\" width=\"{1}\" height=\"{2}\" rx=\"18\" fill=\"#ffd54a\" "
        "fill-opacity=\"0.22\" stroke=\"#ffd54a\" stroke-width=\"12\" filter=\"url(#glow)\"/>",
        g - 2, kCardW + 4, kCardH + 4);
    kit.push_back(stock);
  }

  // Dialog pieces.
  {
    Sprite s{"dialog_panel", 240, 240, "", ""};
    s.defs = Grad("g", {"#fffdf6", "#f6ead0", ""});
    s.body =
        "<rect x=\"4\" y=\"10\" width=\"232\" height=\"226\" rx=\"44\" fill=\"#8a6a3a\" "
        "fill-opacity=\"0.45\"/>"
        "<rect x=\"4\" y=\"4\" width=\"232\" height=\"226\" rx=\"44\" fill=\"url(#g)\" "
        "stroke=\"#e3c98f\" stroke-width=\"4\"/>"
        "<rect x=\"16\" y=\"16\" width=\"208\" height=\"202\" rx=\"34\" fill=\"none\" "
        "stroke=\"#ffffff\" stroke-width=\"3\"/>";
    s.border[0] = s.border[1] = s.border[2] = s.border[3] = 64;
    kit.push_back(s);
  }
  {
    Sprite s{"dialog_title", 480, 140, "", ""};
    s.defs = Grad("g", kOrange);
    // The ribbon is painted from back to front: the notched tails, the dark folds, then the bar.
    // The folds begin at y 104 and the bar reaches 106, so it covers their upper edge and the
    // tails seem to turn behind it. Painted in another order the folds would lie on the bar.
    s.body = fmt::format(
        "<path d=\"M4 40 H60 V120 H4 L24 80 Z\" fill=\"{0}\"/><path d=\"M476 40 H420 V120 H476 "
        "L456 80 Z\" fill=\"{0}\"/>"
        "<path d=\"M60 120 L40 104 H60 Z M420 120 L440 104 H420 Z\" fill=\"#6e3a08\"/>"
        "<rect x=\"40\" y=\"14\" width=\"400\" height=\"92\" rx=\"18\" fill=\"url(#g)\" "
        "stroke=\"{0}\" stroke-width=\"4\"/>"
        "<rect x=\"56\" y=\"22\" width=\"368\" height=\"26\" rx=\"13\" fill=\"#fff\" "
        "fill-opacity=\"0.3\"/>",
        kOrange.edge);
    // The tails, the folds and the rounded ends of the gloss lie within 69 pixels of either side,
    // so an inset of 90 keeps them whole. What stretches is the plain bar from 90 to 390.
    s.border[0] = s.border[2] = 90;
    kit.push_back(s);
  }
  // A square of one colour looks the same at any stretch, so it can cover any area without insets.
  kit.push_back({"overlay", 8, 8, "", "<rect width=\"8\" height=\"8\" fill=\"#ffffff\"/>"});
  {
    Sprite on{"toggle_on", 160, 88, "", ""};
    // The track is the same in both states and the knob's places, 116 and 44, mirror each other
    // about the middle at 80. The mark sits on the side the knob leaves free, so the state can be
    // read from its shape as well as from the colour.
    on.body = fmt::format(
        "<rect x=\"4\" y=\"6\" width=\"152\" height=\"76\" rx=\"38\" fill=\"{}\" stroke=\"{}\" "
        "stroke-width=\"3\"/>"
        "<circle cx=\"116\" cy=\"44\" r=\"30\" fill=\"#fff\"/><path d=\"M30 44 L42 56 L62 32\" "
        "fill=\"none\" stroke=\"#fff\" stroke-width=\"7\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\"/>",
        kGreen.bottom, kGreen.edge);
    kit.push_back(on);
    Sprite off{"toggle_off", 160, 88, "", ""};
    off.body = fmt::format(
        "<rect x=\"4\" y=\"6\" width=\"152\" height=\"76\" rx=\"38\" fill=\"{}\" stroke=\"{}\" "
        "stroke-width=\"3\"/>"
        "<circle cx=\"44\" cy=\"44\" r=\"30\" fill=\"#fff\"/><path d=\"M100 32 L124 56 M124 32 "
        "L100 56\" stroke=\"#fff\" stroke-width=\"7\" stroke-linecap=\"round\"/>",
        kGray.bottom, kGray.edge);
    kit.push_back(off);
    // Both radio pictures have a disc of radius 27 at the same centre, so choosing an option adds
    // the dot and recolours the ring without a jump.
    Sprite radioOn{
        "radio_on", 64, 64, "",
        fmt::format("<circle cx=\"32\" cy=\"32\" r=\"27\" fill=\"#fff\" stroke=\"{}\" "
                    "stroke-width=\"5\"/><circle cx=\"32\" cy=\"32\" r=\"15\" fill=\"{}\"/>",
                    kGreen.edge, kGreen.bottom)};
    kit.push_back(radioOn);
    Sprite radioOff{
        "radio_off", 64, 64, "",
        fmt::format(
            "<circle cx=\"32\" cy=\"32\" r=\"27\" fill=\"#fff\" stroke=\"{}\" stroke-width=\"5\"/>",
            kGray.edge)};
    kit.push_back(radioOff);
  }
  {
    // One outline serves both stars, so a lit star covers an unlit one exactly and the two can be
    // swapped in place.
    const std::string lit = StarPath(64, 66, 58, 26);
    kit.push_back(
        {"star_lit", 128, 128,
         "<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
         "stop-color=\"#ffe066\"/><stop offset=\"1\" stop-color=\"#f5a300\"/></linearGradient>",
         fmt::format("<path d=\"{}\" fill=\"url(#g)\" stroke=\"#c27400\" stroke-width=\"5\" "
                     "stroke-linejoin=\"round\"/>"
                     "<path d=\"M44 52 L60 30\" stroke=\"#fff\" stroke-opacity=\"0.7\" "
                     "stroke-width=\"7\" stroke-linecap=\"round\"/>",
                     lit)});
    kit.push_back({"star_unlit", 128, 128, "",
                   fmt::format("<path d=\"{}\" fill=\"#8c96a3\" fill-opacity=\"0.55\" "
                               "stroke=\"#5f6873\" stroke-width=\"5\" stroke-linejoin=\"round\"/>",
                               lit)});
  }
  kit.push_back(
      {"lock", 96, 96, "",
       fmt::format("<g transform=\"translate(0 2)\"><path d=\"M30 44 V32 C30 20 38 14 48 14 C58 14 "
                   "66 20 66 32 V44\" fill=\"none\" stroke=\"#7d8894\" stroke-width=\"9\"/>"
                   "<rect x=\"18\" y=\"42\" width=\"60\" height=\"44\" rx=\"10\" fill=\"{}\" "
                   "stroke=\"{}\" stroke-width=\"3\"/>"
                   "<circle cx=\"48\" cy=\"60\" r=\"6\" fill=\"#5b4210\"/><rect x=\"45\" y=\"62\" "
                   "width=\"6\" height=\"12\" rx=\"3\" fill=\"#5b4210\"/></g>",
                   kGold, kGoldDark)});
  {
    Sprite s{"medal", 160, 200, "", ""};
    // The two ribbons end at y 70, and the disc, painted after them, begins at 66 and hides the
    // ends. The second ribbon crosses over the first, so the order of the two decides which one
    // lies in front.
    s.body = fmt::format(
        "<path d=\"M44 4 H76 L92 70 H60 Z\" fill=\"{}\"/><path d=\"M116 4 H84 L68 70 H100 Z\" "
        "fill=\"{}\"/>"
        "<circle cx=\"80\" cy=\"128\" r=\"62\" fill=\"{}\"/><circle cx=\"80\" cy=\"124\" r=\"56\" "
        "fill=\"{}\"/>"
        "<circle cx=\"80\" cy=\"124\" r=\"42\" fill=\"none\" stroke=\"{}\" stroke-width=\"4\"/>"
        "<path d=\"{}\" fill=\"#fff6d0\"/>",
        kBlue.bottom, kRed.bottom, kGoldDark, kGold, kGoldDark, StarPath(80, 126, 30, 13));
    kit.push_back(s);
  }
  {
    Sprite bg{"progress_bg", 120, 48, "",
              "<rect x=\"2\" y=\"2\" width=\"116\" height=\"44\" rx=\"22\" fill=\"#1c2b3d\" "
              "fill-opacity=\"0.75\" stroke=\"#fff\" stroke-opacity=\"0.6\" stroke-width=\"3\"/>"};
    // The end of the bar curves from x 2 to 24, the same width as the inset. If the radius of 22
    // changes, the inset has to change with it.
    bg.border[0] = bg.border[2] = 24;
    kit.push_back(bg);
    // The picture has the size of progress_bg, but the bar lies 4 pixels further in on every side,
    // so the track shows as a rim when one is laid over the other. Its curve from 6 to 24 also
    // matches the inset.
    Sprite fill{"progress_fill", 120, 48, Grad("g", kGreen),
                "<rect x=\"6\" y=\"6\" width=\"108\" height=\"36\" rx=\"18\" "
                "fill=\"url(#g)\"/><rect x=\"16\" y=\"10\" width=\"88\" height=\"10\" rx=\"5\" "
                "fill=\"#fff\" fill-opacity=\"0.35\"/>"};
    fill.border[0] = fill.border[2] = 24;
    kit.push_back(fill);
  }
  // Map: path pieces, level stops, the pointer and the plane.
  kit.push_back({"map_path_dot", 32, 32, "",
                 "<circle cx=\"16\" cy=\"16\" r=\"11\" fill=\"#fff\" stroke=\"#6b4f2a\" "
                 "stroke-opacity=\"0.5\" stroke-width=\"3\"/>"});
  // Round caps lengthen each dash of 2 by 6 at both ends, so a dash shows as a short pill of 14
  // pixels. They start at y 8, 32, 56 and 80. As the step of 24 goes into the height of 96 four
  // times, pieces set end to end keep an even rhythm.
  kit.push_back({"map_path_segment", 32, 96, "",
                 "<path d=\"M16 8 V88\" stroke=\"#fff\" stroke-width=\"12\" "
                 "stroke-linecap=\"round\" stroke-dasharray=\"2 22\"/>"});
  // Pushes a stop directly into kit, which it captures by reference. The extra shapes are painted
  // last, over the face and its gloss. The white disc of radius 62 under a face of 54 gives the
  // ring of 8 pixels, and the rim lies 6 pixels lower for depth.
  auto stop = [&](const std::string& name, const Colours& c, const std::string& extra) {
    Sprite s{name, 144, 144, Grad("g", c), ""};
    s.body = fmt::format(
        "<circle cx=\"72\" cy=\"78\" r=\"62\" fill=\"{}\"/><circle cx=\"72\" cy=\"72\" r=\"62\" "
        "fill=\"#fff\"/>"
        "<circle cx=\"72\" cy=\"72\" r=\"54\" fill=\"url(#g)\"/><path d=\"M30 60 C36 30 108 30 114 "
        "60 C100 48 44 48 30 60 Z\" fill=\"#fff\" fill-opacity=\"0.3\"/>{}",
        c.edge, extra);
    kit.push_back(s);
  };
  stop("level_unlocked", kBlue, "");
  // Scaled by 0.58 the glyph is about 56 pixels wide, so an offset of 44 puts its middle close to
  // 72, the centre of the stop.
  stop("level_locked", kGray,
       "<g transform=\"translate(44 44) scale(0.58)\" opacity=\"0.85\">" + Icon("lock") + "</g>");
  // The additional ring reaches 68.5 pixels from the centre at 72, so it still fits in the picture
  // with 3.5 pixels to spare.
  stop(
      "level_latest", kOrange,
      "<circle cx=\"72\" cy=\"72\" r=\"66\" fill=\"none\" stroke=\"#ffe98a\" stroke-width=\"5\"/>");
  stop("level_completed", kGreen, "");
  {
    Sprite s{"level_pointer", 120, 160, Grad("g", kRed), ""};
    // The tip of the pin is at 60, 148 and not on the lower edge of the picture, because the
    // shadow needs room below it. Code that aims the pointer at a place has to allow for those 12
    // pixels.
    s.body =
        "<ellipse cx=\"60\" cy=\"150\" rx=\"24\" ry=\"7\" fill=\"#000\" fill-opacity=\"0.25\"/>"
        "<path d=\"M60 148 C52 128 14 100 14 60 C14 32 34 12 60 12 C86 12 106 32 106 60 C106 100 "
        "68 128 60 148 Z\" fill=\"url(#g)\" stroke=\"#fff\" stroke-width=\"6\"/>"
        "<circle cx=\"60\" cy=\"58\" r=\"22\" fill=\"#fff\"/>" +
        fmt::format("<path d=\"{}\" fill=\"{}\"/>", StarPath(60, 59, 15, 6.5), kRed.bottom);
    kit.push_back(s);
  }
  {
    // The plane that carries the player to a new sight: a small propeller plane, side view, facing
    // right.
    Sprite s{"plane", 320, 200, "", ""};
    // Two colours recur by number: 0 for the fin and the stripe, 1 for the wing. The fuselage
    // follows the fin so as to cover its foot, and the wing comes after the stripe that it
    // crosses. The propeller is a faint ellipse instead of blades, which reads as turning in a
    // still picture.
    s.body = fmt::format(
        "<path d=\"M70 70 L40 30 H62 L104 72 Z\" fill=\"{0}\"/>"  // tail fin
        "<path d=\"M48 98 C48 78 80 68 120 68 H236 C268 68 290 82 296 98 C290 114 268 124 236 124 "
        "H110 C76 124 48 116 48 98 Z\" fill=\"#f7f7f2\" stroke=\"#445566\" stroke-width=\"4\"/>"
        "<path d=\"M60 104 H290\" stroke=\"{0}\" stroke-width=\"10\"/>"
        "<path d=\"M150 104 L126 168 H156 L200 104 Z\" fill=\"{1}\" stroke=\"#445566\" "
        "stroke-width=\"3\"/>"  // wing
        "<path d=\"M220 74 C236 74 256 80 266 92 H222 Z\" fill=\"#8fd0ff\" stroke=\"#445566\" "
        "stroke-width=\"3\"/>"
        "<circle cx=\"150\" cy=\"88\" r=\"8\" fill=\"#8fd0ff\"/><circle cx=\"176\" cy=\"88\" "
        "r=\"8\" fill=\"#8fd0ff\"/><circle cx=\"124\" cy=\"88\" r=\"8\" fill=\"#8fd0ff\"/>"
        "<rect x=\"294\" y=\"90\" width=\"10\" height=\"16\" rx=\"3\" fill=\"#445566\"/>"
        "<ellipse cx=\"306\" cy=\"98\" rx=\"6\" ry=\"44\" fill=\"#445566\" fill-opacity=\"0.35\"/>",
        kRed.bottom, kBlue.bottom);
    kit.push_back(s);
  }
  {
    Sprite s{"wand", 256, 256, "", ""};
    s.defs = "<filter id=\"soft\"><feGaussianBlur stdDeviation=\"6\"/></filter>";
    // The glow goes first so that it stays behind the star, which has the same centre at 184, 72.
    // The stick is one line painted twice, 26 wide in dark and 16 wide in purple, which leaves an
    // outline of 5 pixels on each side. Its white end runs in under the star.
    s.body = fmt::format(
        "<circle cx=\"184\" cy=\"72\" r=\"48\" fill=\"#fff3a0\" fill-opacity=\"0.7\" "
        "filter=\"url(#soft)\"/>"
        "<path d=\"M48 212 L170 90\" stroke=\"#3a2a52\" stroke-width=\"26\" "
        "stroke-linecap=\"round\"/>"
        "<path d=\"M48 212 L170 90\" stroke=\"#6c4fa0\" stroke-width=\"16\" "
        "stroke-linecap=\"round\"/>"
        "<path d=\"M150 110 L170 90\" stroke=\"#fff\" stroke-width=\"16\" "
        "stroke-linecap=\"round\"/>"
        "<path d=\"{}\" fill=\"{}\" stroke=\"#fff\" stroke-width=\"4\" stroke-linejoin=\"round\"/>"
        "<path d=\"M92 52 v24 M80 64 h24 M214 150 v20 M204 160 h20 M226 36 v14 M219 43 h14\" "
        "stroke=\"#fff6b0\" stroke-width=\"6\" stroke-linecap=\"round\"/>",
        StarPath(184, 72, 40, 17), kGold);
    kit.push_back(s);
  }
  {
    Sprite s{"intelligence_meter", 320, 104, Grad("g", kPurple), ""};
    // At a scale of 0.72 the glyph is about 69 pixels wide, so the offset 18, 16 brings its middle
    // close to the medallion's centre at 52, 50.
    s.body =
        "<rect x=\"30\" y=\"18\" width=\"286\" height=\"68\" rx=\"34\" fill=\"#10243d\" "
        "fill-opacity=\"0.72\" stroke=\"#fff\" stroke-opacity=\"0.35\" stroke-width=\"3\"/>"
        "<circle cx=\"52\" cy=\"52\" r=\"48\" fill=\"#4f2c97\"/><circle cx=\"52\" cy=\"50\" "
        "r=\"46\" fill=\"url(#g)\" stroke=\"#fff\" stroke-width=\"4\"/>"
        "<g transform=\"translate(18 16) scale(0.72)\">" +
        Icon("brain") + "</g>";
    // The medallion ends at x 100 and is held by the left inset of 110. On the right the bar
    // starts to curve at 282, just inside the inset that begins at 280.
    s.border[0] = 110;
    s.border[2] = 40;
    kit.push_back(s);
  }
  {
    // Guidance spotlight: clear in the middle, darkening outwards; stretched over the target.
    Sprite s{"spotlight", 256, 256,
             "<radialGradient id=\"r\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0.55\" "
             "stop-color=\"#000\" stop-opacity=\"0\"/>"
             "<stop offset=\"0.8\" stop-color=\"#000\" stop-opacity=\"0.55\"/><stop offset=\"1\" "
             "stop-color=\"#000\" stop-opacity=\"0.7\"/></radialGradient>",
             "<rect width=\"256\" height=\"256\" fill=\"url(#r)\"/>"};
    // The middle is clear up to 0.55 of the radius, about 70 of 128 pixels, so the target should
    // fit within that share of the stretched picture. Beyond the last stop a gradient keeps its
    // final value, so the corners stay at an opacity of 0.7 without a visible edge.
    kit.push_back(s);
    // The fingertip is near 50, 14, not at the picture's centre or corner, so a position meant for
    // the tip needs that offset.
    kit.push_back(
        {"hand_pointer", 128, 128, "",
         "<path d=\"M44 20 C44 12 56 12 56 20 V60 L58 46 C58 38 70 38 70 46 V62 L72 52 C72 44 84 "
         "44 84 52 V66 L86 60 C86 52 98 52 98 60 V90 C98 108 86 120 68 120 H60 C48 120 40 114 34 "
         "104 L16 76 C12 68 22 62 28 68 L44 84 Z\" "
         "fill=\"#fff\" stroke=\"#24313f\" stroke-width=\"5\" stroke-linejoin=\"round\"/>"});
  }
  // Decoration for backgrounds and particles.
  {
    Sprite a{"bird_0", 96, 64, "",
             "<path d=\"M6 30 C24 10 40 14 48 34 C56 14 72 10 90 30 C70 24 58 30 48 44 C38 30 26 "
             "24 6 30 Z\" fill=\"#2b3440\"/>"};
    kit.push_back(a);
    // Size and body position match bird_0, while the wing tips drop from y 30 to y 44. Showing the
    // two in turn moves the wings and leaves the body where it is.
    Sprite b{"bird_1", 96, 64, "",
             "<path d=\"M6 44 C24 40 40 36 48 34 C56 36 72 40 90 44 C70 34 58 32 48 42 C38 32 26 "
             "34 6 44 Z\" fill=\"#2b3440\"/>"};
    kit.push_back(b);
    // The gradient is measured in the ellipse's own box, so it flattens along with it and reaches
    // zero opacity right at the outline. Puffs can therefore overlap without showing an edge.
    kit.push_back({"fog_puff", 256, 128,
                   "<radialGradient id=\"r\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0\" "
                   "stop-color=\"#fff\" stop-opacity=\"0.8\"/><stop offset=\"1\" "
                   "stop-color=\"#fff\" stop-opacity=\"0\"/></radialGradient>",
                   "<ellipse cx=\"128\" cy=\"64\" rx=\"128\" ry=\"64\" fill=\"url(#r)\"/>"});
    kit.push_back({"particle_star", 64, 64, "",
                   fmt::format("<path d=\"{}\" fill=\"#fff6c0\"/>", StarPath(32, 33, 30, 12))});
    kit.push_back({"particle_spark", 64, 64,
                   "<radialGradient id=\"r\"><stop offset=\"0\" stop-color=\"#fff\"/><stop "
                   "offset=\"0.3\" stop-color=\"#fff3a0\" stop-opacity=\"0.8\"/><stop offset=\"1\" "
                   "stop-color=\"#ffd54a\" stop-opacity=\"0\"/></radialGradient>",
                   "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"url(#r)\"/>"});
    // Plain white, so a colour multiplied over it comes out unchanged and one picture serves for
    // every colour of confetti.
    kit.push_back({"particle_confetti", 24, 40, "",
                   "<rect x=\"2\" y=\"2\" width=\"20\" height=\"36\" rx=\"4\" fill=\"#fff\"/>"});
  }
  // Theme list item backgrounds, one per kind of theme background.
  const Colours kinds[4] = {{"#5bc0eb", "#1f6fb2", "#154a7a"},
                            {"#ffcf70", "#e0892a", "#9a5410"},
                            {"#7ed37a", "#2f8a4e", "#1d5c33"},
                            {"#8e7ae8", "#3b2d8c", "#241a5c"}};
  // The position in kinds becomes the number in the sprite's name, theme_item_bg_0 to
  // theme_item_bg_3. Changing the order of the colours therefore changes which background each
  // number stands for.
  for (int i = 0; i < 4; ++i) {
    Sprite s{fmt::format("theme_item_bg_{}", i), 480, 240, Grad("g", kinds[i]), ""};
    s.body = fmt::format(
        "<rect x=\"4\" y=\"10\" width=\"472\" height=\"226\" rx=\"36\" fill=\"{}\"/>"
        "<rect x=\"4\" y=\"4\" width=\"472\" height=\"226\" rx=\"36\" fill=\"url(#g)\" "
        "stroke=\"#fff\" stroke-opacity=\"0.6\" stroke-width=\"4\"/>"
        "<path d=\"M40 4 H200 L120 230 H4 V40 Z\" fill=\"#fff\" fill-opacity=\"0.08\"/>",
        kinds[i].edge);
    // The corners end 40 pixels in, within the insets of 48. The slanted sheen crosses the middle,
    // so its angle changes with the stretching, but the corners do not.
    s.border[0] = s.border[1] = s.border[2] = s.border[3] = 48;
    kit.push_back(s);
  }
  // 180 by 320 is one sixth of the 1080 by 1920 of a sight, so the placeholder has the same
  // proportions as the picture it stands for.
  kit.push_back({"sight_placeholder", 180, 320, "",
                 "<rect x=\"2\" y=\"2\" width=\"176\" height=\"316\" rx=\"18\" fill=\"#c9d2db\"/>"
                 "<g transform=\"translate(42 112)\" fill=\"none\" stroke=\"#fff\" "
                 "stroke-width=\"8\" stroke-linejoin=\"round\">"
                 "<path d=\"M6 24 H28 L36 12 H60 L68 24 H90 V86 H6 Z\"/><circle cx=\"48\" "
                 "cy=\"54\" r=\"18\"/></g>"});
  // The picture is 10 pixels larger on every side than sight_placeholder. The line covers from 1
  // to 11 pixels in, so around a centred picture of that size it overlaps the edge by 1 pixel and
  // leaves no gap.
  kit.push_back({"sight_frame", 200, 340, "",
                 "<rect x=\"6\" y=\"6\" width=\"188\" height=\"328\" rx=\"20\" fill=\"none\" "
                 "stroke=\"#fff\" stroke-width=\"10\"/>"});
  // The frame's corners finish curving 26 pixels in, so 32 keeps them round when the frame is
  // stretched over a picture of another size.
  kit.back().border[0] = kit.back().border[1] = kit.back().border[2] = kit.back().border[3] = 32;
  // The white ring covers radii 126 to 138 and the gold line, painted over it, 136 to 140. The
  // line thus ends exactly at the edge of the picture, and the opening is 252 pixels across.
  kit.push_back({"round_frame", 280, 280, "",
                 fmt::format("<circle cx=\"140\" cy=\"140\" r=\"132\" fill=\"none\" "
                             "stroke=\"#fff\" stroke-width=\"12\"/>"
                             "<circle cx=\"140\" cy=\"140\" r=\"138\" fill=\"none\" stroke=\"{}\" "
                             "stroke-width=\"4\"/>",
                             kGoldDark)});
  return kit;
}

// Language emblems: a round badge of stripes with the language code, not a country's flag.
std::vector<Sprite> Emblems() {
  static const char* codes[] = {"en", "ar", "bg", "zh_CN", "zh_TW", "cz", "da", "nl", "fi", "fr",
                                "de", "el", "hu", "is",    "in",    "it", "ja", "ko", "lv", "lt",
                                "no", "pl", "pt", "ro",    "ru",    "sr", "sk", "sl", "es", "sv",
                                "th", "tr", "uk", "vi",    "lb",    "hr", "ms", "hi"};
  static const char* palette[] = {"#e2403a", "#2a78d6", "#2f9d3c", "#f2b430", "#7a4ad8",
                                  "#1f9c9a", "#f08a1c", "#24313f", "#ffffff"};
  std::vector<Sprite> list;
  // Counts the position in codes and feeds into the choice of c3. A code inserted in the middle
  // can therefore change the third stripe of the emblems after it, whereas one appended at the end
  // leaves the others as they are.
  int n = 0;
  for (const char* code : codes) {
    // A 32 bit FNV-1a hash of the code picks the colours and the pattern, so a code gets the same
    // emblem in every run and its file is not rewritten. Unsigned arithmetic wraps by definition.
    // For en the result is 1092248970.
    unsigned h = 2166136261u;
    for (const char* c = code; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
    // Taking the remainder by 8 leaves out the ninth colour, white, so the first stripe is always
    // coloured. For en it is 2, the green #2f9d3c.
    const char* a = palette[h % 8];
    // This choice may be white. For en the sum is 136531121 + 1 + 1, which leaves 7 when divided
    // by 9, the dark #24313f.
    const char* b = palette[(h / 8 + 1 + h % 7) % 9];
    // Comparing the pointers is enough, as both come from the same table. Since a is never white,
    // switching b to white always gives two different colours.
    if (a == b) b = "#ffffff";
    const char* c3 = palette[(h / 97 + n) % 8];
    std::string stripes;
    // For en, 84019151 leaves 2, so it takes the diagonal pattern, dark in the lower right half
    // over green. That pattern has two colours and ignores c3.
    switch ((h / 13) % 3) {
      case 0:
        stripes = fmt::format(
            "<rect width=\"96\" height=\"32\" fill=\"{}\"/><rect y=\"32\" width=\"96\" "
            "height=\"32\" fill=\"{}\"/><rect y=\"64\" width=\"96\" height=\"32\" fill=\"{}\"/>",
            a, b, c3);
        break;
      case 1:
        stripes = fmt::format(
            "<rect width=\"32\" height=\"96\" fill=\"{}\"/><rect x=\"32\" width=\"32\" "
            "height=\"96\" fill=\"{}\"/><rect x=\"64\" width=\"32\" height=\"96\" fill=\"{}\"/>",
            a, b, c3);
        break;
      default:
        stripes = fmt::format(
            "<rect width=\"96\" height=\"96\" fill=\"{}\"/><path d=\"M0 96 L96 0 V96 Z\" "
            "fill=\"{}\"/>",
            a, b);
        break;
    }
    // The two Chinese scripts are told apart by their own word for the script.
    std::string label = code;
    // Only the text changes. The sprite's name is built from code, so these emblems are still
    // called flag_zh_CN and flag_zh_TW. The characters need the second font in the list below when
    // the first one lacks them.
    if (label == "zh_CN") label = "简";
    if (label == "zh_TW") label = "繁";
    Sprite s{fmt::format("flag_{}", code), 96, 96,
             "<clipPath id=\"c\"><circle cx=\"48\" cy=\"48\" r=\"44\"/></clipPath>", ""};
    // The stripes are square and are cut to a circle by the clip. The white ring of the same
    // radius is painted over the cut edge, and the label comes last on a nearly opaque plate so
    // that it stays readable on any pair of colours.
    s.body = fmt::format(
        "<g clip-path=\"url(#c)\">{}</g><circle cx=\"48\" cy=\"48\" r=\"44\" fill=\"none\" "
        "stroke=\"#fff\" stroke-width=\"5\"/>"
        "<rect x=\"20\" y=\"33\" width=\"56\" height=\"30\" rx=\"15\" fill=\"#fff\" "
        "fill-opacity=\"0.92\"/>"
        "<text x=\"48\" y=\"56\" text-anchor=\"middle\" font-family=\"Noto Sans, WenQuanYi Micro "
        "Hei\" font-weight=\"bold\" font-size=\"22\" fill=\"{}\">{}</text>",
        stripes, kInk, label);
    list.push_back(s);
    ++n;
  }
  return list;
}

}  // namespace

// Writes the SVG files to svgDir and the descriptions to pngDir, and leaves the pictures
// themselves to whoever carries out the returned jobs. An exception from building or writing ends
// the run, and no jobs are returned.
std::vector<RasterJob> WriteUiKit(const std::filesystem::path& svgDir,
                                  const std::filesystem::path& pngDir) {
  std::vector<Sprite> all = Kit();
  for (auto& e : Emblems()) all.push_back(e);
  std::vector<RasterJob> jobs;
  for (const auto& s : all) {
    // The order of the values follows the fields of SvgDoc: width, height, defs, body. The casts
    // are needed because braces do not allow an int variable to narrow to a double.
    SvgDoc doc{static_cast<double>(s.w), static_cast<double>(s.h), s.defs, s.body};
    const auto svg = svgDir / (s.name + ".svg");
    WriteIfChanged(svg, doc.Text());
    // One inset other than zero is enough. The array is passed in its own order of left, bottom,
    // right, top, which is the order BorderJson expects; the description sits beside the PNG under
    // the same name.
    if (s.border[0] || s.border[1] || s.border[2] || s.border[3])
      WriteIfChanged(pngDir / (s.name + ".png.json"),
                     BorderJson(s.border[0], s.border[1], s.border[2], s.border[3]));
    // A job is added for every sprite, even when its SVG was left unchanged, so the list always
    // names the complete set.
    jobs.push_back({svg, pngDir / (s.name + ".png"), 0, 0});
  }
  return jobs;
}

}  // namespace Art
