// The snap query's search: the nearest point of the nine cells around a
// middle cell, read from the buckets of three columns, one point at a time
// or eight (AVX2) or sixteen (AVX-512) at once with the same answer.
//
//   NearestSoFar best = NearestOfNine(NineCells{column, row, kx, ky, atX, atY, x, y}, buckets, rule);
//   if (best.rank != 0) ... best.page
#pragma once

#include <cstdint>

#include "viewer2d/src/drawables/plv_point.h"
#include "viewer2d/src/drawables/plv_snap_buckets.h"
#include "viewer2d/src/drawables/plv_snap_points.h"

namespace plover::snapwalk_detail {

struct NineCells {
  int column, row;         // the middle cell
  float kx, ky, atX, atY;  // image to page: p * k + at
  float x, y;              // the query, on the page
};

// The nearest met: the smallest squared page distance below 10^9, a tie
// going to the smaller rank, (cell << 24 | position in its bucket) + 1
// with the nine cells numbered column by column (so the lower column,
// then the lower row, then the earlier point); rank 0 when none is.
struct NearestSoFar {
  float distance = 1.0e9f;
  uint32_t rank = 0;
  PlvPoint page{};
};

NearestSoFar NearestOfNine(const NineCells& nine, const SnapBuckets& buckets, const CellRule& rule);

}  // namespace plover::snapwalk_detail
