// LargeArrayAllocator: a std::allocator stand-in for the decimator's big
// working arrays (the model's and the simplifier's), which contractions
// reach in random order. Arrays of 2 MiB and more are placed on 2 MiB
// boundaries and offered to the operating system for transparent huge
// pages, so that a walk across a million-triangle model takes few TLB
// misses; the hint is only a hint (where the system declines it the array
// is an ordinary one). Smaller arrays come from operator new as usual.
//
//   LargeArray<Quadric> quadrics(points);   // std::vector with this allocator
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace polythin {

inline constexpr size_t kLargeArrayPage = size_t(2) << 20;

template <class T>
struct LargeArrayAllocator {
  using value_type = T;

  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}  // NOLINT: rebinding, as std::allocator's

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    const size_t bytes = n * sizeof(T);
    if (bytes < kLargeArrayPage) return static_cast<T*>(::operator new(bytes));
    const size_t rounded = (bytes + kLargeArrayPage - 1) / kLargeArrayPage * kLargeArrayPage;
    void* p = std::aligned_alloc(kLargeArrayPage, rounded);
    if (!p) throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) {
    if (n * sizeof(T) < kLargeArrayPage)
      ::operator delete(p);
    else
      std::free(p);
  }

  template <class U>
  bool operator==(const LargeArrayAllocator<U>&) const {
    return true;
  }
};

template <class T>
using LargeArray = std::vector<T, LargeArrayAllocator<T>>;

}  // namespace polythin
