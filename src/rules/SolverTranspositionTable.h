// The solver's set of positions already met: open addressing over indices into the
// search's own list of positions, so that each key is stored once. It grows by doubling up
// to a memory bound and then reports that it is full, so that no deal can make the
// solver run out of memory. Owned by one solve; no threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SolverPositionList.h"

namespace Dev::Klondike {

class SolverTranspositionTable {
 public:
  enum class Insert { Added, Present, Full };

  // positions is the search's list of positions met.
  SolverTranspositionTable(const SolverPositionList& positions, std::size_t maxBytes);

  // The key's hash, with the table's slot for it fetched into the cache ahead of Add:
  // the search works out all of a position's moves before it enters them.
  std::size_t Prefetch(const SolverKey& key) const;
  // Enters the key of positions[index], the newest of the list, whose hash Prefetch
  // gave; on Present or Full the caller takes it off the list again. On Present, held
  // (when given) gets the index of the position already there.
  Insert Add(uint32_t index, std::size_t hash, uint32_t* held = nullptr);
  std::size_t Bytes() const { return slots.size() * sizeof(uint64_t); }

 private:
  bool Grow();
  void Place(uint64_t slot);

  const SolverPositionList& positions;
  std::vector<uint64_t> slots;  // hash tag and key index + 1; 0 is an empty slot
  std::size_t count = 0;
  std::size_t maxSlots = 0;
};

}  // namespace Dev::Klondike
