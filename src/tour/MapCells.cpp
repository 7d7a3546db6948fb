/*
 * Flattens the catalogue into one ordered run of levels and sights, then slices that run into the
 * map's cells. The entries hold plain pointers into the catalogue, which keeps ownership and must
 * outlive them.
 */
#include "MapCells.h"

#include <algorithm>
#include <utility>

#include "Theme.h"

namespace Dev::Klondike {

namespace {

std::vector<MapEntry> Entries(const std::vector<std::unique_ptr<Theme>>& themes,
                              const std::vector<std::unique_ptr<Level>>& levels) {
  std::vector<MapEntry> entries;
  entries.reserve(levels.size() + 64);
  for (const auto& level : levels) entries.push_back({level.get(), nullptr});
  // The tour opens on the first sight, so it never stands on the map.
  std::size_t at = 1;
  bool first = true;
  for (const auto& theme : themes) {
    for (const auto& sight : theme->sights) {
      if (std::exchange(first, false)) continue;
      // Keeps the insert position valid when the sights count more levels than exist; the surplus
      // sights then gather at the end.
      at = std::min(at, entries.size());
      entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), {nullptr, sight.get()});
      // Steps over the sight just inserted and its levels: a sight placed at 1 with 2 levels puts
      // the next one at 4.
      at += static_cast<std::size_t>(sight->TotalLevelCount()) + 1;
    }
  }
  return entries;
}

}  // namespace

// Twelve entries give cells of 4, 5 and 3, as the last cell takes what is left. No entries give no
// cells.
MapCells::Cells MapCells::Build(const std::vector<std::unique_ptr<Theme>>& themes,
                                const std::vector<std::unique_ptr<Level>>& levels) {
  const std::vector<MapEntry> entries = Entries(themes, levels);
  Cells cells;
  std::size_t begin = 0;
  while (begin < entries.size()) {
    const std::size_t size = cells.empty() ? first_cell_size : cell_size;
    const std::size_t end = std::min(entries.size(), begin + size);
    cells.emplace_back(entries.begin() + static_cast<std::ptrdiff_t>(begin),
                       entries.begin() + static_cast<std::ptrdiff_t>(end));
    begin = end;
  }
  return cells;
}

// A result of 0 can mean the first cell or no match, so callers cannot tell the two apart.
int MapCells::GetCellIndex(const Cells& cells, const MapEntry& entry) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (std::find(cells[i].begin(), cells[i].end(), entry) != cells[i].end())
      return static_cast<int>(i);
  }
  return 0;
}

}  // namespace Dev::Klondike
