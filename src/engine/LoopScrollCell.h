// Implemented by a behaviour on a recycling list's cell template: the list calls it each
// time the cell object is given an index to show. Main thread only.
#pragma once

namespace Engine {

class ILoopScrollCell {
 public:
  virtual ~ILoopScrollCell() = default;
  // Fill this cell for the item at index; it may set its own height here.
  virtual void ScrollCellIndex(int index) = 0;
};

}  // namespace Engine
