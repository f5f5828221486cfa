// The snap grid's points sorted into buckets as they come, each bucket a
// chain of fixed blocks, so placing a point is one copy into its bucket's
// open block: no count of the buckets first, no second pass.
//
//   SnapBuckets buckets;
//   buckets.Reset(bucketCount, expectedPoints);
//   buckets.Add(points, keys, count);           // keys[i]: points[i]'s bucket
//   buckets.ForEachRun(bucket, [](const PlvPoint* run, uint32_t count, uint32_t first) {...});
//
// A bucket's points stay in the order they were added; `first` is the
// position of a run's first point in its bucket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewer2d/src/drawables/plv_point.h"

namespace plover::snapwalk_detail {

class SnapBuckets {
 public:
  // Blocks of 32 points: few enough open blocks (one a bucket) stay in
  // the first-level cache while they fill.
  static constexpr uint32_t kBlock = 32;

  // Empty buckets, with room for `points` before the blocks grow.
  void Reset(size_t buckets, size_t points);
  // Room for `points` in all.
  void Reserve(size_t points);
  void Clear();
  size_t Buckets() const { return cursor_.size(); }
  void Add(const PlvPoint* points, const uint16_t* keys, size_t count);
  size_t Length(size_t bucket) const;

  template <class Run>
  void ForEachRun(size_t bucket, Run&& run) const {
    const uint32_t end = End(bucket), last = end / kBlock;
    uint32_t block = static_cast<uint32_t>(bucket), first = 0;
    for (; block != last; block = Next(block), first += kBlock) run(Block(block), kBlock, first);
    run(Block(block), end % kBlock, first);
  }
  // The chain by hand: a bucket's first block is its number, its last
  // End(bucket) / kBlock, holding End(bucket) % kBlock points.
  uint32_t End(size_t bucket) const { return cursor_[bucket]; }
  uint32_t Next(uint32_t block) const { return next_[block]; }
  const PlvPoint* Block(uint32_t block) const { return pool_.get() + size_t{block} * kBlock; }

  // Places points one by one through the pool and the cursors as plain
  // pointers, which the compiler keeps in registers where it would read a
  // member again after every store.
  class Placer {
   public:
    explicit Placer(SnapBuckets& buckets)
        : buckets_(buckets), pool_(buckets.pool_.get()), cursor_(buckets.cursor_.data()) {}
    void Put(uint16_t key, const PlvPoint& point) {
      uint32_t at = cursor_[key];
      pool_[at] = point;
      if (++at % kBlock == 0) {
        at = buckets_.Chain(at);  // may move the pool
        pool_ = buckets_.pool_.get();
      }
      cursor_[key] = at;
    }

   private:
    SnapBuckets& buckets_;
    PlvPoint* pool_;
    uint32_t* cursor_;
  };

 private:
  // The slot after a bucket's block filled up at `end`: the start of a new
  // block chained to it.
  uint32_t Chain(uint32_t end);
  void Grow(size_t blocks);

  std::unique_ptr<PlvPoint[]> pool_;  // blocks of kBlock points; block b < Buckets() starts bucket b
  std::vector<uint32_t> next_;        // each block's successor in its bucket
  std::vector<uint32_t> cursor_;      // each bucket's next free slot
  uint32_t blocks_ = 0;               // blocks in use
};

}  // namespace plover::snapwalk_detail
