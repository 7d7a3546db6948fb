// The component types a layout file knows out of the box (LayoutLoader::RegisterBuiltIns).
#include <cmath>

#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "CanvasScaler.h"
#include "GameObject.h"
#include "GridLayoutGroup.h"
#include "Image.h"
#include "LayoutElement.h"
#include "LayoutLoader.h"
#include "LineRenderer.h"
#include "LoopVerticalScrollRect.h"
#include "ParticleSystem.h"
#include "ParticleSystemRenderer.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "ScrollRect.h"
#include "Text.h"

namespace Engine {
namespace {

// The strings are the spellings a layout file uses, independent of the C++ enumerators. Text
// alignment and the grid's childAlignment share this table and differ only in the fallback they
// pass.
TextAnchor ReadAnchor(LayoutFields& f, std::string_view key, TextAnchor fallback) {
  return f.Enum<TextAnchor>(key, fallback,
                            {{"UpperLeft", TextAnchor::UpperLeft},
                             {"UpperCenter", TextAnchor::UpperCenter},
                             {"UpperRight", TextAnchor::UpperRight},
                             {"MiddleLeft", TextAnchor::MiddleLeft},
                             {"MiddleCenter", TextAnchor::MiddleCenter},
                             {"MiddleRight", TextAnchor::MiddleRight},
                             {"LowerLeft", TextAnchor::LowerLeft},
                             {"LowerCenter", TextAnchor::LowerCenter},
                             {"LowerRight", TextAnchor::LowerRight}});
}

// Adds the component and then sets each property from its field, so a field left out resets the
// property to the fallback given here, whatever the Image started with. The fill fields are read
// for each image type, not only for Filled.
void ReadImage(GameObject& o, LayoutFields& f, LayoutLoader& loader) {
  auto* image = o.AddComponent<Image>();
  image->SetSprite(loader.ResolveSprite(f, "sprite"));
  image->SetColor(f.ColorOf("color", Color::White()));
  image->SetRaycastTarget(f.Bool("raycastTarget", true));
  image->SetType(f.Enum<ImageType>("imageType", ImageType::Simple,
                                   {{"Simple", ImageType::Simple},
                                    {"Sliced", ImageType::Sliced},
                                    {"Tiled", ImageType::Tiled},
                                    {"Filled", ImageType::Filled}}));
  image->SetFillMethod(f.Enum<FillMethod>("fillMethod", FillMethod::Horizontal,
                                          {{"Horizontal", FillMethod::Horizontal},
                                           {"Vertical", FillMethod::Vertical},
                                           {"Radial90", FillMethod::Radial90},
                                           {"Radial180", FillMethod::Radial180},
                                           {"Radial360", FillMethod::Radial360}}));
  image->SetFillAmount(f.Float("fillAmount", 1.0f));
  image->SetFillOrigin(f.Int("fillOrigin", 0));
  image->SetFillClockwise(f.Bool("fillClockwise", true));
  image->SetPreserveAspect(f.Bool("preserveAspect", false));
}

// The literal text goes in first and serves as the fallback; a text key may replace it at the end,
// once font, size and the other properties are set. Raycasts are off by default here, unlike for
// images.
void ReadText(GameObject& o, LayoutFields& f, LayoutLoader& loader) {
  auto* text = o.AddComponent<Text>();
  text->SetText(f.String("text", ""));
  text->SetFont(f.String("font", ""));
  text->SetFontSize(f.Int("fontSize", 40, kLayoutFontSize));
  text->SetColor(f.ColorOf("color", Color::White()));
  text->SetAlignment(ReadAnchor(f, "alignment", TextAnchor::MiddleCenter));
  text->SetWrap(f.Bool("wrap", true));
  text->SetLineSpacing(f.Float("lineSpacing", 1.0f));
  text->SetBestFit(f.Bool("bestFit", false));
  text->SetRaycastTarget(f.Bool("raycastTarget", false));
  const std::string key = f.String("key", "");
  // Text without a key is final as written: it is neither localised nor reported to onTextKey.
  if (key.empty()) return;
  if (loader.options().localize) {
    // When the lookup finds nothing, the literal text from the file stays in place.
    if (auto localized = loader.options().localize(key)) text->SetText(*localized);
  }
  // Runs after the text has its localised form, and also when no translation was found, so the
  // receiver learns of each keyed text. Both hooks are optional.
  if (loader.options().onTextKey) loader.options().onTextKey(*text, key);
}

void ReadCanvasScaler(GameObject& o, LayoutFields& f, LayoutLoader&) {
  auto* scaler = o.AddComponent<CanvasScaler>();
  scaler->scaleMode = f.Enum<ScaleMode>("scaleMode", ScaleMode::ScaleWithScreenSize,
                                        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                         {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  // The component's own value is passed as the fallback, so this default lives in CanvasScaler and
  // not here.
  scaler->referenceResolution =
      f.Vec2("referenceResolution", scaler->referenceResolution, {1, 8192});
  scaler->matchWidthOrHeight = f.Float("matchWidthOrHeight", 0.0f);
  scaler->constantScaleFactor = f.Float("scaleFactor", 1.0f, {0.01, 16});
}

// Takes a component that has already been added, so that plain scroll rects and loop lists share
// the same fields. The caller chooses the concrete type; this function only fills in the
// ScrollRect part.
void ReadScrollRect(ScrollRect& scroll, GameObject& o, LayoutFields& f, LayoutLoader& loader) {
  scroll.horizontal = f.Bool("horizontal", false);
  scroll.vertical = f.Bool("vertical", true);
  scroll.inertia = f.Bool("inertia", true);
  scroll.decelerationRate = f.Float("decelerationRate", 0.135f);
  const std::string content = f.String("content", "");
  const std::string viewport = f.String("viewport", "");
  // Content and viewport are given by name, and the lookup waits for the AfterBuild callback
  // instead of happening while this object is still being read. The two names are copied into the
  // callback because the local strings end with this function; scroll, o and loader are held by
  // reference and must still exist when it runs.
  loader.AfterBuild([&scroll, &o, &loader, content, viewport] {
    // A name that finds no object leaves the scroll rect's pointer as it was.
    if (GameObject* c = loader.FindRelative(o, content, "content"))
      scroll.content = &c->rectTransform();
    if (GameObject* v = loader.FindRelative(o, viewport, "viewport"))
      scroll.viewport = &v->rectTransform();
  });
}

void ReadLoopList(GameObject& o, LayoutFields& f, LayoutLoader& loader) {
  auto* list = o.AddComponent<LoopVerticalScrollRect>();
  // Reads the common scroll fields first, which also queues the lookup of content and viewport
  // before the cell template's own callback.
  ReadScrollRect(*list, o, f, loader);
  // A negative count in the file becomes an empty list.
  list->totalCount = std::max(0, f.Int("totalCount", 0));
  list->margin = f.Float("margin", 100.0f, kLayoutExtent);
  const std::string cell = f.String("cellTemplate", "");
  // The pointer list is captured by value, since the local variable is gone by the time the
  // callback runs. Unlike content and viewport, cellTemplate is assigned whatever the lookup
  // returns, null included.
  loader.AfterBuild([list, &o, &loader, cell] {
    list->cellTemplate = loader.FindRelative(o, cell, "cellTemplate");
  });
}

void ReadGrid(GameObject& o, LayoutFields& f, LayoutLoader&) {
  auto* grid = o.AddComponent<GridLayoutGroup>();
  const auto padding =
      f.Numbers("padding", 4, {0, 0, 0, 0}, kLayoutExtent);  // left, right, top, bottom
  grid->padding = {padding[0], padding[1], padding[2], padding[3]};
  // Cell size and spacing fall back to what GridLayoutGroup itself starts with, while padding
  // falls back to zeros.
  grid->cellSize = f.Vec2("cellSize", grid->cellSize, kLayoutExtent);
  grid->spacing = f.Vec2("spacing", grid->spacing, kLayoutExtent);
  grid->startCorner = f.Enum<GridCorner>("startCorner", GridCorner::UpperLeft,
                                         {{"UpperLeft", GridCorner::UpperLeft},
                                          {"UpperRight", GridCorner::UpperRight},
                                          {"LowerLeft", GridCorner::LowerLeft},
                                          {"LowerRight", GridCorner::LowerRight}});
  grid->startAxis =
      f.Enum<GridAxis>("startAxis", GridAxis::Horizontal,
                       {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  grid->childAlignment = ReadAnchor(f, "childAlignment", TextAnchor::UpperLeft);
  grid->constraint = f.Enum<GridConstraint>("constraint", GridConstraint::Flexible,
                                            {{"Flexible", GridConstraint::Flexible},
                                             {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                             {"FixedRowCount", GridConstraint::FixedRowCount}});
  // Keeps at least one column or row: a count of 0 or -3 in the file becomes 1.
  grid->constraintCount = std::max(1, f.Int("constraintCount", 2));
}

void ReadLayoutElement(GameObject& o, LayoutFields& f, LayoutLoader&) {
  auto* e = o.AddComponent<LayoutElement>();
  e->ignoreLayout = f.Bool("ignoreLayout", false);
  // The fallback is -1 and not 0, so that a size left out of the file stays distinct from an
  // explicit zero.
  e->minWidth = f.Float("minWidth", -1.0f, kLayoutExtent);
  e->minHeight = f.Float("minHeight", -1.0f, kLayoutExtent);
  e->preferredWidth = f.Float("preferredWidth", -1.0f, kLayoutExtent);
  e->preferredHeight = f.Float("preferredHeight", -1.0f, kLayoutExtent);
  e->flexibleWidth = f.Float("flexibleWidth", -1.0f);
  e->flexibleHeight = f.Float("flexibleHeight", -1.0f);
}

// Negative durations, rates, sizes and lifetimes are raised to zero, and the upper end of each
// range is kept at or above its lower end, so the component receives ordered ranges.
void ReadParticles(GameObject& o, LayoutFields& f, LayoutLoader& loader) {
  auto* p = o.AddComponent<ParticleSystem>();
  p->duration = std::max(0.0f, f.Float("duration", 1.0f));
  p->loop = f.Bool("loop", true);
  p->playOnAwake = f.Bool("playOnAwake", true);
  p->emissionRate = std::max(0.0f, f.Float("emissionRate", 10.0f));
  p->maxParticles = std::clamp(f.Int("maxParticles", 200), 0, 100000);
  const auto lifetime = f.Numbers("lifetime", 2, {1.0f, 1.0f});
  // The minimum has to be settled first, because the maximum is compared with the stored, already
  // corrected value. A lifetime of [2, 1] becomes 2 to 2, and [-1, 3] becomes 0 to 3.
  p->minLifetime = std::max(0.0f, lifetime[0]),
  p->maxLifetime = std::max(p->minLifetime, lifetime[1]);
  const auto speed = f.Numbers("speed", 2, {100.0f, 100.0f});
  // Speeds may be negative, so only their order is enforced: [50, 20] becomes 50 to 50, while
  // [-30, 10] stays as it is.
  p->minSpeed = speed[0], p->maxSpeed = std::max(speed[0], speed[1]);
  p->directionDegrees = f.Float("direction", 90.0f);
  p->spreadDegrees = f.Float("spread", 360.0f);
  p->startSize = std::max(0.0f, f.Float("startSize", 10.0f, kLayoutExtent));
  p->startColor = f.ColorOf("startColor", Color::White());
  p->gravity = f.Vec2("gravity", {});
  // The renderer is added only if the file names a sprite; otherwise this function leaves the
  // object with the particle system alone.
  if (f.Has("sprite"))
    o.AddComponent<ParticleSystemRenderer>()->sprite = loader.ResolveSprite(f, "sprite");
}

void ReadLine(GameObject& o, LayoutFields& f, LayoutLoader&) {
  auto* line = o.AddComponent<LineRenderer>();
  const auto numbers = f.Numbers("points", 0, {}, kLayoutExtent);
  // Points come as one flat list of x and y. Five numbers give two points and this warning, since
  // the loop below stops unless a full pair remains.
  if (numbers.size() % 2 != 0) f.Warn("points must be pairs of numbers; the last one is dropped");
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    line->points.push_back({numbers[i], numbers[i + 1]});
  line->width = std::max(0.0f, f.Float("width", 4.0f, kLayoutExtent));
  line->color = f.ColorOf("color", Color::White());
  line->loop = f.Bool("loop", false);
}

}  // namespace

// Ties each type name used in layout files to a function that adds the component to the object and
// fills it from the fields. The strings are part of the file format: changing one breaks layouts
// that use it, whereas the C++ classes can be renamed freely.
void LayoutLoader::RegisterBuiltIns() {
  RegisterComponent("Canvas", [](GameObject& o, LayoutFields& f, LayoutLoader&) {
    o.AddComponent<Canvas>()->SetSortingOrder(f.Int("sortingOrder", 0));
  });
  RegisterComponent("CanvasScaler", ReadCanvasScaler);
  RegisterComponent("CanvasGroup", [](GameObject& o, LayoutFields& f, LayoutLoader&) {
    auto* group = o.AddComponent<CanvasGroup>();
    // Values outside 0 to 1 are pulled to the nearer end, so 1.5 becomes fully opaque.
    group->alpha = std::clamp(f.Float("alpha", 1.0f), 0.0f, 1.0f);
    group->interactable = f.Bool("interactable", true);
    group->blocksRaycasts = f.Bool("blocksRaycasts", true);
    group->ignoreParentGroups = f.Bool("ignoreParentGroups", false);
  });
  RegisterComponent("Image", ReadImage);
  RegisterComponent("Text", ReadText);
  RegisterComponent("Button", [](GameObject& o, LayoutFields& f, LayoutLoader&) {
    o.AddComponent<Button>()->SetInteractable(f.Bool("interactable", true));
  });
  RegisterComponent("RectMask2D", [](GameObject& o, LayoutFields&, LayoutLoader&) {
    o.AddComponent<RectMask2D>();
  });
  // ReadScrollRect expects an existing component and so has a different signature from the other
  // readers; this lambda creates the plain ScrollRect for it, as ReadLoopList does for its own
  // type.
  RegisterComponent("ScrollRect", [](GameObject& o, LayoutFields& f, LayoutLoader& loader) {
    ReadScrollRect(*o.AddComponent<ScrollRect>(), o, f, loader);
  });
  RegisterComponent("LoopVerticalScrollRect", ReadLoopList);
  RegisterComponent("GridLayoutGroup", ReadGrid);
  RegisterComponent("LayoutElement", ReadLayoutElement);
  RegisterComponent("ParticleSystem", ReadParticles);
  RegisterComponent("LineRenderer", ReadLine);
}

}  // namespace Engine
