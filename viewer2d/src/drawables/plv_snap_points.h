// The points a snap walk keeps: without a rule in walk order, with one in
// the grid's buckets. A record's points are mapped, checked and given
// their bucket in one loop over the record, a chunk at a time, into a
// buffer that stays in the first-level cache (or, without a rule, straight
// into storage that is not zeroed first); with a rule they go from there
// into their buckets a few records at once (before any single point, and
// before the buckets are read), and only their buckets' numbers are kept
// in walk order, from which the walk order comes back if the cells must be
// worked out again. Keeping every point twice cost more than the mapping.
//
//   snapwalk_detail::SnapPoints points(snapwalk_detail::CellRule{n, cellWidth, cellHeight});
//   points.SetMapping(mapping);                  // for the records until the next
//   points.AppendRecord<int32_t>(recordData, count);
//   points.Append(mapping.Apply(x, y));
//   points.Keys(), points.TakeBuckets()   // one bucket per point, and the buckets
//
// On processors with AVX2 or AVX-512 the loops run eight or sixteen points
// at a time; the results are the same bit for bit (the same operations in
// the same order, no fused multiply-add).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewer2d/src/drawables/plv_snap_buckets.h"
#include "viewer2d/src/drawables/plv_snap_walk.h"

namespace plover::snapwalk_detail {

// A grid of n x n cells over the image: a point's column trunc(x /
// cellWidth) and row trunc(y / cellHeight), truncated toward zero, so a
// quotient in (-1, n) lands in a cell. The cells of a column go to buckets
// of eight rows each (column * Bands() + row / 8); Buckets() is the key of
// a point outside. A query of nine cells then reads three columns' one or
// two buckets, and a walk fills at most 350 buckets at once. The wide loops
// divide as this one does, so that every width gives the same cells.
struct CellRule {
  int n = 0;
  float cellWidth = 1, cellHeight = 1;

  static constexpr int kBandShift = 3;

  uint16_t Key(PlvPoint p) const {
    const float cx = p.x / cellWidth, cy = p.y / cellHeight;
    const float limit = float(n);
    const bool inside = (cx > -1) & (cx < limit) & (cy > -1) & (cy < limit);
    const int column = static_cast<int>(inside ? cx : 0.0f), row = static_cast<int>(inside ? cy : 0.0f);
    return inside ? static_cast<uint16_t>(column * Bands() + (row >> kBandShift)) : static_cast<uint16_t>(Buckets());
  }
  // The row of a point inside.
  int Row(PlvPoint p) const { return static_cast<int>(p.y / cellHeight); }
  int Bands() const { return (n + (1 << kBandShift) - 1) >> kBandShift; }
  size_t Buckets() const { return static_cast<size_t>(n) * Bands(); }
  bool operator==(const CellRule&) const = default;
};

// The loops run as wide as the processor allows, or narrower when a test
// asks (the results are the same at every width).
enum class SimdWidth { kOne, kAvx2, kAvx512 };
void LimitWidth(SimdWidth width);
SimdWidth CurrentWidth();

// The buckets of `count` points into `keys`.
void KeysOf(const PlvPoint* points, size_t count, const CellRule& rule, uint16_t* keys);

class SnapPoints {
 public:
  SnapPoints() = default;
  // With a rule (n > 0), every point appended goes to its bucket.
  explicit SnapPoints(const CellRule& rule) { Number(rule); }

  size_t Size() const { return size_; }
  // The points in walk order, kept only without a rule.
  const PlvPoint* Data() const { return points_.get(); }
  bool Numbered() const { return rule_.n > 0; }
  const CellRule& Rule() const { return rule_; }
  const uint16_t* Keys() const { return keys_.get(); }
  // The buckets (Buckets() + 1 with the outside's), handed over.
  SnapBuckets TakeBuckets() {
    Flush();
    return std::move(buckets_);
  }

  // Room for `more` points (at most PlvSnapGrid::kMaxPoints in all),
  // growing geometrically.
  void Reserve(size_t more);
  // A point already mapped and finite; none past the limit.
  void Append(PlvPoint p);
  // The mapping of the records appended from now on.
  void SetMapping(const PlvPointMapping& mapping);
  // `count` record points, pairs of Coordinate (int16_t, int32_t or float)
  // at `data`, mapped; the non-finite left out, none past the limit.
  template <class Coordinate>
  void AppendRecord(const uint8_t* data, size_t count);
  // Every point numbered again by `rule`.
  void Number(const CellRule& rule);

 private:
  // Records' points mapped a chunk at a time: with a rule, into a buffer
  // that stays in the first-level cache and goes into the buckets when
  // full (or before anything else reads or adds to them), a few records
  // at once: a loop over the buffer costs about as much again to start.
  static constexpr size_t kChunk = 512;
  // Room past the points and their keys for a wide loop's whole last
  // group.
  static constexpr size_t kSlack = 8;
  void Flush();
  template <class Coordinate, PlvPointMapping::World kWorld>
  void AppendMapped(const PlvPointMapping& m, const uint8_t* data, size_t count);
  // `count` points mapped into `out` (and numbered into `keys` unless
  // null) by the widest loop; true when one is not finite.
  template <class Coordinate, PlvPointMapping::World kWorld>
  bool MapSome(const PlvPointMapping& m, const uint8_t* data, size_t count, PlvPoint* out, uint16_t* keys);
  // The mapping's kind and the wide loops' constants for the mapping and
  // rule, worked out at the first record after either changes (a record of
  // a hundred points costs about as much again when they are worked out
  // for each).
  void Prepare();
  void Grow(size_t want);
  // The points in walk order, taken out of the store they are in.
  std::unique_ptr<PlvPoint[]> InWalkOrder();

  std::unique_ptr<PlvPoint[]> points_;  // without a rule only
  std::unique_ptr<uint16_t[]> keys_;    // with a rule only: each point's bucket, in walk order
  size_t size_ = 0, capacity_ = 0;
  CellRule rule_;
  SnapBuckets buckets_;  // with a rule
  // With a rule, the last points mapped and numbered (their keys the last
  // of keys_), not yet in their buckets.
  PlvPoint pending_[kChunk + kSlack] = {};
  size_t pendingCount_ = 0;
  PlvPointMapping mapping_;
  bool prepared_ = false;                  // kind_ and the lanes below worked out for mapping_ and rule_
  PlvPointMapping::World kind_ = PlvPointMapping::World::kIdentity;
  SimdWidth laneWidth_ = SimdWidth::kOne;  // the loop width lanes_ were worked out for
  bool plain_ = false;                     // the mapping changes no point but by scale and viewport
  alignas(32) float lanes_[16 * 8] = {};   // the AVX2 loop's constants (plv_snap_points.cpp)
};

}  // namespace plover::snapwalk_detail
