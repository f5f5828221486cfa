#include "platform/base/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct alignas(64) Line {
  int value[16];
};

TEST(LargePages, BlocksKeepTheirContentAndAlignment) {
  // Below 2 MB from the heap, at or above it mapped on 2 MB boundaries; the
  // element alignment holds for both.
  for (size_t count : {size_t{1}, size_t{1000}, size_t{32768}, size_t{32769}, size_t{100000}}) {
    std::vector<Line, ks::LargePageAllocator<Line>> lines(count);
    const auto address = reinterpret_cast<uintptr_t>(lines.data());
    EXPECT_EQ(address % alignof(Line), 0u) << count;
    if (count * sizeof(Line) >= ks::large_pages::kHugePage) {
      EXPECT_EQ(address % ks::large_pages::kHugePage, 0u) << count;
    }
    for (size_t i = 0; i < count; ++i) lines[i].value[15] = static_cast<int>(i);
    lines.push_back(Line{});  // moves to a larger block
    EXPECT_EQ(lines[count - 1].value[15], static_cast<int>(count - 1)) << count;
    EXPECT_EQ(lines[0].value[0], 0) << "value-initialised";
  }
}

TEST(LargePages, AnImpossibleSizeThrows) {
  ks::LargePageAllocator<Line> allocator;
  EXPECT_THROW(allocator.allocate(SIZE_MAX / sizeof(Line) + 1), std::bad_alloc);
  EXPECT_THROW(allocator.allocate(SIZE_MAX / sizeof(Line)), std::bad_alloc);
}

}  // namespace
