/*
 * Checks how a tour's levels and sights are dealt out to the map's cells, and how each cell is
 * laid out. The cell tests load a tour into the LevelManager singleton, build the cells from its
 * themes and levels, and compare them as short text, by index or by entry count. The layout tests
 * need no tour and call MapSection's static functions with plain cell numbers. Both groups rest on
 * the same rule: cell 0 has four stops and a full later cell has five.
 */
#include "MapCells.h"

#include <gtest/gtest.h>

#include <string>

#include "MapSection.h"
#include "TourCatalogue.h"

namespace Dev::Klondike {
namespace {

using UI::MapSection;
using UI::MapSectionType;

// "L3" for level id 3, "S2" for the sight of image name s2; cells apart by " | ".
std::string Describe(const MapCells::Cells& cells, std::size_t count) {
  std::string text;
  for (std::size_t c = 0; c < cells.size() && c < count; ++c) {
    if (c) text += " | ";
    for (std::size_t i = 0; i < cells[c].size(); ++i) {
      // An entry without a level is read as a sight, so one with neither must not reach this
      // point.
      const MapEntry& entry = cells[c][i];
      text += (i ? " " : "") + (entry.level ? "L" + std::to_string(entry.level->id)
                                            : "S" + entry.sight->imageName.substr(1));
    }
  }
  return text;
}

class Cells : public ::testing::Test {
 protected:
  // The tour member refers to the singleton before this fills it, so Build sees the 21 levels only
  // when called after SetUp.
  void SetUp() override { Testing::SetUpTour(21); }
  MapCells::Cells Build() const { return MapCells::Build(tour.GetThemes(), tour.GetLevels()); }
  Zara::Dev::Testing::AttachedStore store;
  LevelManager& tour = LevelManager::Instance();
};

// The first sight never shows; every later one stands right before its own levels.
TEST_F(Cells, SightsStandBeforeTheirLevelsInCellsOfFourThenFive) {
  const MapCells::Cells cells = Build();
  EXPECT_EQ(Describe(cells, 4),
            "L0 S1 L1 L2 | L3 L4 L5 S2 L6 | L7 L8 L9 L10 S3 | L11 L12 L13 L14 L15");
  ASSERT_EQ(cells.size(), 6U);  // 21 levels and 4 sights: 4 + 5 * 4 + 1
  EXPECT_EQ(Describe({cells.back()}, 1), "L20");
}

TEST_F(Cells, CellIndexOfAnEntryAndOfOneNotOnTheMap) {
  const MapCells::Cells cells = Build();
  const Theme& theme = *tour.GetThemes()[0];
  // Counting entries from zero, those below 4 lie in cell 0 and entry n after that in cell 1 + (n
  // - 4) / 5: level 20 is entry 24, so cell 5. The first sight, which has no stop, and the empty
  // entry both give 0, so a result of 0 does not prove that an entry is on the map.
  struct Case {
    MapEntry entry;
    int cell;
  } cases[] = {{{tour.GetLevel(0), nullptr}, 0},      {{tour.GetLevel(6), nullptr}, 1},
               {{nullptr, theme.sights[3].get()}, 2}, {{tour.GetLevel(20), nullptr}, 5},
               {{nullptr, theme.sights[0].get()}, 0}, {{nullptr, nullptr}, 0}};
  for (const Case& c : cases) EXPECT_EQ(MapCells::GetCellIndex(cells, c.entry), c.cell);
}

// A sight file that claims more levels than the level text holds still gives a map.
TEST(CellsOfABrokenTour, SightsPastTheLastLevelGoToTheEnd) {
  Zara::Dev::Testing::AttachedStore store;
  LevelManager& tour = LevelManager::Instance();
  const std::string sights = Testing::SightsText(40);
  tour.Setup(R"({"theme":[{"id":0,"start_level":0,"end_level":39,"bg_image_type":0}]})",
             Testing::LevelsText(3), [sights](const std::string&) { return sights; });
  const MapCells::Cells cells = MapCells::Build(tour.GetThemes(), tour.GetLevels());
  ASSERT_EQ(tour.GetLevels().size(), 3U);
  std::size_t entries = 0;
  for (const auto& cell : cells) entries += cell.size();
  // One is taken off for the first sight, which gets no stop; all the other sights must be kept
  // even though their levels are absent.
  EXPECT_EQ(entries, tour.GetLevels().size() + tour.GetThemes()[0]->sights.size() - 1);
}

struct CellLook {
  int cellNumber;
  MapSectionType type;
  float height;
};

TEST(SectionLook, FirstCellHasItsOwnLayoutThenTwoAlternate) {
  for (const CellLook& c :
       {CellLook{0, MapSectionType::Type0, 498}, CellLook{1, MapSectionType::Type1, 418},
        CellLook{2, MapSectionType::Type2, 418}, CellLook{7, MapSectionType::Type1, 418}}) {
    EXPECT_EQ(MapSection::TypeOf(c.cellNumber), c.type) << c.cellNumber;
    EXPECT_EQ(MapSection::HeightOf(c.cellNumber), c.height) << c.cellNumber;
  }
}

// The final cell's trail ends at its last stop; every other cell's runs on.
TEST(SectionLook, TrailsOfTheFinalCellEndAtItsLastStop) {
  using Fills = std::array<float, 3>;
  // The values are compared exactly, so PathFills has to return these very floats. Even a full
  // final cell stops at 0.66 of its third trail, as the rest would lead on to a next cell.
  const std::pair<int, Fills> cases[] = {
      {1, {0.33f, 0, 0}}, {2, {1, 0, 0}}, {3, {1, 0.5f, 0}}, {4, {1, 1, 0}}, {5, {1, 1, 0.66f}}};
  for (const auto& [entries, fills] : cases) {
    EXPECT_EQ(MapSection::PathFills(true, entries), fills) << entries;
    EXPECT_EQ(MapSection::PathFills(false, entries), (Fills{1, 1, 1})) << entries;
  }
}

// Stops of neighbouring cells neither overlap nor leave the screen's width.
TEST(SectionLook, StopsOfNeighbouringCellsKeepApart) {
  const float stop = UI::SightItem::size;
  const std::pair<int, int> pairs[] = {{0, 1}, {1, 2}, {2, 3}};
  for (const auto& [below, above] : pairs) {
    const MapSectionType low = MapSection::TypeOf(below), high = MapSection::TypeOf(above);
    const int lastSlot = below == 0 ? 3 : 4;
    const Engine::Vector2 a = MapSection::SlotPosition(low, lastSlot);
    Engine::Vector2 b = MapSection::SlotPosition(high, 0);
    // Slot positions count from their own cell's centre, so the upper stop is raised by the
    // distance between the centres: (498 + 418) / 2 = 458 from cell 0 to 1, and 418 from there on.
    b.y += (MapSection::HeightOf(below) + MapSection::HeightOf(above)) / 2;
    const Engine::Vector2 d = b - a;
    EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y), stop) << below << " to " << above;
    for (int slot = 0; slot <= lastSlot; ++slot)
      EXPECT_LE(std::fabs(MapSection::SlotPosition(low, slot).x) + stop / 2, 540.0f);
  }
}

}  // namespace
}  // namespace Dev::Klondike
