// The calling thread's cache of small memory blocks, inside the COM
// runtime: objects that scripts make and drop by the thousand (a walk of
// the scene makes a node per child) take a block back from the thread's
// cache instead of the C heap, whose malloc and free cost as much as the
// rest of a small object's life. A class takes its objects from it with
// ks::ThreadCachedAllocation.
//
//   void* block = ks::TakeBlock(200);   // any thread
//   ks::GiveBlock(block, 200);          // the same size; parked for reuse
//
// Blocks of up to kMaxCachedBlock bytes are cached by size class (16 bytes
// apart), at most a few of each class per thread, and freed when the
// thread ends; larger ones come and go straight from the heap. A block may
// be given back on another thread than the one that took it. Under
// AddressSanitizer a parked block is poisoned, and a taken one open only
// up to the size asked for.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "platform/base/export.h"

namespace ks {

inline constexpr size_t kMaxCachedBlock = 512;

// A block of `bytes` bytes aligned for any scalar type, or null when memory
// runs out.
KS_PLATFORM_API void* TakeBlock(size_t bytes) noexcept;
// Gives back a block TakeBlock(bytes) returned, with the same `bytes`;
// null is ignored.
KS_PLATFORM_API void GiveBlock(void* block, size_t bytes) noexcept;

// A base that has class T (final: the size given back is its own) made in
// blocks of the thread's cache, for small objects made and dropped many at
// a time.
template <class T>
struct ThreadCachedAllocation {
  static void* operator new(size_t bytes) {
    if (void* block = TakeBlock(bytes)) return block;
    throw std::bad_alloc();
  }
  static void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return TakeBlock(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept { GiveBlock(block, bytes); }
  // Called only when T's constructor throws after a nothrow new.
  static void operator delete(void* block, const std::nothrow_t&) noexcept {
    static_assert(std::is_final_v<T>, "a thread-cached class is final, so that its size is the one given back");
    GiveBlock(block, sizeof(T));
  }
};

}  // namespace ks
