#include "SolverTranspositionTable.h"

#include <algorithm>

namespace Dev::Klondike {

namespace {

constexpr std::size_t kFirstSlots = std::size_t{1} << 14;

std::size_t Hash(const SolverKey& key) {
  uint64_t h = key.w[0] * 0x9E3779B97F4A7C15ULL;
  h ^= key.w[1] + 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
  h ^= key.w[2] * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

// Keeps the table at most three quarters full so that probes stay short.
bool Crowded(std::size_t count, std::size_t slots) { return (count + 1) * 4 > slots * 3; }

// A slot holds the key's index + 1 in its low bits and the low bits of its hash above,
// so that most probes that miss never read the key list, and growing finds each key's
// new slot without reading it.
constexpr int kIndexBits = 28;
constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;
constexpr std::size_t kMostSlots = std::size_t{1} << 32;

uint64_t SlotOf(std::size_t hash, uint32_t index) {
  return static_cast<uint64_t>(hash) << kIndexBits | (uint64_t{index} + 1);
}

std::size_t HashOf(uint64_t slot) { return static_cast<std::size_t>(slot >> kIndexBits); }

}  // namespace

SolverTranspositionTable::SolverTranspositionTable(const SolverPositionList& positions,
                                                   std::size_t maxBytes)
    : positions(positions) {
  // The last doubling holds the old and the new slots at once: both stay within the bound.
  maxSlots = 16;
  while (maxSlots < kMostSlots && maxSlots * 2 * sizeof(uint64_t) * 3 <= maxBytes * 2)
    maxSlots *= 2;
  slots.resize(std::min(kFirstSlots, maxSlots));
}

void SolverTranspositionTable::Place(uint64_t slot) {
  const std::size_t mask = slots.size() - 1;
  std::size_t i = HashOf(slot) & mask;
  while (slots[i] != 0) i = (i + 1) & mask;
  slots[i] = slot;
}

bool SolverTranspositionTable::Grow() {
  if (slots.size() >= maxSlots) return false;
  std::vector<uint64_t> old(slots.size() * 2);
  old.swap(slots);
  for (const uint64_t slot : old) {
    if (slot != 0) Place(slot);
  }
  return true;
}

std::size_t SolverTranspositionTable::Prefetch(const SolverKey& key) const {
  const std::size_t hash = Hash(key);
  __builtin_prefetch(&slots[hash & (slots.size() - 1)]);
  return hash;
}

SolverTranspositionTable::Insert SolverTranspositionTable::Add(uint32_t index, std::size_t hash,
                                                               uint32_t* held) {
  if (index + uint64_t{1} > kIndexMask) return Insert::Full;
  const SolverKey& key = positions[index].key;
  const uint64_t slot = SlotOf(hash, index);
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  while (slots[i] != 0) {
    const uint64_t other = slots[i];
    const uint32_t otherIndex = static_cast<uint32_t>(other & kIndexMask) - 1;
    if (HashOf(other) == HashOf(slot) && positions[otherIndex].key == key) {
      if (held) *held = otherIndex;
      return Insert::Present;
    }
    i = (i + 1) & mask;
  }
  if (Crowded(count, slots.size())) {
    if (!Grow()) return Insert::Full;
    Place(slot);
  } else {
    slots[i] = slot;
  }
  count += 1;
  return Insert::Added;
}

}  // namespace Dev::Klondike
