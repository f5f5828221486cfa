// The thread's cache of small blocks: one list of parked blocks per size
// class, each block holding the next one, and the lists' lengths.
#include "platform/com/block_cache.h"

#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <utility>

namespace {

constexpr size_t kClassBytes = 16;
constexpr size_t kClasses = ks::kMaxCachedBlock / kClassBytes;
// Enough for what a walk of a tree keeps in flight of one size (a node per
// level, a string or two), little for a thread to hold on to.
constexpr unsigned kKeptPerClass = 8;

// What a parked block holds at its start (a class is at least this large).
struct Parked {
  Parked* next;
};
static_assert(sizeof(Parked) <= kClassBytes);

// Whether the thread's parked blocks are freed when it ends.
enum class Release : unsigned char {
  Unset,  // nothing parked yet
  Set,    // the thread's end frees them
  Done,   // the thread is ending: blocks come and go straight from the heap
};

// The thread's lists, by class. Read with the initial-exec model, a plain
// offset from the thread pointer, as the runtime is loaded with the
// programs that use it (see errorinfo.cpp).
struct ThreadBlocks {
  Parked* lists[kClasses];
  unsigned char counts[kClasses];  // blocks in each list
  Release release;
};
constinit thread_local ThreadBlocks tBlocks __attribute__((tls_model("initial-exec"))) = {};

// The class of a block of `bytes` (1 to kMaxCachedBlock) bytes, and its size.
size_t ClassOf(size_t bytes) { return (bytes - 1) / kClassBytes; }
size_t ClassSize(size_t index) { return (index + 1) * kClassBytes; }

void OpenBlock(void* block, size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(block, bytes); }
void CloseBlock(void* block, size_t bytes) { ASAN_POISON_MEMORY_REGION(block, bytes); }

// Frees the thread's parked blocks when it ends; what is given back later
// (by the thread's other ending objects) is freed at once.
struct ReleaseThreadBlocks {
  ~ReleaseThreadBlocks() {
    tBlocks.release = Release::Done;
    for (size_t index = 0; index < kClasses; ++index) {
      tBlocks.counts[index] = 0;
      Parked* block = std::exchange(tBlocks.lists[index], nullptr);
      while (block) {
        OpenBlock(block, ClassSize(index));
        Parked* next = block->next;
        std::free(block);
        block = next;
      }
    }
  }
};

[[gnu::noinline]] void ReleaseAtThreadEnd() {
  tBlocks.release = Release::Set;
  [[maybe_unused]] static thread_local ReleaseThreadBlocks release;
}

}  // namespace

namespace ks {

void* TakeBlock(size_t bytes) noexcept {
  if (bytes == 0) bytes = 1;
  if (bytes > kMaxCachedBlock) return std::malloc(bytes);
  const size_t index = ClassOf(bytes);
  Parked*& list = tBlocks.lists[index];
  if (Parked* block = list) {
    OpenBlock(block, sizeof(Parked));
    list = block->next;
    --tBlocks.counts[index];
    // A block opens only as far as it was asked for: past that, a write
    // still meets the sanitizer's poison.
    CloseBlock(block, ClassSize(index));
    OpenBlock(block, bytes);
    return block;
  }
  void* block = std::malloc(ClassSize(index));
  if (block) {
    CloseBlock(block, ClassSize(index));
    OpenBlock(block, bytes);
  }
  return block;
}

void GiveBlock(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kMaxCachedBlock) return std::free(block);
  const size_t index = ClassOf(bytes);
  if (tBlocks.release == Release::Unset) [[unlikely]]
    ReleaseAtThreadEnd();
  OpenBlock(block, ClassSize(index));
  if (tBlocks.release == Release::Done || tBlocks.counts[index] >= kKeptPerClass) return std::free(block);
  auto* parked = static_cast<Parked*>(block);
  parked->next = tBlocks.lists[index];
  CloseBlock(block, ClassSize(index));
  tBlocks.lists[index] = parked;
  ++tBlocks.counts[index];
}

}  // namespace ks
