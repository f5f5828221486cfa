// Storage for large, short-lived working arrays (indexes of millions of
// entries built and dropped within one call). Each first touch of a fresh
// 4 KB page costs a fault, which on a virtual machine dominates the work on
// arrays of a hundred megabytes; blocks of 2 MB or more are therefore
// mapped on their own, aligned to 2 MB and offered to the kernel for
// transparent huge pages (one fault per 2 MB). Smaller blocks come from
// the ordinary heap.
//
//   std::vector<Entry, ks::LargePageAllocator<Entry>> entries(n);
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace ks {

namespace large_pages {

inline constexpr size_t kHugePage = size_t{2} << 20;

// Rounded up to whole huge pages.
inline size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// `alignment` (a power of two, at most 4 KB) holds for small blocks; large
// ones are aligned to 2 MB.
inline void* Allocate(size_t bytes, size_t alignment) {
  if (bytes < kHugePage) return ::operator new(bytes, std::align_val_t(alignment));
  const size_t size = MappedSize(bytes);
  if (size < bytes) throw std::bad_alloc();
  // Over-map by one huge page and trim both ends to an aligned block.
  const size_t span = size + kHugePage;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (begin + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
  if (aligned > begin) munmap(raw, aligned - begin);
  const uintptr_t end = begin + span, used = aligned + size;
  if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
  void* block = reinterpret_cast<void*>(aligned);
  madvise(block, size, MADV_HUGEPAGE);  // advice only: plain pages when refused
  return block;
}

inline void Free(void* block, size_t bytes, size_t alignment) {
  if (!block) return;
  if (bytes < kHugePage) {
    ::operator delete(block, std::align_val_t(alignment));
    return;
  }
  munmap(block, MappedSize(bytes));
}

}  // namespace large_pages

template <typename T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}  // NOLINT: allocators convert implicitly

  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(large_pages::Allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, size_t n) { large_pages::Free(p, n * sizeof(T), alignof(T)); }

  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace ks
