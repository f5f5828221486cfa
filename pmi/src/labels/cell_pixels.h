// CellPixels: a label cell's RGBA bytes. A cell's pixels are written whole
// right after they are sized (a drawing's rows, a decoded picture's), so
// growing the array leaves new bytes uninitialised rather than clearing
// memory that is overwritten at once: on the many cells of a document that
// clearing was a pass over fresh memory as costly as the copy itself.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pmi {

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  DefaultInitAllocator() = default;
  template <class U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using CellPixels = std::vector<uint8_t, DefaultInitAllocator<uint8_t>>;

}  // namespace pmi
