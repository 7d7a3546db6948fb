// Layout files: what they build, what a bad file or field turns into (a message and a
// default, never a crash), references between objects, keys and added component types.
#include <string>

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

namespace RenderTest {
namespace {

// Wraps a root value in the smallest valid file. The body must be a complete JSON value with its
// own braces: "{}" becomes {"format": 1, "root": {}}. Tests of the file's outer shape write their
// JSON out in full instead.
std::string WithRoot(const std::string& rootBody) {
  return R"({"format": 1, "root": )" + rootBody + "}";
}

// Gives the tests one call that loads a string with working defaults and leaves the number of
// warnings in lastWarnings.
class LayoutLoaderTest : public RenderFixture {
 protected:
  // Takes the options by value, so filling the gaps does not alter the caller's copy. The loader
  // is local and gone on return, which is why its warning count is copied out first; lastWarnings
  // therefore describes the latest call alone. The file name is fixed to case.json, which the
  // error tests look for in messages.
  Engine::IoResult<Engine::GameObject*> Load(const std::string& json,
                                             Engine::LayoutOptions options = {}) {
    // Fills in what the caller left unset, so a test can pass options with just its own hooks and
    // still resolve sprites.
    if (options.sprites == nullptr) options.sprites = &system->sprites();
    if (options.defaultBundle.empty()) options.defaultBundle = "test";
    Engine::LayoutLoader loader(world, options);
    auto result = loader.Load(json, "case.json");
    lastWarnings = loader.warningCount();
    return result;
  }
};

TEST_F(LayoutLoaderTest, MalformedFilesBuildNothingAndSayWhy) {
  struct Case {
    const char* what;
    std::string json;
    const char* mention;
  };
  // The rows fail at different stages: text that does not parse, a top level that is not an
  // object, a root that is absent or of the wrong kind, and a format number other than the 1 used
  // elsewhere here. The last column is a fragment the message must contain, so the wording around
  // it may change freely.
  const Case cases[] = {
      {"not JSON", "{\"format\": 1, \"root\": {", "not valid JSON"},
      {"an array", "[1, 2]", "JSON object"},
      {"no root", R"({"format": 1})", "root"},
      {"root is a string", R"({"format": 1, "root": "x"})", "root"},
      {"a newer format", R"({"format": 2, "root": {}})", "format 2"},
      {"empty text", "", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // All rows load into the same world, so the count is taken afresh before each load and
    // compared with the count after it.
    const std::size_t before = world.activeScene().rootCount();
    auto result = Load(c.json);
    EXPECT_FALSE(result.Ok()) << c.what;
    EXPECT_NE(result.Error().find(c.mention), std::string::npos)
        << c.what << ": " << result.Error();
    EXPECT_NE(result.Error().find("case.json"), std::string::npos) << "the message names the file";
    EXPECT_EQ(world.activeScene().rootCount(), before) << c.what << " leaves no objects behind";
  }
}

TEST_F(LayoutLoaderTest, BadFieldsWarnAndKeepTheirDefaults) {
  // Values of the wrong kind are refused whole and not converted: three numbers for position do
  // not give (1, 2), true is not a font size of 1, and the number 7 does not become the text "7".
  // The colour has five hex digits, which fits no form.
  auto result = Load(WithRoot(R"({
      "name": "Root", "colour": "typo",
      "rect": { "size": "big", "position": [1, 2, 3], "pivot": [0, 1] },
      "components": [
        { "type": "Image", "color": "#12345", "fillAmount": "half", "imageType": "Sparkly", "sprite": "missing.png" },
        { "type": "Text", "fontSize": true, "alignment": 42, "text": 7 },
        { "type": "NoSuchThing" },
        { "color": "#ffffff" },
        "not an object"
      ],
      "children": { "name": "not a list" }
    })"));
  // Bad fields count as warnings, not as failure. Failure is kept for files from which no tree can
  // be built.
  ASSERT_TRUE(result.Ok()) << result.Error();
  Engine::GameObject* root = result.Value();
  EXPECT_EQ(root->rectTransform().sizeDelta(), (Engine::Vector2{100, 100})) << "size default";
  EXPECT_EQ(root->rectTransform().anchoredPosition(), (Engine::Vector2{0, 0}))
      << "position default";
  EXPECT_EQ(root->rectTransform().pivot(), (Engine::Vector2{0, 1}))
      << "a good field next to bad ones is read";
  auto* image = root->GetComponent<Engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color(), Engine::Color::White());
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(image->type(), Engine::ImageType::Simple);
  EXPECT_EQ(image->sprite(), nullptr) << "a missing sprite draws as a plain rectangle";
  auto* text = root->GetComponent<Engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fontSize(), 40);
  EXPECT_EQ(text->alignment(), Engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(root->childCount(), 0u);
  // colour, size, position, color, fillAmount, imageType, sprite, fontSize, alignment, text,
  // the unknown type, the missing type, the non-object and the children.
  EXPECT_EQ(lastWarnings, 14);
  Draw();  // and it draws
}

// Sizes and scales past sane bounds are clamped (a scale of 1e38 overflowed the renderer, a
// huge rectangle made it ask for gigabytes) and the file still builds and draws.
TEST_F(LayoutLoaderTest, HugeSizesAndScalesAreClamped) {
  // 1e38 and 3e38 still fit in a float, so they would not turn into infinity on reading and it
  // takes the clamp to stop them. Negative values go to the lower bound: -1e30 becomes
  // kLayoutExtent.min.
  auto result = Load(WithRoot(R"({
      "name": "Root", "rect": { "size": [1e12, -1e30], "position": [3e38, 0], "scale": 1e38 },
      "components": [ { "type": "Text", "fontSize": 100000000, "text": "x" } ],
      "children": [ { "name": "Wide", "rect": { "scale": [-1e38, 0.5], "anchorMax": [1e9, 1] } } ]
    })"));
  ASSERT_TRUE(result.Ok()) << result.Error();
  const Engine::RectTransform& rt = result.Value()->rectTransform();
  EXPECT_EQ(rt.sizeDelta(),
            (Engine::Vector2{Engine::kLayoutExtent.max, Engine::kLayoutExtent.min}));
  EXPECT_EQ(rt.anchoredPosition().x, Engine::kLayoutExtent.max);
  EXPECT_EQ(rt.localScale().x, Engine::kLayoutScale.max);
  EXPECT_EQ(result.Value()->GetComponent<Engine::Text>()->fontSize(), Engine::kLayoutFontSize.max);
  // Clamping works per number, so the 0.5 beside -1e38 is kept. Anchors share the bounds of
  // scales, not those of sizes.
  const Engine::RectTransform& wide = result.Value()->GetChild(0)->rectTransform();
  EXPECT_EQ(wide.localScale().x, Engine::kLayoutScale.min);
  EXPECT_EQ(wide.localScale().y, 0.5f);
  EXPECT_EQ(wide.anchorMax().x, Engine::kLayoutScale.max);
  // One warning per clamped number: two for size, one each for position, the root's scale,
  // fontSize, the child's scale and its anchorMax, which makes 7.
  EXPECT_EQ(lastWarnings, 7);
  Draw();
}

TEST_F(LayoutLoaderTest, TreeNamesRectsAndComponentsAreBuilt) {
  // The file uses the alternative spellings too: a single number for scale, a list of four numbers
  // for a colour, and "stretch" in place of anchors.
  auto result = Load(WithRoot(R"({
      "name": "Dialog",
      "components": [ { "type": "Canvas", "sortingOrder": 3 }, { "type": "CanvasGroup", "alpha": 0.25, "interactable": false } ],
      "children": [
        { "name": "Ok", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-20, 80], "position": [0, 10],
                                  "scale": 0.5, "rotation": 15 },
          "components": [ { "type": "Image", "color": [1, 0, 0, 0.5] }, { "type": "Button", "interactable": false } ] },
        { "name": "Hidden", "active": false },
        { "name": "Grid", "rect": { "stretch": true },
          "components": [ { "type": "GridLayoutGroup", "cellSize": [50, 60], "constraint": "FixedColumnCount", "constraintCount": 3 } ] }
      ]
    })"));
  ASSERT_TRUE(result.Ok());
  Engine::GameObject* root = result.Value();
  EXPECT_TRUE(root->activeInHierarchy());
  EXPECT_EQ(root->GetComponent<Engine::Canvas>()->sortingOrder(), 3);
  EXPECT_FLOAT_EQ(root->GetComponent<Engine::CanvasGroup>()->alpha, 0.25f);
  Engine::GameObject* ok = root->Find("Ok");
  ASSERT_NE(ok, nullptr);
  const auto& rt = ok->rectTransform();
  EXPECT_EQ(rt.anchorMax(), (Engine::Vector2{1, 0}));
  EXPECT_EQ(rt.sizeDelta(), (Engine::Vector2{-20, 80}));
  EXPECT_EQ(rt.anchoredPosition(), (Engine::Vector2{0, 10}));
  EXPECT_FLOAT_EQ(rt.localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(rt.localRotationZ(), 15.0f);
  EXPECT_EQ(ok->GetComponent<Engine::Image>()->color(), (Engine::Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(ok->GetComponent<Engine::Button>()->interactable());
  EXPECT_FALSE(root->Find("Hidden")->activeSelf());
  auto* grid = root->Find("Grid")->GetComponent<Engine::GridLayoutGroup>();
  EXPECT_EQ(grid->constraint, Engine::GridConstraint::FixedColumnCount);
  EXPECT_EQ(grid->cellSize, (Engine::Vector2{50, 60}));
  // Unread fields raise a warning, so zero here also shows that every field in this file was
  // recognised.
  EXPECT_EQ(lastWarnings, 0);
}

TEST_F(LayoutLoaderTest, ReferencesAreBoundAfterTheWholeTreeExists) {
  // The ScrollRect sits on the root and names objects that come later in the file. Binding it
  // while the root is being built would find neither, so the paths must wait until the children
  // exist.
  auto result = Load(WithRoot(R"({
      "name": "List",
      "components": [ { "type": "ScrollRect", "content": "View/Content", "viewport": "View" } ],
      "children": [ { "name": "View", "children": [ { "name": "Content" } ] } ]
    })"));
  ASSERT_TRUE(result.Ok());
  auto* scroll = result.Value()->GetComponent<Engine::ScrollRect>();
  ASSERT_NE(scroll->content, nullptr);
  EXPECT_EQ(scroll->content, &result.Value()->Find("View/Content")->rectTransform());
  EXPECT_EQ(scroll->viewport, &result.Value()->Find("View")->rectTransform());

  // A path that leads nowhere leaves the pointer null and adds one warning, while the load itself
  // succeeds. Code that uses content has to allow for null.
  auto broken =
      Load(WithRoot(R"({"components": [ { "type": "ScrollRect", "content": "Nowhere" } ]})"));
  ASSERT_TRUE(broken.Ok());
  EXPECT_EQ(broken.Value()->GetComponent<Engine::ScrollRect>()->content, nullptr);
  EXPECT_EQ(lastWarnings, 1);
}

TEST_F(LayoutLoaderTest, ComponentsWakeWithTheFieldsOfTheFile) {
  // Awake acts on playOnAwake, so the false from the file has an effect only if it is stored
  // before the component wakes.
  auto result = Load(WithRoot(
      R"({"components": [ { "type": "ParticleSystem", "playOnAwake": false, "emissionRate": 5 } ]})"));
  ASSERT_TRUE(result.Ok());
  EXPECT_FALSE(result.Value()->GetComponent<Engine::ParticleSystem>()->isPlaying())
      << "Awake ran after the fields were set";
}

TEST_F(LayoutLoaderTest, TextKeysAreLocalizedAndReported) {
  std::vector<std::string> keys;
  Engine::LayoutOptions options;
  // An empty optional means the key has no translation, and the text written in the file then
  // stays, as B shows.
  options.localize = [](std::string_view key) -> std::optional<std::string> {
    if (key == "start") return std::string("Start");
    return std::nullopt;
  };
  // The hook collects into a local vector by reference, which is fine because it is called during
  // Load, while keys is alive.
  options.onTextKey = [&keys](Engine::Text&, const std::string& key) { keys.push_back(key); };
  auto result = Load(WithRoot(R"({"children": [
        { "name": "A", "components": [ { "type": "Text", "text": "placeholder", "key": "start" } ] },
        { "name": "B", "components": [ { "type": "Text", "text": "kept", "key": "unknown_key" } ] },
        { "name": "C", "components": [ { "type": "Text", "text": "plain" } ] } ]})"),
                     options);
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.Value()->Find("A")->GetComponent<Engine::Text>()->text(), "Start");
  EXPECT_EQ(result.Value()->Find("B")->GetComponent<Engine::Text>()->text(), "kept");
  // Both keyed labels are reported, in file order, whether or not a translation was found. C has
  // no key and is left out.
  EXPECT_EQ(keys, (std::vector<std::string>{"start", "unknown_key"}));
}

// The default of 0 differs both from the fallback of 1 given when reading and from the 0.75 in the
// file, so the result shows which of the three was used.
struct Glow : Engine::Behaviour {
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Glow>(); }
  float strength = 0.0f;
};

TEST_F(LayoutLoaderTest, HigherLayersAddTheirOwnComponentTypes) {
  // This test makes its own loader because the fixture's Load builds one internally and gives no
  // chance to register a type before loading.
  Engine::LayoutLoader loader(world, {});
  loader.RegisterComponent(
      "Glow", [](Engine::GameObject& o, Engine::LayoutFields& f, Engine::LayoutLoader&) {
        // Asking for a field by name is also what marks it as read. Nothing asks for "extra", so
        // it accounts for the single warning.
        o.AddComponent<Glow>()->strength = f.Float("strength", 1.0f);
      });
  auto result = loader.Load(
      WithRoot(R"({"components": [ { "type": "Glow", "strength": 0.75, "extra": 1 } ]})"),
      "glow.json");
  ASSERT_TRUE(result.Ok());
  EXPECT_FLOAT_EQ(result.Value()->GetComponent<Glow>()->strength, 0.75f);
  EXPECT_EQ(loader.warningCount(), 1) << "the unread field is reported";
}

TEST_F(LayoutLoaderTest, DeepOrHugeTreesAreCutNotCrashed) {
  // Builds a chain of 200 objects, L0 to L199, each the only child of the one before. With two
  // levels the string would be {"name": "L0", "children": [{"name": "L1"}]}; the second loop
  // closes the 199 nested lists and the last brace closes L0.
  std::string deep = R"({"name": "L0")";
  for (int i = 1; i < 200; ++i) deep += R"(, "children": [{"name": "L)" + std::to_string(i) + "\"";
  for (int i = 1; i < 200; ++i) deep += "}]";
  deep += "}";
  auto result = Load(WithRoot(deep));
  ASSERT_TRUE(result.Ok());
  int depth = 0;
  // Counts steps down from the root, not objects, hence the minus one below: a tree cut to three
  // levels gives two steps.
  for (const Engine::GameObject* o = result.Value(); o->childCount() > 0; o = o->GetChild(0))
    ++depth;
  EXPECT_EQ(depth, Engine::LayoutLoader::kMaxDepth - 1);
  // A lower bound, so the test does not fix how many warnings one cut produces.
  EXPECT_GE(lastWarnings, 1);
}

}  // namespace
}  // namespace RenderTest
