// Keeps freed memory in the process while it lives: glibc neither trims the
// heap's top nor maps blocks under 32 MB on their own, so a build that runs
// after a first one reuses pages already touched.
//
// On a virtual machine the first touch of a page can cost tens of
// microseconds (the host backs it lazily), which would make a benchmark
// measure the host rather than our code, and make whichever run came first
// look slowest. A benchmark holds a WarmHeap, runs its job once untimed (or
// timed apart, as its cold figure), then times the warm runs.
//
// SettleHeap: glibc keeps small freed blocks unmerged in its fast lists and
// merges them all at the next large request, so a run that frees a big tree
// of small nodes leaves that work to whatever runs next. Where a run and
// its peer alternate, the job that freed them settles the heap inside its
// own timing, so that the peer after it measures the peer alone.
#pragma once

#include <malloc.h>

#include <climits>
#include <cstdlib>

namespace ks::bench {

class WarmHeap {
 public:
  WarmHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest glibc accepts on 64-bit
    mallopt(M_TRIM_THRESHOLD, INT_MAX);  // its largest value
  }
  ~WarmHeap() {
    // glibc's defaults (the mmap threshold then stays fixed at its default).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
  }
  WarmHeap(const WarmHeap&) = delete;
  WarmHeap& operator=(const WarmHeap&) = delete;
};

// Merges the small blocks freed so far (a request past glibc's small sizes
// makes it merge them first).
inline void SettleHeap() {
  void* volatile block = std::malloc(1 << 20);
  std::free(block);
}

}  // namespace ks::bench
