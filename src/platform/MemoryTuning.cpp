#include "MemoryTuning.h"

#include <cstdlib>  // defines __GLIBC__ on a glibc system

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Zara::Dev {

namespace {

// Pictures are far larger: every one of them gets its own mapping.
constexpr int kLargeBlock = 128 * 1024;
// Fixing the mmap threshold also pins the trim threshold at 128 KiB, and a GL driver that
// frees and regrows its per-frame blocks at that edge then pays system calls and page faults
// every frame. Large blocks have their own mappings, so this keeps little heap.
constexpr int kHeapTopKept = 8 * 1024 * 1024;

}  // namespace

void ReturnLargeBlocksToSystem() {
#if defined(__GLIBC__)
  // A fixed threshold: by default glibc raises it after the first large free, and later
  // pictures then stay in the heap after they are gone.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, kHeapTopKept);
#endif
}

}  // namespace Zara::Dev
