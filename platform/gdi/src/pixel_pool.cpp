/*
 * Recycles the pixel memory of image surfaces. NewPooledSurface takes a block, wraps a cairo
 * surface around it and attaches the block as user data, so that cairo itself calls GivePixelsBack
 * when the surface goes. The free list and its byte count are shared by all threads and change
 * only under the pool's lock.
 */
#include "platform/gdi/src/pixel_pool.h"

#include <cstdlib>
#include <deque>
#include <mutex>

namespace ks::gdi {
namespace {

struct PixelBlock {
  unsigned char* data;
  size_t bytes;
};

// `bytes` is the sum over `free`; blocks held by live surfaces are not counted.
struct PixelPool {
  std::mutex lock;
  std::deque<PixelBlock> free;  // the most recently given back first
  size_t bytes = 0;
};

PixelPool& ThePixelPool() {
  // Never destroyed: surfaces may still be released while the process exits.
  static PixelPool* pool = new PixelPool;
  return *pool;
}

// Cairo identifies user data by the key's address, not its contents.
const cairo_user_data_key_t kPooledPixelsKey{};

// Takes a block of exactly `bytes` from the pool, or allocates one.
PixelBlock* TakePixelBlock(size_t bytes) {
  PixelPool& pool = ThePixelPool();
  {
    std::lock_guard hold(pool.lock);
    for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
      // Only the byte count must match, so a 480 x 640 surface can reuse the block of a 640 x 480
      // one.
      if (it->bytes != bytes) continue;
      PixelBlock* block = new PixelBlock(*it);
      pool.bytes -= it->bytes;
      pool.free.erase(it);
      return block;
    }
  }
  auto* data = static_cast<unsigned char*>(std::malloc(bytes));
  return data ? new PixelBlock{data, bytes} : nullptr;
}

// The surface's destroy: cairo has let go of the pixels by now.
void GivePixelsBack(void* given) {
  PixelBlock* block = static_cast<PixelBlock*>(given);
  PixelPool& pool = ThePixelPool();
  std::deque<PixelBlock> dropped;
  // A block above the whole limit would push out every other block and then itself, so it bypasses
  // the list.
  if (block->bytes > kPixelPoolBytes) {
    dropped.push_back(*block);
  } else {
    std::lock_guard hold(pool.lock);
    pool.free.push_front(*block);
    pool.bytes += block->bytes;
    while (pool.bytes > kPixelPoolBytes) {
      dropped.push_back(pool.free.back());
      pool.bytes -= pool.free.back().bytes;
      pool.free.pop_back();
    }
  }
  delete block;
  // Memory is freed after the lock is released, so other threads do not wait for it.
  for (const PixelBlock& old : dropped) std::free(old.data);
}

}  // namespace

cairo_surface_t* NewPooledSurface(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride <= 0) return nullptr;
  PixelBlock* block = TakePixelBlock(static_cast<size_t>(stride) * static_cast<size_t>(height));
  if (!block) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(block->data, CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kPooledPixelsKey, block, GivePixelsBack) != CAIRO_STATUS_SUCCESS) {
    // The destroy callback is not attached on this path, so the block is returned by hand, after
    // the surface that points into it.
    cairo_surface_destroy(surface);
    GivePixelsBack(block);
    return nullptr;
  }
  return surface;
}

}  // namespace ks::gdi
