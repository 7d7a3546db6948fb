/*
 * Shows one cell of the tour at a time: turns a list index into a cell number, picks the layout
 * for it and fills the slots with that cell's entries. ScrollCellIndex drives this through Ensure
 * and then Fill, and the type it sets decides which layout ItemOf and the accessors read. The
 * controller must be set before the first call, because the entries, the skin and the click
 * handling come from it.
 */
#include "MapSection.h"

#include "ButtonSound.h"
#include "MapController.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace {

constexpr int first_slots = 4;
constexpr int slots = 5;

// Anchored to the parent's corners with no size of its own, the object follows the cell's size, so
// layouts of different heights stay centred on the cell.
Engine::GameObject* Stretched(Engine::GameObject& parent, const char* name) {
  Engine::GameObject* object = parent.world().CreateObject(name, &parent);
  object->rectTransform().SetAnchors({0, 0}, {1, 1});
  object->rectTransform().SetSizeDelta({0, 0});
  return object;
}

}  // namespace

// Layout pointers are not copied: they name stops of the source, whose click handlers capture
// those very items.
std::unique_ptr<Engine::Component> MapSection::Clone() const {
  auto copy = std::make_unique<MapSection>();
  copy->controller = controller;
  return copy;
}

MapSectionType MapSection::TypeOf(int cellNumber) {
  if (cellNumber == 0) return MapSectionType::Type0;
  return cellNumber % 2 == 1 ? MapSectionType::Type1 : MapSectionType::Type2;
}

float MapSection::HeightOf(int cellNumber) { return cellNumber == 0 ? first_height : height; }

// The shares follow from the geometry of BuildPaths. In path0 the run from the cell's edge to the
// first stop is half as wide as the run between two stops, so one entry ends at a third; path2
// mirrors this with two thirds for five. With three entries the trail ends at the middle point of
// path1, hence 0.5.
std::array<float, 3> MapSection::PathFills(bool last, int entryCount) {
  if (!last) return {1, 1, 1};
  switch (entryCount) {
    case 1:
      return {0.33f, 0, 0};
    case 2:
      return {1, 0, 0};
    case 3:
      return {1, 0.5f, 0};
    case 4:
      return {1, 1, 0};
    default:
      return {1, 1, 0.66f};
  }
}

// Stops share the cell's height evenly and swing from side to side; the second zigzag is
// the mirror of the first, so the trail runs on from one cell into the next.
// The tour's first cell keeps room below its first stop, for the start.
Engine::Vector2 MapSection::SlotPosition(MapSectionType type, int slot) {
  const bool first = type == MapSectionType::Type0;
  const float room = first ? first_room : 0.0f;
  const float h = (first ? first_height : height) - room;
  const int count = first ? first_slots : slots;
  // Each stop sits in the middle of its share of the height, measured from the cell's centre. In a
  // later cell slot 0 is at -209 + 83.6 / 2 = -167.2; in the first cell it is at -249 + 130 + 46 =
  // -73.
  const float y =
      -(h + room) / 2 + room + h * (static_cast<float>(slot) + 0.5f) / static_cast<float>(count);
  // Even slots go left, except in Type2, where they go right. Type1 thus ends on the left with
  // slot 4 and Type2 starts on the right.
  const float side = (slot % 2 == 0) == (type != MapSectionType::Type2) ? -1.0f : 1.0f;
  return {side * stop_x, y};
}

// Neighbouring trails share a stop as their joint, and the outer ends lie at the middle of the
// cell's edges, where the next cell's trail begins. Type0 keeps no path pointers, so its trail
// stays at the full default fill.
void MapSection::BuildPaths(Layout& layout, MapSectionType wanted) {
  auto at = [wanted](int slot) { return SlotPosition(wanted, slot); };
  if (wanted == MapSectionType::Type0) {
    MapPath::Create(*layout.root, "path", {at(0), at(1), at(2), at(3), {0, first_height / 2}},
                    nullptr);
    return;
  }
  layout.paths[0] =
      &MapPath::Create(*layout.root, "path0", {{0, -height / 2}, at(0), at(1)}, nullptr);
  layout.paths[1] = &MapPath::Create(*layout.root, "path1", {at(1), at(2), at(3)}, nullptr);
  layout.paths[2] =
      &MapPath::Create(*layout.root, "path2", {at(3), at(4), {0, height / 2}}, nullptr);
}

MapSection::Layout& MapSection::Ensure(MapSectionType wanted) {
  // The root doubles as the mark that a layout is built, so stops and handlers are added once per
  // layout however often the cell is recycled.
  Layout& layout = layouts[static_cast<std::size_t>(wanted)];
  if (layout.root) return layout;
  static constexpr const char* names[] = {"type0", "type1", "type2"};
  layout.root = Stretched(*gameObject(), names[static_cast<std::size_t>(wanted)]);
  BuildPaths(layout, wanted);
  const int count = wanted == MapSectionType::Type0 ? first_slots : slots;
  for (int slot = 0; slot < count; ++slot) {
    const Engine::Vector2 pos = SlotPosition(wanted, slot);
    LevelItem& level = LevelItem::Create(*layout.root, pos, controller->skin);
    SightItem& sight = SightItem::Create(*layout.root, pos, controller->skin);
    level.btn->onClick.Add([this, item = &level] { controller->OnLevelItemClick(*item); });
    sight.btn->onClick.Add([this, item = &sight] { controller->OnSightItemClick(*item); });
    // Both lists grow together, so one index names the level item and the sight item of the same
    // slot.
    layout.levelItems.push_back(&level);
    layout.sightItems.push_back(&sight);
  }
  ButtonSound::AddToEveryButton(*layout.root);  // stops are made after the screen's buttons
  return layout;
}

void MapSection::ScrollCellIndex(int idx) {
  const MapCells::Cells& cells = controller->list;
  // With ten cells, index 0 shows cell 9, the tour's final one, and index 9 shows cell 0.
  cellNumber = static_cast<int>(cells.size()) - 1 - idx;
  if (cellNumber < 0 || cellNumber >= static_cast<int>(cells.size())) return;
  type = TypeOf(cellNumber);
  last = idx == 0;
  if (!layoutElement) layoutElement = gameObject()->GetComponent<Engine::LayoutElement>();
  if (layoutElement) layoutElement->preferredHeight = HeightOf(cellNumber);
  gameObject()->SetName("Cell " + std::to_string(cellNumber));
  Layout& layout = Ensure(type);
  for (Layout& other : layouts) {
    if (other.root) other.root->SetActive(&other == &layout);
  }
  Fill(layout, cells[static_cast<std::size_t>(cellNumber)]);
}

void MapSection::Fill(Layout& layout, const std::vector<MapEntry>& entries) {
  // A recycled cell still shows its former stops, so all slots are hidden before the new entries
  // are put in. Entries beyond the layout's slots are not shown.
  for (std::size_t i = 0; i < layout.levelItems.size(); ++i) {
    layout.levelItems[i]->gameObject()->SetActive(false);
    layout.sightItems[i]->gameObject()->SetActive(false);
  }
  for (std::size_t i = 0; i < entries.size() && i < layout.levelItems.size(); ++i) {
    if (entries[i].level) {
      layout.levelItems[i]->gameObject()->SetActive(true);
      layout.levelItems[i]->SetLevel(entries[i].level);
    } else if (entries[i].sight) {
      layout.sightItems[i]->gameObject()->SetActive(true);
      layout.sightItems[i]->SetSight(entries[i].sight);
    }
  }
  // Type0 has null path pointers, so the fills must not be applied to it.
  if (type == MapSectionType::Type0) return;
  const std::array<float, 3> fills = PathFills(last, static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < 3; ++i) layout.paths[i]->SetFillAmount(fills[i]);
}

BaseMapItem* MapSection::ItemOf(const MapEntry& entry) const {
  const Layout& layout = layouts[Index()];
  for (std::size_t i = 0; i < layout.levelItems.size(); ++i) {
    LevelItem* level = layout.levelItems[i];
    // Fill hides items without clearing them, so a hidden one can still hold an entry from an
    // earlier cell; the active check keeps it from matching.
    if (entry.level && level->level == entry.level && level->gameObject()->activeSelf())
      return level;
    SightItem* sight = layout.sightItems[i];
    if (entry.sight && sight->sight == entry.sight && sight->gameObject()->activeSelf())
      return sight;
  }
  return nullptr;
}

}  // namespace Dev::Klondike::UI
