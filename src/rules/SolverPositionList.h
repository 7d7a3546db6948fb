// The positions one search has met, by index: each one's key, the position it was reached
// from and the move that reached it. Kept in fixed blocks, so that growing never copies
// the list nor holds it twice, and the memory bound can be checked a block ahead. Owned by
// one search; standard library only, no threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "SolverState.h"

namespace Dev::Klondike {

class SolverPositionList {
 public:
  struct Entry {
    SolverKey key;
    uint32_t parent = 0;
    uint16_t step = 0;
  };
  static constexpr std::size_t kBlockEntries = std::size_t{1} << 12;
  static constexpr std::size_t kBlockBytes = kBlockEntries * sizeof(Entry);

  std::size_t Size() const { return size; }
  const Entry& operator[](std::size_t index) const {
    return blocks[index / kBlockEntries][index % kBlockEntries];
  }
  // The next Push starts a block of kBlockBytes.
  bool NeedsBlock() const { return size == blocks.size() * kBlockEntries; }
  // Appends and returns the new entry's index.
  uint32_t Push(const SolverKey& key, uint32_t parent, uint16_t step) {
    if (NeedsBlock()) blocks.push_back(std::make_unique<Entry[]>(kBlockEntries));
    blocks[size / kBlockEntries][size % kBlockEntries] = Entry{key, parent, step};
    return static_cast<uint32_t>(size++);
  }
  void PopBack() { size -= 1; }
  std::size_t Bytes() const {
    return blocks.size() * kBlockBytes + blocks.capacity() * sizeof(blocks[0]);
  }

 private:
  std::vector<std::unique_ptr<Entry[]>> blocks;
  std::size_t size = 0;
};

}  // namespace Dev::Klondike
