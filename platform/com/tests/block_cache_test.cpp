// The thread's block cache: a block given back is taken again for its size
// class, blocks past the cached sizes come and go from the heap, and blocks
// given back on a thread that ends are freed with it. ASan reports a block
// written past the size asked for, or after it was given back; LSan one
// left behind.
#include "platform/com/block_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(BlockCache, AGivenBlockIsTakenAgainForItsSizeClass) {
  void* first = ks::TakeBlock(200);
  ASSERT_NE(first, nullptr);
  std::memset(first, 0xAB, 200);
  ks::GiveBlock(first, 200);
  void* again = ks::TakeBlock(193);  // the same class of 16 bytes
  EXPECT_EQ(again, first);
  std::memset(again, 0, 193);
  void* other = ks::TakeBlock(200);
  EXPECT_NE(other, first) << "a block is handed out once";
  ks::GiveBlock(again, 193);
  ks::GiveBlock(other, 200);

  for (size_t bytes : {size_t{0}, size_t{1}, ks::kMaxCachedBlock, ks::kMaxCachedBlock + 1, size_t{100000}}) {
    void* block = ks::TakeBlock(bytes);
    ASSERT_NE(block, nullptr) << bytes;
    std::memset(block, 1, bytes);
    ks::GiveBlock(block, bytes);
  }
  ks::GiveBlock(nullptr, 16);
}

// More blocks of one class than a thread keeps, given back on a thread
// that then ends: those kept go with the thread.
TEST(BlockCache, BlocksGivenBackOnAnEndingThreadAreFreed) {
  std::vector<void*> blocks;
  for (int k = 0; k < 40; ++k) blocks.push_back(ks::TakeBlock(64));
  std::thread([&] {
    for (void* block : blocks) ks::GiveBlock(block, 64);
    void* reused = ks::TakeBlock(64);
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), reused), blocks.end()) << "one of those kept";
    ks::GiveBlock(reused, 64);
  }).join();
}

// A class made in blocks of the cache gets its last object's block again.
struct CachedObject final : ks::ThreadCachedAllocation<CachedObject> {
  char bytes[100] = {};
};

TEST(BlockCache, AThreadCachedClassReusesItsObjectsBlocks) {
  auto* one = new CachedObject;
  void* at = one;
  delete one;
  auto* two = new (std::nothrow) CachedObject;
  EXPECT_EQ(static_cast<void*>(two), at);
  delete two;
}

}  // namespace
