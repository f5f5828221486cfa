#include "platform/base/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"

namespace {

struct GlobalBlock {
  size_t size = 0;
  unsigned locks = 0;
  unsigned char* bytes = nullptr;
};

struct GlobalBlocks {
  std::mutex mutex;
  std::unordered_map<void*, GlobalBlock> live;
};

GlobalBlocks& Blocks() {
  static GlobalBlocks* blocks = new GlobalBlocks;  // lives to the end of the process
  return *blocks;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  // One byte at least, so every live block has its own address.
  auto* memory = static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1));
  if (!memory) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (flags & GMEM_ZEROINIT) std::memset(memory, 0, bytes ? bytes : 1);
  GlobalBlocks& blocks = Blocks();
  try {
    std::lock_guard lock(blocks.mutex);
    blocks.live[memory] = GlobalBlock{bytes, 0, memory};
  } catch (const std::bad_alloc&) {
    std::free(memory);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return memory;
}

LPVOID GlobalLock(HGLOBAL block) {
  GlobalBlocks& blocks = Blocks();
  std::lock_guard lock(blocks.mutex);
  const auto it = blocks.live.find(block);
  if (it == blocks.live.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++it->second.locks;
  return it->second.bytes;
}

BOOL GlobalUnlock(HGLOBAL block) {
  GlobalBlocks& blocks = Blocks();
  std::lock_guard lock(blocks.mutex);
  const auto it = blocks.live.find(block);
  if (it == blocks.live.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (it->second.locks > 0) --it->second.locks;
  if (it->second.locks == 0) {
    SetLastError(ERROR_SUCCESS);
    return FALSE;
  }
  return TRUE;
}

size_t GlobalSize(HGLOBAL block) {
  GlobalBlocks& blocks = Blocks();
  std::lock_guard lock(blocks.mutex);
  const auto it = blocks.live.find(block);
  if (it == blocks.live.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return it->second.size;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (!block) return nullptr;
  GlobalBlocks& blocks = Blocks();
  std::lock_guard lock(blocks.mutex);
  const auto it = blocks.live.find(block);
  if (it == blocks.live.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return block;
  }
  std::free(it->second.bytes);
  blocks.live.erase(it);
  return nullptr;
}
