// Heap accounting for benchmark programs. Linking ks_bench_heap into a
// program replaces its global operator new and delete with counting ones:
// the bytes in use (by malloc_usable_size), their high-water mark and the
// number of allocations. A benchmark reads them around the step it
// measures; ResetHeapPeak starts a new high-water mark from what is in use.
#pragma once

#include <atomic>
#include <cstddef>

namespace ks::bench {

extern std::atomic<size_t> liveHeapBytes;
extern std::atomic<size_t> peakHeapBytes;
extern std::atomic<size_t> heapAllocations;

inline void ResetHeapPeak() { peakHeapBytes = liveHeapBytes.load(); }

}  // namespace ks::bench
