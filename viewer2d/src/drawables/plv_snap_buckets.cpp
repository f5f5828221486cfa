// The snap grid's buckets: chains of fixed blocks in one pool.
#include "viewer2d/src/drawables/plv_snap_buckets.h"

#include <algorithm>
#include <cstring>

#include "viewer2d/src/drawables/plv_snap_walk.h"

namespace plover::snapwalk_detail {

void SnapBuckets::Reset(size_t buckets, size_t points) {
  Clear();
  cursor_.resize(buckets);
  for (size_t b = 0; b < buckets; ++b) cursor_[b] = static_cast<uint32_t>(b * kBlock);
  Reserve(points);
  blocks_ = static_cast<uint32_t>(buckets);
}

void SnapBuckets::Reserve(size_t points) {
  Grow(cursor_.size() + std::min(points, PlvSnapGrid::kMaxPoints) / kBlock + 1);
}

void SnapBuckets::Grow(size_t blocks) {
  if (blocks <= next_.size()) return;
  auto pool = std::make_unique_for_overwrite<PlvPoint[]>(blocks * kBlock);
  if (blocks_) std::memcpy(pool.get(), pool_.get(), size_t{blocks_} * kBlock * sizeof(PlvPoint));
  pool_ = std::move(pool);
  next_.resize(blocks);
}

void SnapBuckets::Clear() {
  pool_.reset();
  next_.clear();
  cursor_.clear();
  blocks_ = 0;
}

uint32_t SnapBuckets::Chain(uint32_t end) {
  // At most 2^24 points in kBlock blocks and one open block a bucket:
  // the slots stay within 32 bits.
  if (blocks_ == next_.size()) Grow(next_.size() * 2);
  next_[end / kBlock - 1] = blocks_;
  return blocks_++ * kBlock;
}

void SnapBuckets::Add(const PlvPoint* points, const uint16_t* keys, size_t count) {
  Placer place(*this);
  size_t i = 0;
  // Four keys a load: the loop is bound by its loads and stores, not by
  // the shifts that take the keys apart.
  for (; i + 4 <= count; i += 4) {
    uint64_t four;
    std::memcpy(&four, keys + i, sizeof four);
    for (size_t j = 0; j < 4; ++j, four >>= 16) place.Put(static_cast<uint16_t>(four), points[i + j]);
  }
  for (; i < count; ++i) place.Put(keys[i], points[i]);
}

size_t SnapBuckets::Length(size_t bucket) const {
  size_t length = 0;
  ForEachRun(bucket, [&length](const PlvPoint*, uint32_t count, uint32_t) { length += count; });
  return length;
}

}  // namespace plover::snapwalk_detail
