/*
 * Builds the JSON descriptions of the dialogs and screens and writes one file for each. Small
 * helpers return pieces of JSON: rectangles, components, and objects that nest other objects. The
 * builders compose these from the inside out, Dialog adds the shared frame, and Layout wraps the
 * root with a format number and a bundle name. WriteLayouts builds the whole table first, then
 * dumps the entries one by one and returns the bundle and file pairs. Siblings are listed back to
 * front, so moving an entry in a child list can change what covers what.
 */
#include "Layouts.h"

#include <nlohmann/json.hpp>

#include "Svg.h"

namespace Art {
namespace {

using J = nlohmann::ordered_json;

// The default colour of Text and Label, meant for the light dialog panel; text on coloured buttons
// and ribbons passes kWhite instead.
constexpr const char* kInk = "#3a2b1d";
constexpr const char* kWhite = "#ffffff";

// Turns a bare picture name into a sprite reference: "wand" becomes "common:ui/wand.png". Pictures
// from other places, such as backgrounds and card sheets, are written out in full by their
// callers.
std::string Ui(const std::string& name) { return "common:ui/" + name + ".png"; }

// The arguments are two-number arrays, x before y, with y growing upwards. Anchors are fractions
// of the parent. The size is added to the span between the anchors, so with equal anchors it is
// the real size, while with anchors 0 to 1 a width of -80 means 80 less than the parent. The
// position moves the pivot from its anchor point.
J Rect(J anchorMin, J anchorMax, J pivot, J size, J position) {
  return {{"anchorMin", anchorMin},
          {"anchorMax", anchorMax},
          {"pivot", pivot},
          {"size", size},
          {"position", position}};
}
// Writes neither anchors nor pivot, so the reader's defaults apply; callers give x and y as
// offsets from the parent's middle.
J Center(double w, double h, double x = 0, double y = 0) {
  return {{"size", {w, h}}, {"position", {x, y}}};
}
// Fills the parent without margins. A caller that needs margins adds offsetMin and offsetMax to
// the result, as PlayLand does.
J Stretch() { return {{"stretch", true}}; }
// Anchor and pivot both sit on the top edge, so y is the distance between the parent's top and the
// object's top. Negative values go down into the parent; a positive one lifts the object over the
// edge, as the dialog ribbons do.
J Top(double w, double h, double y, double x = 0) {
  return Rect({0.5, 1}, {0.5, 1}, {0.5, 1}, {w, h}, {x, y});
}
// The mirror of Top: a positive y lifts the object's lower edge above the parent's lower edge.
J Bottom(double w, double h, double y, double x = 0) {
  return Rect({0.5, 0}, {0.5, 0}, {0.5, 0}, {w, h}, {x, y});
}
// Full parent width at a fixed height: the anchors span the width and the 0 adds nothing to it.
J TopStretch(double h, double y) { return Rect({0, 1}, {1, 1}, {0.5, 1}, {0, h}, {0, y}); }
J BottomStretch(double h, double y) { return Rect({0, 0}, {1, 0}, {0.5, 0}, {0, h}, {0, y}); }

// Empty component and child lists are left out of the file, while the rectangle is written even
// when it is an empty object. Code that later indexes "components" or "children" must therefore
// know that the list was not empty. There is no parameter for "active" or a scale; callers set
// those on the returned object.
J Obj(const std::string& name, J rect, J components = J::array(), J children = J::array()) {
  J o;
  o["name"] = name;
  o["rect"] = std::move(rect);
  if (!components.empty()) o["components"] = std::move(components);
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

// Without a sprite the component is a plain rectangle of the given colour. Optional fields are
// written only when set, but raycastTarget is written in both cases, so a picture takes touches
// only where the caller asks for it. Full-screen buttons use this with a wholly transparent
// colour.
J Image(const std::string& sprite, bool sliced = false, const std::string& color = "",
        bool raycast = false) {
  J c = {{"type", "Image"}};
  if (!sprite.empty()) c["sprite"] = sprite;
  if (sliced) c["imageType"] = "Sliced";
  if (!color.empty()) c["color"] = color;
  c["raycastTarget"] = raycast;
  return c;
}

// With an empty key only the text itself is written. That is how labels with numbers, sight names
// and other sample content are made, since those have no fixed translation to name.
J Text(const std::string& text, const std::string& key, double size,
       const std::string& color = kInk, const std::string& align = "MiddleCenter") {
  J c = {{"type", "Text"}, {"text", text}};
  if (!key.empty()) c["key"] = key;
  c["fontSize"] = size;
  c["color"] = color;
  c["alignment"] = align;
  return c;
}

// The object holds exactly one component, the Text, at index 0; OneLine, Fitted and SightDetails
// change it there after the label is built.
J Label(const std::string& name, J rect, const std::string& text, const std::string& key,
        double size, const std::string& color = kInk, const std::string& align = "MiddleCenter") {
  return Obj(name, std::move(rect), {Text(text, key, size, color, align)});
}

// A label that stays on one line, shrinking until it fits (buttons, captions, titles).
J OneLine(J label) {
  // Works on the label's own component list in place and leaves components that are not Text
  // alone. Only the label itself is visited, not its children.
  for (J& component : label["components"]) {
    if (component.value("type", "") != "Text") continue;
    component["wrap"] = false;
    component["bestFit"] = true;
  }
  return label;
}

// A paragraph that wraps and, where a language runs longer, shrinks until it fits its box.
J Fitted(J label) {
  // Unlike OneLine this leaves "wrap" unset, so the text can still break into lines before it has
  // to shrink.
  for (J& component : label["components"]) {
    if (component.value("type", "") == "Text") component["bestFit"] = true;
  }
  return label;
}

// A pill button with a white label; stretches to any width.
J PillButton(const std::string& name, J rect, const std::string& colour, const std::string& text,
             const std::string& key) {
  // The colour is part of the picture's name: "green" gives btn_green, so a new colour needs a
  // picture of that name. The image is sliced so that its ends keep their shape at any width, and
  // it is the raycast target, which the Button needs to receive touches. The label is not a
  // target, so it does not get in the way.
  return Obj(name, std::move(rect),
             {Image(Ui("btn_" + colour), true, "", true), {{"type", "Button"}}},
             {OneLine(Label("Label", Stretch(), text, key, 52, kWhite))});
}

// A round picture button with a caption under it.
J RoundButton(const std::string& name, J rect, const std::string& sprite,
              const std::string& caption, const std::string& key) {
  // An empty caption leaves the child list empty, and Obj then omits it. The caption hangs from
  // the button's lower edge, 6 pixels under it, and lies outside the button's rectangle, so a
  // caller has to leave about 66 pixels free below.
  J children = J::array();
  if (!caption.empty())
    children.push_back(OneLine(Label(
        "Caption", Rect({0.5, 0}, {0.5, 0}, {0.5, 1}, {260, 60}, {0, -6}), caption, key, 36)));
  return Obj(name, std::move(rect), {Image(Ui(sprite), false, "", true), {{"type", "Button"}}},
             children);
}

// The starting state shows only in the choice of picture; no field records whether the toggle is
// on.
J Toggle(const std::string& name, J rect, bool on) {
  return Obj(name, std::move(rect),
             {Image(Ui(on ? "toggle_on" : "toggle_off"), false, "", true), {{"type", "Button"}}});
}

// The shared dialog frame: a cream panel with a ribbon title and a close button.
J Dialog(const std::string& rootName, double w, double h, const std::string& title,
         const std::string& titleKey, J content, bool closeButton = true) {
  // The panel's children are the ribbon, the close button and then the caller's content, so
  // content that reaches the upper right corner would lie over the close button. The ribbon is 140
  // high and raised by 70, so half of it stands above the panel.
  J panelChildren = J::array();
  panelChildren.push_back(
      Obj("Title", Top(w * 0.78, 140, 70), {Image(Ui("dialog_title"), true)},
          {OneLine(Label("Text", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-140, -30}, {0, 8}), title,
                         titleKey, 56, kWhite))}));
  // The button's centre lies 30 inside the corner while half its size is 48, so it sticks out of
  // the panel by 18 on both sides.
  if (closeButton)
    panelChildren.push_back(RoundButton("defaultCloseBtn",
                                        Rect({1, 1}, {1, 1}, {0.5, 0.5}, {96, 96}, {-30, -30}),
                                        "btn_close", "", ""));
  // Content is 80 narrower and 200 lower than the panel and moved down by 50, which leaves 150
  // free at the top for the ribbon and 50 at the bottom. In an 880 by 640 dialog that is a box of
  // 800 by 440, and children placed with Center count from its middle, not from the panel's.
  panelChildren.push_back(Obj("Content", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-80, -200}, {0, -50}),
                              J::array(), std::move(content)));
  return Obj(
      rootName, Stretch(), J::array(),
      {Obj("Panel", Center(w, h), {Image(Ui("dialog_panel"), true, "", true)}, panelChildren)});
}

// The bundle name is stored in the file itself, and WriteLayouts reads it back from there, so a
// layout without it could not be listed.
J Layout(const std::string& bundle, J root) {
  return {{"format", 1}, {"bundle", bundle}, {"root", std::move(root)}};
}

// --- The general dialogs. ------------------------------------------------------------------

J AskExit() {
  // The content box is 440 high, so it runs from -220 to 220. The button covers -215 to -85 and
  // the message -20 to 180; a taller button or a lower position needs a taller dialog.
  return Layout(
      "askexitdialog",
      Dialog("AskExitDialog", 880, 640, "Leave?", "exit_dialog_title",
             {Label("Message", Center(720, 200, 0, 80), "Your game is saved. Come back soon!",
                    "exit_dialog_message", 46),
              PillButton("okBtn", Center(440, 130, 0, -150), "green", "Leave", "exit_dialog_ok")}));
}

// The three round buttons stand 250 apart with Replay in the middle. Their captions hang below
// them, outside the 150 pixel squares, so anything added underneath has to start below about -161.
J Pause() {
  return Layout("pausedialog",
                Dialog("PauseDialog", 900, 1000, "Paused", "pause_dialog_title",
                       {PillButton("continueBtn", Center(560, 140, 0, 250), "green", "Continue",
                                   "pause_dialog_continue"),
                        RoundButton("settingBtn", Center(150, 150, -250, -20), "btn_settings",
                                    "Settings", "pause_dialog_settings"),
                        RoundButton("replayBtn", Center(150, 150, 0, -20), "btn_replay", "Replay",
                                    "pause_dialog_replay"),
                        RoundButton("mapBtn", Center(150, 150, 250, -20), "btn_home", "Map",
                                    "pause_dialog_map")}));
}

J Settings() {
  J rows = J::array();
  // Builds one settings line from a short name: "sound" gives soundRow with soundToggle inside. In
  // the 760 wide row the icon ends at 106, the label runs from 130 to 560 and the toggle from 590
  // to 750, so widening one of them means narrowing another.
  auto row = [&](const std::string& name, double y, const std::string& icon,
                 const std::string& text, const std::string& key, bool on) {
    rows.push_back(Obj(
        name + "Row", Center(760, 130, 0, y), J::array(),
        {Obj("Icon", Rect({0, 0.5}, {0, 0.5}, {0, 0.5}, {96, 96}, {10, 0}),
             {Image(Ui(icon), false, "#4a6a8a")}),
         Label("Label", Rect({0, 0}, {1, 1}, {0, 0.5}, {-330, 0}, {130, 0}), text, key, 46, kInk,
               "MiddleLeft"),
         Toggle(name + "Toggle", Rect({1, 0.5}, {1, 0.5}, {1, 0.5}, {160, 88}, {-10, 0}), on)}));
  };
  // The rows are 130 high and 140 apart, which leaves 10 between them.
  row("sound", 470, "icon_sound", "Sound effects", "setting_dialog_sound", true);
  row("leftHand", 330, "icon_hand", "Left-handed", "setting_dialog_left_hand", false);
  // The columns are object name, button colour, English text and translation key. The order of the
  // entries is the order on screen, from top to bottom.
  const char* buttons[][4] = {{"languageBtn", "blue", "Language", "setting_dialog_language"},
                              {"ruleBtn", "blue", "How to play", "setting_dialog_rules"},
                              {"contactBtn", "orange", "Contact us", "setting_dialog_contact"},
                              {"rateBtn", "green", "Rate the game", "setting_dialog_rate"},
                              {"privacyBtn", "gray", "Privacy policy", "setting_dialog_privacy"}};
  double y = 170;
  // Buttons of 120 at steps of 145 leave gaps of 25. Five of them go from 170 down to -410, so the
  // last ends at -470, inside a content box that reaches to -610. There is room for one more: it
  // would be centred at -555 and end at -615 only if made 120 high, so the dialog must then grow a
  // little.
  for (const auto& b : buttons) {
    rows.push_back(PillButton(b[0], Center(620, 120, 0, y), b[1], b[2], b[3]));
    y -= 145;
  }
  return Layout("settingdialog",
                Dialog("SettingDialog", 920, 1420, "Settings", "setting_dialog_title", rows));
}

J Rules() {
  // The dialog's content box is 1200 high and is split at 0.3 of its height: 840 for the rules and
  // 360 for the keys. Both texts are 30 shorter than their share. The rules hang from the top and
  // the keys stand on the bottom, so the two spare strips meet and form a gap of 60 between the
  // texts.
  const std::string rules =
      "Build the four foundations up by suit, from Ace to King.\n\n"
      "In the seven columns, stack cards down in alternating colours. Any run of face-up "
      "cards can move together. Only a King may fill an empty column.\n\n"
      "Tap the stock to draw. When it is empty, tap it again to turn the waste over.\n\n"
      "Stuck? The hint shows a move, undo takes one back, the shuffle mixes the hidden "
      "cards and the magic wand sends the next useful card home.";
  const std::string keys =
      "Keyboard: the arrows move between the piles, up and down along a column's face-up "
      "cards. Enter or Space picks up and puts down. Tab and Shift+Tab walk the buttons, Esc "
      "goes back. Ctrl+Z undo, H hint, W wand, S shuffle, A auto, F11 full screen.";
  // The keys below the rules, each in its own box, so a long language shrinks only its own.
  return Layout(
      "ruledialog",
      Dialog("RuleDialog", 940, 1400, "How to play", "rule_dialog_title",
             {Fitted(Label("RulesTxt", Rect({0, 0.3}, {1, 1}, {0.5, 1}, {-160, -30}, {-40, 0}),
                           rules, "rule_dialog_text", 42, kInk, "UpperLeft")),
              Fitted(Label("KeysTxt", Rect({0, 0}, {1, 0.3}, {0.5, 0}, {-160, -30}, {-40, 0}), keys,
                           "rule_dialog_keys", 36, kInk, "UpperLeft"))}));
}

// The message carries no translation key, unlike the title and the button, so its English text is
// only sample content for a dialog that can show different questions.
J Message() {
  return Layout("messagedialog", Dialog("MessageDialog", 880, 640, "Notice", "message_dialog_title",
                                        {Label("messageTxt", Center(720, 220, 0, 80),
                                               "Set this picture as your wallpaper?", "", 46),
                                         PillButton("confirmBtn", Center(420, 130, 0, -150),
                                                    "green", "OK", "message_dialog_ok")}));
}

// The parts are packed closely: the message ends at 150, exactly where the wand begins, and the
// wand ends at -70, 5 above the first button. Moving or enlarging one of them means moving its
// neighbours. The two buttons are 150 apart, which leaves 20 between them.
J GameFailed() {
  return Layout("gamefaileddialog",
                Dialog("GameFailedDialog", 900, 900, "No more moves", "game_failed_title",
                       {Label("Message", Center(760, 160, 0, 230),
                              "Let the magic wand find a way, or try the deal again.",
                              "game_failed_message", 44),
                        Obj("Wand", Center(220, 220, 0, 40), {Image(Ui("wand"))}),
                        PillButton("magicBtn", Center(560, 130, 0, -140), "purple", "Magic wand",
                                   "game_failed_magic"),
                        PillButton("replayBtn", Center(560, 130, 0, -290), "orange", "Replay",
                                   "game_failed_replay")}));
}

// The reward button is put together by hand because PillButton has no place for an icon. Its label
// box is 150 narrower than the button and moved right by 40, which shifts the centred text away
// from the icon at the left.
J RewardVideo() {
  return Layout(
      "rewardvideodialog",
      Dialog("RewardVideoDialog", 900, 900, "Free coins", "reward_video_dialog_title",
             {Obj("Coins", Center(240, 240, 0, 160), {Image(Ui("coin_big"))}),
              Label("Message", Center(760, 140, 0, -30),
                    "Not enough coins. Watch a short video to get more!",
                    "reward_video_dialog_message", 44),
              Obj("rewardBtn", Center(600, 140, 0, -220),
                  {Image(Ui("btn_green"), true, "", true), {{"type", "Button"}}},
                  {Obj("Icon", Rect({0, 0.5}, {0, 0.5}, {0, 0.5}, {84, 84}, {50, 4}),
                       {Image(Ui("icon_video"))}),
                   OneLine(Label("Label", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-150, 0}, {40, 0}),
                                 "Get 50 coins", "reward_video_dialog_btn", 50, kWhite))})}));
}

J Language() {
  // One item is the template the dialog copies per language; the list lays them out.
  J item = Obj("LanguageItem", Rect({0, 1}, {1, 1}, {0.5, 1}, {0, 120}, {0, 0}),
               {Image("", false, "#00000010")},
               {Obj("languageImg", Rect({0, 0.5}, {0, 0.5}, {0, 0.5}, {88, 88}, {20, 0}),
                    {Image(Ui("flag_en"))}),
                Label("languageTxt", Rect({0, 0}, {1, 1}, {0, 0.5}, {-260, 0}, {130, 0}), "English",
                      "", 46, kInk, "MiddleLeft"),
                Obj("toggle", Rect({1, 0.5}, {1, 0.5}, {1, 0.5}, {64, 64}, {-30, 0}),
                    {Image(Ui("radio_on"), false, "", true), {{"type", "Button"}}})});
  // The ScrollRect names its moving part by the child's name, "Content", so the two strings have
  // to change together. The grid uses one column of 120 high cells with 14 between them, so the
  // Content height of 1200 holds nine languages: 9 x 120 + 8 x 14 = 1192. A tenth needs more
  // height. The template's own height of 120 matches the cell.
  return Layout("languagedialog",
                Dialog("LanguageDialog", 920, 1500, "Language", "language_dialog_title",
                       {Obj("scrollRect", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, -20}, {0, 0}),
                            {{{"type", "RectMask2D"}},
                             {{"type", "ScrollRect"}, {"content", "Content"}, {"vertical", true}}},
                            {Obj("Content", Rect({0, 1}, {1, 1}, {0.5, 1}, {0, 1200}, {0, 0}),
                                 {{{"type", "GridLayoutGroup"},
                                   {"cellSize", {800, 120}},
                                   {"spacing", {0, 14}},
                                   {"constraint", "FixedColumnCount"},
                                   {"constraintCount", 1}}},
                                 {item})})}));
}

// --- Tour dialogs. ---------------------------------------------------------------------

// The picture is sized by the dialog to cover the screen; the panel, its buttons and the
// close button step aside when the picture is tapped.
// The wallpaper hint: the screen dimmed around a clear circle over the wallpaper button (the
// spotlight's edge has the dim's own darkness, so the four sides meet it without a seam),
// and a hand pointing at it.
J WallpaperGuide() {
  // The last two digits are the opacity, b3 or about 70 percent. The four sides must not overlap,
  // because two translucent layers would show as a darker band: Left and Right take the full
  // height, while Above and Below are only as wide as the spot.
  const std::string dim = "#000000b3";
  // The spot is centred on the wallpaper button of SightDetails: both are anchored at 0.7 of the
  // width, and that button stands 36 above the bottom with a height of 128, so its middle is at 36
  // + 64 = 100. Moving the button means moving the spot and the hand too.
  J spot = Obj("Spot", Rect({0.7, 0}, {0.7, 0}, {0.5, 0.5}, {440, 440}, {0, 100}),
               {Image(Ui("spotlight"))},
               {Obj("Left", Rect({0, 0.5}, {0, 0.5}, {1, 0.5}, {4000, 8000}, {0, 0}),
                    {Image("", false, dim)}),
                Obj("Right", Rect({1, 0.5}, {1, 0.5}, {0, 0.5}, {4000, 8000}, {0, 0}),
                    {Image("", false, dim)}),
                Obj("Above", Rect({0.5, 1}, {0.5, 1}, {0.5, 0}, {440, 4000}, {0, 0}),
                    {Image("", false, dim)}),
                Obj("Below", Rect({0.5, 0}, {0.5, 0}, {0.5, 1}, {440, 4000}, {0, 0}),
                    {Image("", false, dim)})});
  // A tap anywhere puts it away.
  J guide = Obj(
      "guideGO", Stretch(), J::array(),
      {Obj("guideBtn", Stretch(), {Image("", false, "#00000000", true), {{"type", "Button"}}},
           {std::move(spot), Obj("Hand", Rect({0.7, 0}, {0.7, 0}, {0.3, 1}, {128, 128}, {70, 86}),
                                 {Image(Ui("hand_pointer"))})})});
  // Set after building because Obj has no parameter for it.
  guide["active"] = false;  // the dialog switches it on the first time only
  return guide;
}

// The picture is sized by the dialog to cover the screen; the panel, its buttons and the
// close button step aside when the picture is tapped.
J SightDetails() {
  // In the 470 high description panel the title covers 20 to 110 from the top. The story starts
  // right there and is 470 - 290 = 180 high, so it ends 180 above the bottom, 16 over the two
  // round buttons.
  J story = Label("contentTxt", Rect({0, 0}, {1, 1}, {0.5, 1}, {-120, -290}, {0, -110}),
                  "The lighthouse on Gull Rock has been tended by the same family for six "
                  "generations.",
                  "", 40, "#e8eef3", "UpperLeft");
  // Index 0 is the Text, the only component a Label has. This is the setting that Fitted makes.
  story["components"][0]["bestFit"] = true;
  // The order of the children decides who gets a tap. The transparent full-screen button lies over
  // the picture but under the description, the close button and the guide, so those keep their own
  // taps and the rest of the screen goes to it. The guide comes last so that, when active, it
  // covers everything else.
  return Layout(
      "sightdetailsdialog",
      Obj("SightDetailsDialog", Stretch(), {{{"type", "CanvasGroup"}}},
          {Obj("img", Center(1080, 1920),
               {Image("theme/theme_0:Assets/_Klondike/Texture/Sight/0/large/gull_lighthouse.png",
                      false, "", true)}),
           Obj("btn", Stretch(), {Image("", false, "#00000000", true), {{"type", "Button"}}}),
           Obj("description", BottomStretch(470, 0), {Image("", false, "#10243dcc", true)},
               {OneLine(
                    Label("titleTxt", TopStretch(90, -20), "Gull Rock Lighthouse", "", 56, kWhite)),
                std::move(story),
                RoundButton("saveBtn", Rect({0.3, 0}, {0.3, 0}, {0.5, 0}, {128, 128}, {0, 36}),
                            "btn_save", "", ""),
                RoundButton("setWallpaperBtn",
                            Rect({0.7, 0}, {0.7, 0}, {0.5, 0}, {128, 128}, {0, 36}),
                            "btn_wallpaper", "", "")}),
           RoundButton("defaultCloseBtn", Rect({1, 1}, {1, 1}, {0.5, 0.5}, {110, 110}, {-90, -90}),
                       "btn_close", "", ""),
           WallpaperGuide()}));
}

// The name sits above the middle of the screen and the range below it (each by its pivot),
// so both can drift to y = 0 without covering each other.
J NewSight() {
  // The inner boxes are shorter than their parents and moved away from the middle line: the ribbon
  // is 190 of 220 high and raised by 15, which leaves 30 free below it, and the pill is 90 of 110
  // and lowered by 10, which leaves 20 above it. At rest the two pictures are thus 50 apart. Each
  // half has its own CanvasGroup, so it can fade separately.
  return Layout(
      "newsightdialog",
      Obj("NewSightDialog", Stretch(), J::array(),
          {Obj("sightNameRtf", Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0}, {1000, 220}, {0, 0}),
               {{{"type", "CanvasGroup"}}},
               {Obj("Ribbon", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, -30}, {0, 15}),
                    {Image(Ui("dialog_title"), true)},
                    {OneLine(Label("sightNameTxt",
                                   Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-200, -40}, {0, 10}),
                                   "Lantern Quay", "", 64, kWhite))})}),
           Obj("levelRangeRtf", Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 1}, {520, 110}, {0, 0}),
               {{{"type", "CanvasGroup"}}},
               {Obj("Pill", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, -20}, {0, -10}),
                    {Image(Ui("progress_bg"), true)},
                    {OneLine(
                        Label("levelRangeTxt", Stretch(), "Levels 1-12", "", 44, kWhite))})})}));
}

// A puff trail from the plane's tail. The plane is mirrored to fly right to left, so the
// tail is on its local left and "backwards" is local 180 degrees.
J Trail(const std::string& name, double x, double y, double rate, double size,
        const std::string& colour, J lifetime, J speed) {
  // The system does not start by itself; something has to play it. The limit of 400 particles is
  // far above what the trails need: 45 a second living at most 1.8 seconds make about 81 at once.
  // The inner pair of braces makes the component object and the outer one the list around it.
  return Obj(name, Center(10, 10, x, y),
             {{{"type", "ParticleSystem"},
               {"playOnAwake", false},
               {"emissionRate", rate},
               {"maxParticles", 400},
               {"lifetime", std::move(lifetime)},
               {"speed", std::move(speed)},
               {"direction", 180},
               {"spread", 50},
               {"startSize", size},
               {"startColor", colour}}});
}

J PlaneAnimation() {
  J plane = Obj("planeRtf", Center(480, 300, 0, 200), {Image(Ui("plane"))},
                {Trail("Contrail", -150, 0, 45, 44, "#ffffffcc", {1.2, 1.8}, {20, 50}),
                 Trail("Sparkles", -170, -10, 14, 14, "#ffe9a0ee", {0.6, 1.0}, {60, 120})});
  // The negative x scale mirrors the children along with the picture, so a trail placed at local
  // -150 appears 150 to the right of the plane's middle, and its particles leave to the right.
  plane["rect"]["scale"] = {-1, 1};
  return Layout(
      "planeanimationdialog",
      Obj("PlaneAnimationDialog", Stretch(), J::array(),
          {Obj("planeAnimation", Stretch(), J::array(),
               {std::move(plane),
                Obj("Caption", Center(900, 120, 0, -60), {Image(Ui("progress_bg"), true)},
                    {OneLine(Label("msgTxt", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-60, 0}, {0, 0}),
                                   "Arriving at Lantern Quay", "", 48, kWhite))})})}));
}

J Victory() {
  // The filled part is set by the anchors alone: with zero size and an upper anchor of 0.6 it is
  // 60 percent of the bar, here 336 of 560. Progress is changed by moving that anchor, not by the
  // size. The count is listed after the fill so that it stays readable on top.
  J bar = Obj("progressSlider", Center(560, 48, -70, 200), {Image(Ui("progress_bg"), true)},
              {Obj("Fill", Rect({0, 0}, {0.6, 1}, {0, 0.5}, {0, 0}, {0, 0}),
                   {Image(Ui("progress_fill"), true)}),
               Label("progressTxt", Stretch(), "7/12", "", 34, kWhite)});
  // The bar and the buttons are placed from the middle of UIPanel, which itself sits 260 below the
  // middle of the main panel, so y = 0 there is -260 in the panel. The rim behind the next button
  // is 16 larger on every side and has to share the button's centre. rewardCoinRtf and coinRtf
  // have no components and only mark a place and a size.
  return Layout(
      "victorydialog",
      Obj("VictoryDialog", Stretch(), {{{"type", "CanvasGroup"}}},
          {Obj("panelRtf", Center(960, 1300, 0, 0), {Image(Ui("dialog_panel"), true)},
               {Obj("Ribbon", Top(860, 170, 90), {Image(Ui("dialog_title"), true)},
                    {Label("completeTxt", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-180, -40}, {0, 10}),
                           "Level 12 complete!", "victory_dialog_level_complete", 56, kWhite)}),
                Obj("Stars", Top(560, 170, -120), J::array(),
                    {Obj("Star1", Center(150, 150, -190, -20), {Image(Ui("star_lit"))}),
                     Obj("Star2", Center(180, 180, 0, 10), {Image(Ui("star_lit"))}),
                     Obj("Star3", Center(150, 150, 190, -20), {Image(Ui("star_lit"))})}),
                Obj("intelligence", Center(320, 104, 0, 240),
                    {Image(Ui("intelligence_meter"), true)},
                    {Label("intelligenceTxt", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-120, 0}, {50, 0}),
                           "128", "", 46, kWhite)}),
                Obj("UIPanel", Center(900, 700, 0, -260), J::array(),
                    {Label("newSceneUnlockedTxt", Center(800, 70, 0, 300), "New sight unlocked!",
                           "victory_dialog_new_sight", 44, "#b4462f"),
                     bar,
                     Obj("progressSightBtn", Center(150, 150, 320, 200),
                         {Image(Ui("round_frame"), false, "", true), {{"type", "Button"}}},
                         {Obj("progressSightImg", Center(130, 130),
                              {Image("theme/theme_0:Assets/_Klondike/Texture/Sight/0/round/"
                                     "net_market.png")}),
                          Obj("progressSightRimImg", Center(160, 160),
                              {Image(Ui("round_frame"), false, "#ffe98a")})}),
                     RoundButton("SightInfoBtn", Center(90, 90, 390, 290), "btn_theme", "", ""),
                     Obj("rewardBtn", Center(640, 150, 0, 20),
                         {Image(Ui("btn_purple"), true, "", true), {{"type", "Button"}}},
                         {Obj("Icon", Rect({0, 0.5}, {0, 0.5}, {0, 0.5}, {84, 84}, {50, 4}),
                              {Image(Ui("icon_video"))}),
                          Label("rewardBtnTxt",
                                Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-150, 0}, {40, 0}),
                                "Get 100 coins", "victory_dialog_reward_btn", 48, kWhite)}),
                     // The rim glows behind the button, so the label stays readable.
                     Obj("nextLevelBtnRimImg", Center(672, 182, 0, -170),
                         {Image(Ui("btn_orange"), true, "#ffffff40")}),
                     Obj("nextLevelBtn", Center(640, 150, 0, -170),
                         {Image(Ui("btn_green"), true, "", true), {{"type", "Button"}}},
                         {Label("Label", Stretch(), "Continue", "victory_dialog_continue", 56,
                                kWhite)}),
                     Obj("nexeLevelPointerRtf", Center(128, 128, 300, -230),
                         {Image(Ui("hand_pointer"))}),
                     Obj("rewardCoinRtf", Center(80, 80, -250, 20))})}),
           Obj("coinCountView", Rect({1, 1}, {1, 1}, {1, 1}, {300, 88}, {-30, -40}),
               {Image(Ui("coin_counter"), true)},
               {Obj("coinRtf", Rect({0, 0.5}, {0, 0.5}, {0, 0.5}, {80, 80}, {4, 0})),
                Label("coinCountTxt", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-180, 0}, {0, 0}), "1,250",
                      "", 44, kWhite)})}));
}

J RtHighStars() {
  J stars = J::array();
  // Five stars of 130 at steps of 150 run from -300 to 300 with gaps of 20. Each button shows the
  // unlit star and carries a lit one on top, hidden by a fully transparent colour instead of being
  // left out, so lighting a star only takes a change of colour. The sample lights the first four.
  // The lit star takes no touches.
  for (int i = 0; i < 5; ++i)
    stars.push_back(Obj("starBtn" + std::to_string(i), Center(130, 130, -300 + i * 150, 60),
                        {Image(Ui("star_unlit"), false, "", true), {{"type", "Button"}}},
                        {Obj("starImg", Stretch(),
                             {Image(Ui("star_lit"), false, i < 4 ? "#ffffff" : "#ffffff00")})}));
  stars.push_back(Label("Message", Center(760, 140, 0, 250),
                        "Enjoying the tour? Tell us with a few stars!", "rt_dialog_message", 44));
  stars.push_back(
      PillButton("rtBtn", Center(480, 130, 0, -170), "green", "Rate", "rt_dialog_rate"));
  return Layout("rtdialoghighstars",
                Dialog("RtDialogHighStars", 920, 880, "Rate us", "rt_dialog_title", stars));
}

// Uses the same size, places and button name as RtFeedback, so the two dialogs look alike; a
// change of position here is best made there as well.
J RtNormal() {
  return Layout("rtnormaldialog",
                Dialog("RtNormalDialog", 880, 700, "Thank you!", "rt_normal_title",
                       {Obj("Heart", Center(160, 160, 0, 150), {Image(Ui("star_lit"))}),
                        Label("Message", Center(740, 140, 0, -20),
                              "Would you share your stars in the store?", "rt_normal_message", 44),
                        PillButton("sureBtn", Center(480, 130, 0, -190), "green", "Sure",
                                   "rt_normal_sure")}));
}

// Differs from RtNormal in its texts, its button colour and its picture, which is tinted blue
// here.
J RtFeedback() {
  return Layout(
      "rtfeedbackdialog",
      Dialog("RtFeedbackDialog", 880, 700, "Help us improve", "rt_feedback_title",
             {Obj("Mail", Center(150, 150, 0, 150), {Image(Ui("icon_mail"), false, "#2a78d6")}),
              Label("Message", Center(740, 140, 0, -20),
                    "Tell us what would make the game better for you.", "rt_feedback_message", 44),
              PillButton("sureBtn", Center(480, 130, 0, -190), "blue", "Write to us",
                         "rt_feedback_sure")}));
}

// --- Screens. --------------------------------------------------------------------------

// The main canvas's shared corner buttons over the home screen, the map and the theme
// list; the canvas shows the ones its screen wants. Exit and themes share the top-left
// corner (never both up), settings holds the top-right one.
J TopBarButtons() {
  // The centre lies 100 from the side and 100 from the top; with a 128 wide button that leaves a
  // margin of 36. On the right side the anchor is 1 and x has to be negative to point inwards.
  auto corner = [](const char* name, double anchorX, double x, const char* sprite) {
    return RoundButton(name, Rect({anchorX, 1}, {anchorX, 1}, {0.5, 0.5}, {128, 128}, {x, -100}),
                       sprite, "", "");
  };
  return J::array({corner("exitBtn", 0, 100, "btn_exit"), corner("themeBtn", 0, 100, "btn_cards"),
                   corner("settingBtn", 1, -100, "btn_settings")});
}

// The rectangle is empty because a canvas takes its size from the screen. Match 0 scales by width
// alone, so the layout is always 1080 units wide and only the height varies: a 1440 by 3200 screen
// gives 2400 units of height. Parts tied to the top or bottom edge therefore keep their distance
// from it, while the room between them changes.
J Canvas(const std::string& name, J children) {
  return Obj(name, J::object(),
             {{{"type", "Canvas"}},
              {{"type", "CanvasScaler"},
               {"referenceResolution", {1080, 1920}},
               {"matchWidthOrHeight", 0}}},
             children);
}

J Home() {
  // The outline behind the play button is 640 by 200 at 380 and the button 600 by 170 at 395, so
  // the rim shows 20 at the sides and 15 above and below. The outline must stay ahead of the
  // button in the list, and gameUI comes last to keep the corner buttons on top.
  return Layout(
      "screens",
      Canvas(
          "HomeScene",
          {Obj("Background", Stretch(), {Image("common:backgrounds/home.jpg")}),
           Obj("Logo", Top(960, 300, -200), {Image(Ui("dialog_title"), true)},
               {Label("Title", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-200, -60}, {0, 14}),
                      "Solitaire Voyage", "home_title", 96, kWhite)}),
           Obj("Subtitle", Top(800, 80, -500), {Image(Ui("progress_bg"), true)},
               {Label("Text", Stretch(), "A tour of cards and far-off places", "home_subtitle", 40,
                      "#fff1d6")}),
           Obj("intelligenceRtf", Top(320, 104, -620 - 40), {Image(Ui("intelligence_meter"), true)},
               {Label("intelligenceTxt", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-120, 0}, {50, 0}),
                      "128", "", 46, kWhite)}),
           Obj("playBtnOutlineRtf", Bottom(640, 200, 380),
               {Image(Ui("btn_orange"), true, "#ffffff60")}),
           Obj("playBtn", Bottom(600, 170, 395),
               {Image(Ui("btn_green"), true, "", true), {{"type", "Button"}}},
               {Label("playBtnlevelTxt", Stretch(), "Level 12", "Level", 66, kWhite)}),
           Obj("gameUI", Stretch(), J::array(), TopBarButtons())}));
}

// --- The play screen. -----------------------------------------------------------------------

constexpr const char* kBarColour = "#082417e0";

// One tool of the bar: the cell takes the touch, the icon greys when the tool cannot be
// used, the caption names it; the count badge and the price badge sit apart.
J ToolItem(const std::string& name, const std::string& icon, const std::string& caption,
           const std::string& key, const std::string& price) {
  // The rectangle is left empty because the tool bar's grid sets the place and size of its cells.
  // In a cell 210 high the icon takes the upper 150 and the caption the lower 44. The price badge
  // starts 46 above the bottom, just over the caption, and covers the lower part of the icon, so
  // it must come after it. The count badge sticks out a little at the upper right corner.
  return Obj(
      name, J::object(), {Image("", false, "#ffffff00", true), {{"type", "Button"}}},
      {Obj("icon", Top(150, 150, 0), {Image(Ui(icon))}),
       OneLine(Label("Caption", Bottom(190, 44, 0), caption, key, 34, kWhite)),
       Obj("countGO", Rect({1, 1}, {1, 1}, {0.5, 0.5}, {64, 50}, {-22, -14}),
           {Image(Ui("badge_count"), true)}, {Label("countTxt", Stretch(), "10", "", 30, kWhite)}),
       Obj("priceGO", Rect({0.5, 0}, {0.5, 0}, {0.5, 0}, {150, 50}, {0, 46}),
           {Image(Ui("badge_price"), true)},
           {Label("priceTxt", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-50, 0}, {22, 0}), price, "", 30,
                  kWhite)})});
}

J ToolItems() {
  // The grid lays the tools out in this order, in a row or in a column. Both orientations use this
  // one list, so their names, keys and prices cannot drift apart. Prices are label texts, not
  // numbers.
  J tools = J::array();
  tools.push_back(ToolItem("magicBtn", "tool_wand", "Wand", "play_wand", "200"));
  tools.push_back(ToolItem("shuffleBtn", "tool_shuffle", "Shuffle", "play_shuffle", "200"));
  tools.push_back(ToolItem("hintBtn", "tool_hint", "Hint", "play_hint", "100"));
  tools.push_back(ToolItem("undoBtn", "tool_undo", "Undo", "play_undo", "50"));
  return tools;
}

// The level label over the score; the pause button slides in at the left and the coin
// counter at the right (the screen's code slides them by their anchored x).
J PlayTopControls(double height, J levelRect, J scoreRect) {
  // Half the bar's height puts the pause button and the coin counter on its middle line: -75 for a
  // bar of 150, -55 for one of 110. The bar comes first so that both are drawn over it. The result
  // is an array, to which PlayLayout adds the remaining parts.
  J top = J::array();
  top.push_back(
      Obj("topPanel", TopStretch(height, 0), {Image("", false, kBarColour)},
          {OneLine(Label("levelTxt", std::move(levelRect), "Level 1", "", 48, kWhite)),
           OneLine(Label("scoreTxt", std::move(scoreRect), "Score 0", "", 36, "#e8eef3"))}));
  // The outer object carries the place and the inner button fills it, so sliding pauseRtf moves
  // the button along.
  top.push_back(Obj("pauseRtf", Rect({0, 1}, {0, 1}, {0.5, 0.5}, {104, 104}, {165, -height / 2}),
                    J::array(), {RoundButton("pauseBtn", Stretch(), "btn_pause", "", "")}));
  top.push_back(Obj("coinCountView",
                    Rect({1, 1}, {1, 1}, {0.5, 0.5}, {300, 84}, {-165, -height / 2}),
                    {Image(Ui("coin_counter"), true, "", true), {{"type", "Button"}}},
                    {Obj("coinRtf", Rect({0, 0.5}, {0, 0.5}, {0, 0.5}, {76, 76}, {4, 0})),
                     Label("coinCountTxt", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-170, 0}, {20, 0}),
                           "1,250", "", 42, kWhite)}));
  return top;
}

// The tool bar: a grid of the four tools, the automatic completion and the hints' prompt
// riding on it (the prompt on a dark plate, so that it reads over any background).
J OpBar(J rect, J grid, J autoRect, J promptRect) {
  // The button and the prompt are children of the grid too, so they need ignoreLayout; without it
  // they would be given cells after the four tools and their own rectangles would not count.
  J children = ToolItems();
  children.push_back(Obj("autoCompleteBtn", std::move(autoRect),
                         {Image(Ui("btn_autocomplete"), false, "", true),
                          {{"type", "Button"}},
                          {{"type", "LayoutElement"}, {"ignoreLayout", true}}}));
  // The prompt lies over the table, so its CanvasGroup lets touches through to the cards below. It
  // starts inactive and without text.
  J prompt = Obj("cardPrompt", std::move(promptRect),
                 {Image("", false, "#02140c9e"),
                  {{"type", "CanvasGroup"}, {"blocksRaycasts", false}},
                  {{"type", "LayoutElement"}, {"ignoreLayout", true}}},
                 {Label("cardPromptTxt", Stretch(), "", "", 50, "#fff2b3")});
  prompt["active"] = false;
  children.push_back(std::move(prompt));
  // Callers pass only the grid's settings; the type that makes them a component is added here, for
  // both orientations.
  grid["type"] = "GridLayoutGroup";
  return Obj("opBar", std::move(rect), {Image("", false, kBarColour), grid}, children);
}

// The table's look, read by the screen and never shown itself: the tint of the pile places
// (dark lines read over light and dark backgrounds alike), and the stock's glow: its colour
// when drawn without its picture, and its size beyond a card's.
J TableDecor() {
  // Ordinary image fields serve as plain values here: only the colour of pileTint matters, so its
  // size is 0, and the 44 of stockGlow is an amount to add to a card's size.
  J decor = Obj("tableDecor", Stretch(), J::array(),
                {Obj("pileTint", Center(0, 0), {Image("", false, "#1f4733bf")}),
                 Obj("stockGlow", Center(44, 44), {Image("", false, "#ffed73")})});
  decor["active"] = false;
  return decor;
}

// The table panel comes first, so the bars and the message are drawn over it. Within gameUI the
// message is added last and therefore lies above both bars. The caller's top must be an array,
// since the tool bar and the message are appended to it.
J PlayLayout(const std::string& rootName, J cardPanelRect, J top, J opBar) {
  J ui = std::move(top);
  ui.push_back(std::move(opBar));
  ui.push_back(Label("messageTxt", Center(1000, 200), "", "", 72, kWhite));
  return Layout("screens", Obj(rootName, Stretch(), J::array(),
                               {Obj("cardPanel", std::move(cardPanelRect)),
                                Obj("gameUI", Stretch(), J::array(), ui), TableDecor()}));
}

// Portrait: the top bar over the whole width, the tool bar along the bottom.
J Play() {
  // The table panel fills the screen and the bars lie over it. At a width of 1080 the labels run
  // from 320 to 760, between the pause button, which ends at 217, and the coin counter, which
  // starts at 765, so there is no room for wider labels. The four tools take 4 x 190 + 3 x 40 =
  // 880.
  return PlayLayout("PlayScene", Stretch(),
                    PlayTopControls(150, Center(440, 62, 0, 22), Center(440, 48, 0, -38)),
                    OpBar(BottomStretch(230, 0),
                          {{"cellSize", {190, 210}},
                           {"spacing", {40, 0}},
                           {"childAlignment", "MiddleCenter"},
                           {"constraint", "FixedRowCount"},
                           {"constraintCount", 1}},
                          Rect({1, 1}, {1, 1}, {0.5, 0}, {140, 140}, {-110, 24}),
                          Rect({0.5, 1}, {0.5, 1}, {0.5, 0}, {560, 92}, {0, 48})));
}

// Landscape: the tool bar stands as a column at the right edge, under the top bar; the
// table keeps to the room left of it.
J PlayLand() {
  // The 230 of the tool column and the 110 of the top bar are repeated in the panel, in the column
  // and in the call for the top controls. They have to be changed together, or the table slides
  // under a bar or leaves a gap.
  J panel = Stretch();
  panel["offsetMin"] = {0, 0};
  panel["offsetMax"] = {-230, -110};
  // The offsets fix two corners measured from the anchors: the left edge 230 in from the right
  // side, and the top 110 below the screen's top. The size alone would make the column as tall as
  // the screen.
  J column = Rect({1, 0}, {1, 1}, {1, 0.5}, {230, 0}, {0, 0});
  column["offsetMin"] = {-230, 0};
  column["offsetMax"] = {0, -110};
  // The level and the score stand side by side because the bar is lower than in portrait: -440 to
  // -20 and 50 to 410. The completion button hangs to the left of the column, from -154 to -24,
  // and the prompt ends at -174, which leaves 20 between them.
  return PlayLayout("PlaySceneLand", panel,
                    PlayTopControls(110, Center(420, 60, -230, 0), Center(360, 48, 230, 0)),
                    OpBar(column,
                          {{"cellSize", {190, 200}},
                           {"spacing", {0, 16}},
                           {"childAlignment", "MiddleCenter"},
                           {"constraint", "FixedColumnCount"},
                           {"constraintCount", 1}},
                          Rect({0, 0}, {0, 0}, {1, 0}, {130, 130}, {-24, 24}),
                          Rect({0, 0}, {0, 0}, {1, 0}, {560, 92}, {-174, 40})));
}

J MapCells() {
  // The map's cell types, stacked for review: a row of level stops, a sight stop, a theme title.
  J levelRow = Obj("LevelCell", TopStretch(300, -80), J::array());
  // One picture for each of the five stops, in order; the loop below reads it by the same index.
  const char* kinds[] = {"level_completed", "level_completed", "level_latest", "level_locked",
                         "level_locked"};
  // Stops stand 200 apart from -400 to 400 and alternate between 30 below and 30 above the middle,
  // since (i % 2) * 60 - 30 gives -30, 30, -30 and so on. The first three are labelled 10, 11 and
  // 12; the locked ones stay blank.
  for (int i = 0; i < 5; ++i) {
    levelRow["children"].push_back(
        Obj("LevelItem" + std::to_string(i), Center(144, 144, -400 + i * 200, (i % 2) * 60 - 30),
            {Image(Ui(kinds[i]), false, "", true), {{"type", "Button"}}},
            {Label("levelTxt", Stretch(), i < 3 ? std::to_string(10 + i) : "", "", 48, kWhite)}));
    // Five stops need four path pieces, each halfway between two stops: the first is at -300,
    // between -400 and -200.
    if (i < 4)
      levelRow["children"].push_back(
          Obj("Path" + std::to_string(i),
              Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {32, 96}, {-300 + i * 200, 0}),
              {Image(Ui("map_path_segment"))}));
  }
  // Stands over the third stop, the latest level at x = 0. That stop's top is at -30 + 72 = 42 and
  // the pointer's foot at 130 - 80 = 50.
  levelRow["children"].push_back(
      Obj("pointer", Center(120, 160, 0, 130), {Image(Ui("level_pointer"))}));
  // The frame follows the picture so that its ring covers the picture's edge. It takes no touches,
  // so they reach the picture, which is the button.
  J sightCell =
      Obj("SightCell", TopStretch(420, -420), J::array(),
          {Obj("img", Center(300, 300, 0, 0),
               {Image("theme/theme_0:Assets/_Klondike/Texture/Sight/0/round/gull_lighthouse.png",
                      false, "", true),
                {{"type", "Button"}}}),
           Obj("frame", Center(320, 320, 0, 0), {Image(Ui("round_frame"))}),
           Obj("Name", Center(560, 80, 0, -190), {Image(Ui("progress_bg"), true)},
               {Label("nameTxt", Stretch(), "Gull Rock Lighthouse", "", 40, kWhite)})});
  // The locked form has no Button and takes no touches; a grey tint darkens the picture and the
  // lock is drawn last, over the frame.
  J lockedSight =
      Obj("LockedSightCell", TopStretch(420, -860), J::array(),
          {Obj("img", Center(300, 300, 0, 0),
               {Image("theme/theme_0:Assets/_Klondike/Texture/Sight/0/round/tide_clock.png", false,
                      "#8090a0")}),
           Obj("frame", Center(320, 320, 0, 0), {Image(Ui("round_frame"))}),
           Obj("lockImg", Center(120, 120, 0, 0), {Image(Ui("lock"))})});
  // The title takes the upper half of the ribbon and the level range the lower half, by anchors
  // split at 0.5, so both follow a change of the ribbon's height.
  J themeCell =
      Obj("ThemeTitleCell", TopStretch(240, -1320), J::array(),
          {Obj("bg", Center(960, 220, 0, 0), {Image(Ui("theme_item_bg_1"), true)},
               {Label("titleTxt", Rect({0, 0.5}, {1, 1}, {0.5, 0.5}, {-80, 0}, {0, 0}),
                      "The Amber Dunes", "", 58, kWhite),
                Label("levelRangeTxt", Rect({0, 0}, {1, 0.5}, {0.5, 0.5}, {-80, 0}, {0, 10}),
                      "Levels 73-156", "", 40, "#fff1d6"),
                Obj("medalImg", Rect({1, 0.5}, {1, 0.5}, {1, 0.5}, {110, 140}, {-30, 0}),
                    {Image(Ui("medal"))})})});
  return Layout(
      "screens",
      Canvas("MapCells", {Obj("Background", Stretch(), {Image("common:backgrounds/default.jpg")}),
                          levelRow, sightCell, lockedSight, themeCell}));
}

// The theme list: the card faces and backs to choose from above the scrolling list of
// themes; the item and thumbnail templates are filled in and laid out by the game.
J ThemeListScreen() {
  J choice = Obj("faceChoice", Center(112, 156),
                 {Image(Ui("pile_frame"), false, "", true), {{"type", "Button"}}},
                 {Obj("img", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-12, -12}, {0, 0}),
                      {Image("cardface0:cardface0.png#card_40")}),
                  Obj("chosen", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {28, 28}, {0, 0}),
                      {Image(Ui("card_highlight"))})});
  // Copying a JSON value copies everything in it, so the changes below leave the face choice as it
  // was. The copy keeps the size, the button and the marker of the chosen item.
  J back = choice;
  back["name"] = "backChoice";
  // The path relies on the order used above: child 0 is "img", and its component 0 is the Image. A
  // child inserted before "img" would make this change the wrong picture.
  back["children"][0]["components"][0]["sprite"] = "cardback:cardback.png#cardback0";
  J thumb = Obj("SightListItem", Center(183, 330),
                {Image(Ui("sight_frame"), true, "", true), {{"type", "Button"}}},
                {Obj("img", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {-14, -14}, {0, 0}),
                     {Image(Ui("sight_placeholder"))}),
                 Obj("lockImg", Center(96, 96), {Image(Ui("lock"))})});
  // Both templates are inactive, so neither the sample thumbnail nor the sample item is shown by
  // itself.
  thumb["active"] = false;
  J item = Obj(
      "ThemeListItem", TopStretch(560, 0), J::array(),
      {Obj("bgImg", Top(960, 240, 0), {Image(Ui("theme_item_bg_0"), true)},
           {OneLine(Label("titleTxt", Rect({0, 0.5}, {1, 1}, {0.5, 0.5}, {-240, 0}, {0, -6}),
                          "The Harbour", "", 58, kWhite)),
            OneLine(Label("levelRangeTxt", Rect({0, 0}, {1, 0.5}, {0.5, 0.5}, {-240, 0}, {0, 14}),
                          "Levels 1-20", "", 40, "#fff1d6")),
            Obj("medalImg", Rect({1, 0.5}, {1, 0.5}, {1, 0.5}, {110, 140}, {-30, 0}),
                {Image(Ui("medal"))})}),
       Obj("sightList", Top(900, 330, -270), J::array(), {thumb})});
  item["active"] = false;
  // The title rides a waving ribbon, a gold string waves along the panel's foot; each
  // shape starts at its object's centre.
  J ribbon = Obj("titleRibbon", Rect({0.5, 1}, {0.5, 1}, {0.5, 0.5}, {0, 0}, {-300, -10}),
                 {{{"type", "FloatingRibbon2"},
                   {"sprite", Ui("dialog_title")},
                   {"textureWidth", 600},
                   {"textureHeight", 110},
                   {"sampleRate", 10},
                   {"yRatio", 0.05},
                   {"xRatio", 1.5},
                   {"speed", 0.6}}});
  // The string starts 40 from the panel's left edge and is 920 long, so on the 1000 wide panel it
  // ends 40 before the right one. Similarly the ribbon above starts at -300 and is 600 wide, which
  // centres it.
  J string = Obj("ribbonString", Rect({0, 0}, {0, 0}, {0.5, 0.5}, {0, 0}, {40, 24}),
                 {{{"type", "FloatingRibbon"},
                   {"xRange", 920},
                   {"yRange", 10},
                   {"speed", 0.5},
                   {"width", 4},
                   {"color", "#ffd27a"}}});
  // The ribbon comes first so that the title is drawn over it. The faces take 30 to 310 of the
  // panel's width and the backs start at 310 and are 1000 - 340 = 660 wide, ending 30 before the
  // right edge. Widening the faces means moving and narrowing the backs by the same amount.
  J cards = Obj(
      "cardChoice", Top(1000, 380, -230), {Image(Ui("progress_bg"), true, "#ffffffc0")},
      {ribbon, string,
       OneLine(Label("facesTitle", Rect({0, 1}, {1, 1}, {0.5, 1}, {-60, 84}, {0, 90}),
                     "Card faces and backs", "theme_card_faces", 40, kWhite)),
       Obj("faces", Rect({0, 1}, {0, 1}, {0, 1}, {280, 170}, {30, -80}), J::array(), {choice}),
       Obj("backs", Rect({0, 1}, {1, 1}, {0, 1}, {-340, 170}, {310, -80}), J::array(), {back})});
  // Being 640 shorter and moved down by 320, the list keeps its foot on the screen's bottom and
  // starts 640 below the top. The card panel ends at 230 + 380 = 610, so 30 stay free between
  // them. The almost invisible image takes touches, so a drag can also begin between the items.
  J scroll = Obj("themeScroll", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, -640}, {0, -320}),
                 {{{"type", "RectMask2D"}},
                  {{"type", "ScrollRect"}, {"content", "Content"}},
                  Image("", false, "#00000001", true)},
                 {Obj("Content", TopStretch(2000, 0), J::array(), {item})});
  return Layout("screens",
                Obj("ThemeListController", Stretch(), J::array(),
                    {Obj("Background", Stretch(), {Image("common:backgrounds/default.jpg")}),
                     Obj("Dim", Stretch(), {Image("", false, "#0b1a2a66")}), cards, scroll}));
}

// The same corner buttons as in Home, as a layout of their own without a canvas around them.
J TopBar() { return Layout("screens", Obj("gameUI", Stretch(), J::array(), TopBarButtons())); }

}  // namespace

// The name on the left becomes the file name, so "home" is written as home.layout.json. Dialogs
// have a bundle of the same name, while home, play, play_land, mapcells, themelist and topbar
// share "screens", so the returned list can hold the same bundle several times. It follows the
// order of the table.
std::vector<LayoutFile> WriteLayouts(const std::filesystem::path& outDir) {
  const std::vector<std::pair<std::string, J>> layouts = {
      {"askexitdialog", AskExit()},
      {"pausedialog", Pause()},
      {"settingdialog", Settings()},
      {"ruledialog", Rules()},
      {"messagedialog", Message()},
      {"gamefaileddialog", GameFailed()},
      {"rewardvideodialog", RewardVideo()},
      {"languagedialog", Language()},
      {"sightdetailsdialog", SightDetails()},
      {"newsightdialog", NewSight()},
      {"planeanimationdialog", PlaneAnimation()},
      {"victorydialog", Victory()},
      {"rtdialoghighstars", RtHighStars()},
      {"rtnormaldialog", RtNormal()},
      {"rtfeedbackdialog", RtFeedback()},
      {"home", Home()},
      {"play", Play()},
      {"play_land", PlayLand()},
      {"mapcells", MapCells()},
      {"themelist", ThemeListScreen()},
      {"topbar", TopBar()}};
  std::vector<LayoutFile> files;
  for (const auto& [name, layout] : layouts) {
    const std::string file = name + ".layout.json";
    // The JSON type keeps keys in the order they were added, so unchanged builders give the same
    // text on each run, which a comparison with the existing file needs. The indent is one space
    // per level.
    WriteIfChanged(outDir / file, layout.dump(1) + "\n");
    files.push_back({layout["bundle"].get<std::string>(), file});
  }
  return files;
}

}  // namespace Art
