// The points a snap walk keeps, in walk order, and their cells in the
// grid: a record's points are mapped, checked and numbered in one loop over
// the record, written straight into storage that is not zeroed first, and
// each cell's count is taken while the record's cells are still in cache.
//
//   snapwalk_detail::SnapPoints points(snapwalk_detail::CellRule{n, cellWidth, cellHeight});
//   points.AppendRecord<int32_t>(mapping, recordData, count);
//   points.Append(mapping.Apply(x, y));
//   points.Keys(), points.Counts()   // one cell per point, n * n + 1 counts
//
// On processors with AVX2 or AVX-512 the loops run eight or sixteen points
// at a time; the results are the same bit for bit (the same operations in
// the same order, no fused multiply-add).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewer2d/src/drawables/plv_snap_walk.h"

namespace plover::snapwalk_detail {

// A grid of n x n cells over the image numbers a point's cell column-major
// (column * n + row), n * n for a point outside: column trunc(x /
// cellWidth) and row trunc(y / cellHeight), truncated toward zero, so a
// quotient in (-1, n) lands in a cell. The division stays: the wide loops
// divide eight or sixteen coordinates at once, cheaper here than a
// reciprocal corrected to the division's result.
struct CellRule {
  int n = 0;
  float cellWidth = 1, cellHeight = 1;

  uint16_t Key(PlvPoint p) const {
    const float cx = p.x / cellWidth, cy = p.y / cellHeight;
    const float limit = float(n);
    const bool inside = (cx > -1) & (cx < limit) & (cy > -1) & (cy < limit);
    const int column = static_cast<int>(inside ? cx : 0.0f), row = static_cast<int>(inside ? cy : 0.0f);
    return inside ? static_cast<uint16_t>(column * n + row) : static_cast<uint16_t>(n * n);
  }
  size_t Cells() const { return static_cast<size_t>(n) * n; }
  bool operator==(const CellRule&) const = default;
};

// The loops run as wide as the processor allows, or narrower when a test
// asks (the results are the same at every width).
enum class SimdWidth { kOne, kAvx2, kAvx512 };
void LimitWidth(SimdWidth width);

// The cells of `count` points into `keys`.
void KeysOf(const PlvPoint* points, size_t count, const CellRule& rule, uint16_t* keys);

class SnapPoints {
 public:
  SnapPoints() = default;
  // With a rule (n > 0), every point appended gets its cell.
  explicit SnapPoints(const CellRule& rule) { Number(rule); }

  size_t Size() const { return size_; }
  const PlvPoint* Data() const { return points_.get(); }
  bool Numbered() const { return rule_.n > 0; }
  const CellRule& Rule() const { return rule_; }
  const uint16_t* Keys() const { return keys_.get(); }
  const std::vector<uint32_t>& Counts() const { return counts_; }
  // The point storage, handed over (Size() of it written).
  std::unique_ptr<PlvPoint[]> TakePoints();

  // Room for `more` points (at most PlvSnapGrid::kMaxPoints in all),
  // growing geometrically.
  void Reserve(size_t more);
  // A point already mapped and finite; none past the limit.
  void Append(PlvPoint p);
  // `count` record points, pairs of Coordinate (int16_t, int32_t or float)
  // at `data`, mapped; the non-finite left out, none past the limit.
  template <class Coordinate>
  void AppendRecord(const PlvPointMapping& mapping, const uint8_t* data, size_t count);
  // Every point numbered again by `rule`.
  void Number(const CellRule& rule);

 private:
  void Grow(size_t want);
  void Count(size_t from);

  std::unique_ptr<PlvPoint[]> points_;
  std::unique_ptr<uint16_t[]> keys_;  // with a rule only
  size_t size_ = 0, capacity_ = 0;
  CellRule rule_;
  std::vector<uint32_t> counts_;  // n * n cells and the outside, with a rule
};

}  // namespace plover::snapwalk_detail
