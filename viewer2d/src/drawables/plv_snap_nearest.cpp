// The snap query's search over the buckets of the nine cells: one point
// at a time, or eight (AVX2) or sixteen (AVX-512) at once.
#include "viewer2d/src/drawables/plv_snap_nearest.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Defined just for x86-64 under GCC or Clang, since the searches below rely on their target
// attribute and on x86 intrinsics. Elsewhere only NineEach is built.
#define KS_NEAREST_WIDE 1
#endif

namespace plover::snapwalk_detail {

namespace {

// The columns and rows of the nine cells inside the grid, and the buckets
// holding those rows.
struct NineRange {
  // Both ends are inclusive, and a last below its first means there is nothing to walk.
  int firstColumn, lastColumn, firstRow, lastRow, firstBand, lastBand;
};

// Clamps the three columns and rows to the grid. With q.column 0 the columns start at 0 instead of
// -1; with q.column -2 the last becomes -1, below the first, so the callers' column loops run no
// turn.
NineRange RangeOf(const NineCells& q, const CellRule& rule) {
  NineRange r{std::max(q.column - 1, 0), std::min(q.column + 1, rule.n - 1), std::max(q.row - 1, 0),
              std::min(q.row + 1, rule.n - 1), 0, -1};
  // The bands start as 0 to -1, an empty range, and are worked out only when some row is inside
  // the grid. A band can also hold rows beyond the three wanted, so the scans test each point's
  // row again.
  if (r.firstRow <= r.lastRow) r.firstBand = r.firstRow >> CellRule::kBandShift, r.lastBand = r.lastRow >> CellRule::kBandShift;
  return r;
}

// Ranks differ from point to point, so the winner does not depend on the order points are compared
// in; that lets the wide searches fold their lanes in any order. A NaN distance fails both tests
// and is never taken.
bool Better(float distance, uint32_t rank, const NearestSoFar& best) {
  return distance < best.distance || (distance == best.distance && rank < best.rank);
}

// One run of a bucket of the column whose first cell among the nine is
// `cellBase`, one point at a time.
void ScanEach(const NineCells& q, const CellRule& rule, uint32_t cellBase, const PlvPoint* run, uint32_t count,
              uint32_t first, NearestSoFar& best) {
  for (uint32_t j = 0; j < count; ++j) {
    const PlvPoint& p = run[j];
    // As unsigned, a row above the three wraps to a huge number, so one comparison covers both
    // sides. With q.row 5, rows 4, 5 and 6 give 0, 1 and 2, while row 3 gives 4294967295.
    const auto dr = static_cast<uint32_t>(rule.Row(p) - (q.row - 1));
    if (dr > 2) continue;
    // The row was tested in image coordinates, but the distance is measured on the page, where kx
    // and ky may scale the two axes differently.
    const PlvPoint page{p.x * q.kx + q.atX, p.y * q.ky + q.atY};
    const float d = (page.x - q.x) * (page.x - q.x) + (page.y - q.y) * (page.y - q.y);
    // Column base 3, dr 1, first 32 and j 5 give cell 4, position 37 and rank (4 << 24 | 37) + 1 =
    // 67108902. The position must stay below 2^24, or it would run into the cell number. The + 1
    // keeps 0 free to mean that no point was found.
    const uint32_t rank = ((cellBase + dr) << 24 | (first + j)) + 1;
    if (Better(d, rank, best)) best = {d, rank, page};
  }
}

NearestSoFar NineEach(const NineCells& q, const SnapBuckets& buckets, const CellRule& rule) {
  const NineRange r = RangeOf(q, rule);
  NearestSoFar best;
  for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
    // Counted from q.column - 1, not from the clamped first column, so a cell keeps its number at
    // the grid's edge: with q.column 0, column 0 still gets base 3.
    const auto cellBase = static_cast<uint32_t>(column - (q.column - 1)) * 3;
    for (int band = r.firstBand; band <= r.lastBand; ++band) {
      // The same column * bands + band that the point keys are built from. The last run may hold
      // no points, which ScanEach passes over.
      buckets.ForEachRun(static_cast<size_t>(column) * rule.Bands() + band,
                         [&](const PlvPoint* run, uint32_t count, uint32_t first) {
                           ScanEach(q, rule, cellBase, run, count, first, best);
                         });
    }
  }
  return best;
}

#ifdef KS_NEAREST_WIDE

// ---- AVX2: eight points at a time, as the AVX-512 search below does
// sixteen (without fused multiply-add: AVX2 alone brings none).

#define KS_NINE_AVX2 __attribute__((target("avx2")))

// The members up to `order` are constants of the query. The last four are each lane's best so far,
// carried across all runs, bands and columns.
struct NineLanes8 {
  __m256 cellHeight, kx, ky, atX, atY, x, y;
  __m256i lowRow, two, order;
  __m256 distance, pageX, pageY;
  __m256i rank;
};

KS_NINE_AVX2 NineLanes8 NineLanes8Of(const NineCells& q, const CellRule& rule) {
  // The values follow the order of the struct's members, so the two must change together. The
  // starting distance has to equal NearestSoFar's default, or the limit on distance would differ
  // between the searches.
  return {_mm256_set1_ps(rule.cellHeight),
          _mm256_set1_ps(q.kx),
          _mm256_set1_ps(q.ky),
          _mm256_set1_ps(q.atX),
          _mm256_set1_ps(q.atY),
          _mm256_set1_ps(q.x),
          _mm256_set1_ps(q.y),
          _mm256_set1_epi32(q.row - 1),
          _mm256_set1_epi32(2),
          // The point of each lane once the x and the y are taken apart.
          _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7),
          _mm256_set1_ps(1.0e9f),
          _mm256_setzero_ps(),
          _mm256_setzero_ps(),
          _mm256_setzero_si256()};
}

// Up to eight points of a run, from position `first` of their bucket.
KS_NINE_AVX2 inline void Scan8(NineLanes8& l, __m256i cellBase, const PlvPoint* run, uint32_t count,
                               uint32_t first) {
  // Both floats of a point share an index, so comparing it with the count switches x and y on
  // together.
  const __m256i pair = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i points = _mm256_set1_epi32(static_cast<int>(count));
  const __m256 a = _mm256_maskload_ps(&run[0].x, _mm256_cmpgt_epi32(points, pair));
  // For 5 points, 5 - 4 = 1 loads only the first point here; for 3 points, -1 loads none. Lanes
  // switched off are not read from memory.
  const __m256 b = _mm256_maskload_ps(&run[4].x, _mm256_cmpgt_epi32(_mm256_sub_epi32(points, _mm256_set1_epi32(4)), pair));
  // x0 x1 x4 x5 | x2 x3 x6 x7, and the y likewise.
  const __m256 x = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)), y = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
  // Lanes past the count hold zeros, which look like row 0, so the row test alone would let them
  // in; the comparison of the count with `order` keeps them out.
  const __m256i dr = _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_div_ps(y, l.cellHeight)), l.lowRow);
  // dr from 0 to 2 (as unsigned), in the points there are.
  const __m256i in = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(dr, l.two), dr), _mm256_cmpgt_epi32(points, l.order));
  // `order` undoes the shuffle: lane 2 holds point 4, so with first 8 its position is 12. Lanes
  // with dr outside 0 to 2 get meaningless ranks here, which `in` discards.
  const __m256i rank = _mm256_add_epi32(
      _mm256_or_si256(_mm256_slli_epi32(_mm256_add_epi32(cellBase, dr), 24),
                      _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(first)), l.order)),
      _mm256_set1_epi32(1));
  const __m256 pageX = _mm256_add_ps(_mm256_mul_ps(x, l.kx), l.atX);
  const __m256 pageY = _mm256_add_ps(_mm256_mul_ps(y, l.ky), l.atY);
  const __m256 dx = _mm256_sub_ps(pageX, l.x), dy = _mm256_sub_ps(pageY, l.y);
  const __m256 d = _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy));
  // Ranks stay below 2^31, so the signed comparison orders them.
  const __m256i nearer = _mm256_castps_si256(_mm256_cmp_ps(d, l.distance, _CMP_LT_OQ));
  // Both comparisons read l.distance and l.rank, so they must come before the blends overwrite
  // them.
  const __m256i tie = _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(d, l.distance, _CMP_EQ_OQ)),
                                       _mm256_cmpgt_epi32(l.rank, rank));
  const __m256 better = _mm256_castsi256_ps(_mm256_and_si256(in, _mm256_or_si256(nearer, tie)));
  // One mask drives all four blends, so a lane's distance, rank and page position belong to the
  // same point.
  l.distance = _mm256_blendv_ps(l.distance, d, better);
  l.rank = _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(l.rank), _mm256_castsi256_ps(rank), better));
  l.pageX = _mm256_blendv_ps(l.pageX, pageX, better);
  l.pageY = _mm256_blendv_ps(l.pageY, pageY, better);
}

KS_NINE_AVX2 NearestSoFar Nine8(const NineCells& q, const SnapBuckets& buckets, const CellRule& rule) {
  const NineRange r = RangeOf(q, rule);
  NineLanes8 l = NineLanes8Of(q, rule);
  for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
    const __m256i cellBase = _mm256_set1_epi32((column - (q.column - 1)) * 3);
    for (int band = r.firstBand; band <= r.lastBand; ++band) {
      const size_t bucket = static_cast<size_t>(column) * rule.Bands() + band;
      // `end` is a slot in the pool, not a count. For bucket 2 with end 325 and blocks of 32, the
      // last block is 10 and holds 5 points; a chain 2, 10 is then scanned as 32 points and 5.
      const uint32_t end = buckets.End(bucket), last = end / SnapBuckets::kBlock;
      for (uint32_t block = static_cast<uint32_t>(bucket), first = 0;; first += SnapBuckets::kBlock) {
        const uint32_t count = block == last ? end % SnapBuckets::kBlock : SnapBuckets::kBlock;
        const PlvPoint* run = buckets.Block(block);
        // Only the final piece can be short: 21 points go as 8, 8 and 5.
        for (uint32_t j = 0; j < count; j += 8) Scan8(l, cellBase, run + j, std::min(count - j, 8u), first + j);
        // Leaves before the successor is read, as the last block has none to follow.
        if (block == last) break;
        block = buckets.Next(block);
      }
    }
  }
  // The aligned stores below fault on addresses that are not multiples of 32.
  alignas(32) float distance[8], pageX[8], pageY[8];
  alignas(32) uint32_t rank[8];
  _mm256_store_ps(distance, l.distance);
  _mm256_store_ps(pageX, l.pageX);
  _mm256_store_ps(pageY, l.pageY);
  _mm256_store_si256(reinterpret_cast<__m256i*>(rank), l.rank);
  _mm256_zeroupper();
  NearestSoFar best;
  // A lane still at rank 0 met no acceptable point and is skipped.
  for (int i = 0; i < 8; ++i)
    if (rank[i] != 0 && Better(distance[i], rank[i], best)) best = {distance[i], rank[i], {pageX[i], pageY[i]}};
  return best;
}

#undef KS_NINE_AVX2

// ---- AVX-512.

// As the one-at-a-time search: each lane keeps the best of the points it
// met, ties by rank, and the lanes are folded at the end the same way.
// GCC would fuse the products and sums below (see plv_snap_points.cpp).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
// Turns on the foundation set alone, so intrinsics from the other AVX-512 sets cannot be used in
// these functions.
#define KS_NINE_AVX512 __attribute__((target("avx512f")))

// `xs` and `ys` pick the even and odd floats out of two registers, which leaves the points in
// their own order; `order` is therefore plain 0 to 15, unlike in NineLanes8.
struct NineLanes {
  __m512 cellHeight, kx, ky, atX, atY, x, y;
  __m512i lowRow, two, order, one, xs, ys;
  __m512 distance, pageX, pageY;
  __m512i rank;
};

KS_NINE_AVX512 NineLanes NineLanesOf(const NineCells& q, const CellRule& rule) {
  return {_mm512_set1_ps(rule.cellHeight),
          _mm512_set1_ps(q.kx),
          _mm512_set1_ps(q.ky),
          _mm512_set1_ps(q.atX),
          _mm512_set1_ps(q.atY),
          _mm512_set1_ps(q.x),
          _mm512_set1_ps(q.y),
          _mm512_set1_epi32(q.row - 1),
          _mm512_set1_epi32(2),
          _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
          _mm512_set1_epi32(1),
          _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30),
          _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31),
          _mm512_set1_ps(1.0e9f),
          _mm512_setzero_ps(),
          _mm512_setzero_ps(),
          _mm512_setzero_si512()};
}

// Up to sixteen points of a run, from position `first` of their bucket.
KS_NINE_AVX512 inline void Scan16(NineLanes& l, __m512i cellBase, const PlvPoint* run, uint32_t count,
                                  uint32_t first) {
  const uint32_t low = std::min(count, 8u), high = count - low;
  // Two mask bits a point: 11 points split into 8 and 3, giving masks 0xFFFF and 0x3F. With 8
  // points or fewer the second mask is 0 and nothing is read from run[8] on.
  const auto lowMask = static_cast<__mmask16>((1u << (2 * low)) - 1);
  const auto highMask = static_cast<__mmask16>((1u << (2 * high)) - 1);
  const __m512 a = _mm512_maskz_loadu_ps(lowMask, &run[0].x);
  const __m512 b = _mm512_maskz_loadu_ps(highMask, &run[8].x);
  const __m512 x = _mm512_permutex2var_ps(a, l.xs, b), y = _mm512_permutex2var_ps(a, l.ys, b);
  const __m512i dr = _mm512_sub_epi32(_mm512_cvttps_epi32(_mm512_div_ps(y, l.cellHeight)), l.lowRow);
  const auto lanes = static_cast<__mmask16>((1u << count) - 1);
  // Lanes past the count are already cleared in `lanes`, so their zeros cannot pass as row 0.
  const __mmask16 in = _mm512_mask_cmple_epu32_mask(lanes, dr, l.two);
  const __m512i rank = _mm512_add_epi32(
      _mm512_or_si512(_mm512_slli_epi32(_mm512_add_epi32(cellBase, dr), 24),
                      _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(first)), l.order)),
      l.one);
  const __m512 pageX = _mm512_add_ps(_mm512_mul_ps(x, l.kx), l.atX);
  const __m512 pageY = _mm512_add_ps(_mm512_mul_ps(y, l.ky), l.atY);
  const __m512 dx = _mm512_sub_ps(pageX, l.x), dy = _mm512_sub_ps(pageY, l.y);
  const __m512 d = _mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy));
  const __mmask16 nearer = _mm512_mask_cmp_ps_mask(in, d, l.distance, _CMP_LT_OQ);
  // Ranks are compared only in lanes whose distances are equal.
  const __mmask16 tie = _mm512_mask_cmplt_epu32_mask(_mm512_mask_cmp_ps_mask(in, d, l.distance, _CMP_EQ_OQ), rank,
                                                     l.rank);
  const auto better = static_cast<__mmask16>(nearer | tie);
  l.distance = _mm512_mask_mov_ps(l.distance, better, d);
  l.rank = _mm512_mask_mov_epi32(l.rank, better, rank);
  l.pageX = _mm512_mask_mov_ps(l.pageX, better, pageX);
  l.pageY = _mm512_mask_mov_ps(l.pageY, better, pageY);
}

KS_NINE_AVX512 NearestSoFar Nine16(const NineCells& q, const SnapBuckets& buckets, const CellRule& rule) {
  const NineRange r = RangeOf(q, rule);
  NineLanes l = NineLanesOf(q, rule);
  for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
    const __m512i cellBase = _mm512_set1_epi32((column - (q.column - 1)) * 3);
    for (int band = r.firstBand; band <= r.lastBand; ++band) {
      const size_t bucket = static_cast<size_t>(column) * rule.Bands() + band;
      const uint32_t end = buckets.End(bucket), last = end / SnapBuckets::kBlock;
      for (uint32_t block = static_cast<uint32_t>(bucket), first = 0;; first += SnapBuckets::kBlock) {
        const uint32_t count = block == last ? end % SnapBuckets::kBlock : SnapBuckets::kBlock;
        const PlvPoint* run = buckets.Block(block);
        // A full block takes two calls; a last block of 20 points takes one of 16 and one of 4.
        for (uint32_t j = 0; j < count; j += 16) Scan16(l, cellBase, run + j, std::min(count - j, 16u), first + j);
        if (block == last) break;
        block = buckets.Next(block);
      }
    }
  }
  alignas(64) float distance[16], pageX[16], pageY[16];
  alignas(64) uint32_t rank[16];
  _mm512_store_ps(distance, l.distance);
  _mm512_store_ps(pageX, l.pageX);
  _mm512_store_ps(pageY, l.pageY);
  _mm512_store_si512(rank, l.rank);
  _mm256_zeroupper();
  NearestSoFar best;
  // Folded with the same Better as the single-point search, so ties between lanes also go to the
  // smaller rank.
  for (int i = 0; i < 16; ++i)
    if (rank[i] != 0 && Better(distance[i], rank[i], best)) best = {distance[i], rank[i], {pageX[i], pageY[i]}};
  return best;
}

#undef KS_NINE_AVX512
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

#endif  // KS_NEAREST_WIDE

}  // namespace

// Sees only points already in the buckets: those waiting in SnapPoints' pending buffer are missed
// until Flush. `rule` must be the one the points were numbered with, or the wrong buckets are
// read.
NearestSoFar NearestOfNine(const NineCells& nine, const SnapBuckets& buckets, const CellRule& rule) {
#ifdef KS_NEAREST_WIDE
  // LimitWidth never raises the width above what the processor was found to support, so a wide
  // search runs only where its instructions exist.
  if (CurrentWidth() == SimdWidth::kAvx512) return Nine16(nine, buckets, rule);
  if (CurrentWidth() == SimdWidth::kAvx2) return Nine8(nine, buckets, rule);
#endif
  return NineEach(nine, buckets, rule);
}

}  // namespace plover::snapwalk_detail
