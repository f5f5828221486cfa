// The points a snap walk keeps: a record's points mapped, checked and
// numbered in one loop, one point at a time or eight (AVX2) or sixteen
// (AVX-512) at once.
#include "viewer2d/src/drawables/plv_snap_points.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KS_SNAP_AVX2 1
#endif

namespace plover::snapwalk_detail {

namespace {

using World = PlvPointMapping::World;

// Bit 31 set when v is an infinity or a NaN (an exponent of all ones).
uint32_t NonFiniteBit(float v) {
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return (u & 0x7F800000u) + 0x00800000u;
}

bool IsFinite(const PlvPoint& p) { return ((NonFiniteBit(p.x) | NonFiniteBit(p.y)) >> 31) == 0; }

// Points from `from` to `count` mapped into `out` (and numbered when
// `keys` is set), one at a time; bit 31 of the result set when one is
// not finite.
template <class Coordinate, World kWorld>
uint32_t MapEach(const PlvPointMapping& m, const uint8_t* data, size_t from, size_t count, PlvPoint* out,
                 uint16_t* keys, const CellRule& rule) {
  uint32_t nonFinite = 0;
  for (size_t i = from; i < count; ++i) {
    Coordinate xy[2];
    std::memcpy(xy, data + i * sizeof xy, sizeof xy);
    const PlvPoint p = m.template ApplyWith<kWorld>(float(xy[0]), float(xy[1]));
    out[i].x = p.x, out[i].y = p.y;
    nonFinite |= NonFiniteBit(p.x) | NonFiniteBit(p.y);
    if (keys) keys[i] = rule.Key(p);
  }
  return nonFinite;
}

#ifdef KS_SNAP_AVX2

SimdWidth Detected() {
  if (__builtin_cpu_supports("avx512f")) return SimdWidth::kAvx512;
  if (__builtin_cpu_supports("avx2")) return SimdWidth::kAvx2;
  return SimdWidth::kOne;
}

// A float pair's bits, for broadcasting (x, y) across a register.
uint64_t PairBits(float x, float y) {
  uint32_t a, b;
  std::memcpy(&a, &x, 4);
  std::memcpy(&b, &y, 4);
  return uint64_t{a} | uint64_t{b} << 32;
}

bool HasBits(float v, uint32_t bits) {
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return u == bits;
}

// A mapping whose flip, shift and window change no point (y times 1, v
// minus +0) and whose viewport is not -0: then only the scale and the
// viewport act, and the identity's + 0 changes nothing either (a sum with
// a viewport other than -0 is never -0).
bool Plain(const PlvPointMapping& m) {
  return m.flipY == 1 && HasBits(m.shiftX, 0) && HasBits(m.shiftY, 0) && HasBits(m.windowX, 0) &&
         HasBits(m.windowY, 0) && !HasBits(m.viewportX, 0x80000000u) && !HasBits(m.viewportY, 0x80000000u);
}

// ---- AVX2: eight points a loop, as two registers of four (x, y, x, y ...).

#define KS_AVX2 __attribute__((target("avx2")))
#define KS_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

struct Lanes8 {
  __m256 flip, shift, window, scale, viewport, diagonal, across, translation;
  __m256 cellWidth, cellHeight;
  __m256i last, n, outside, order;  // last: a side's last cell; n: the bands of a column
};

KS_AVX2 inline __m256 Pairs8(float x, float y) {
  return _mm256_castsi256_ps(_mm256_set1_epi64x(static_cast<long long>(PairBits(x, y))));
}

KS_AVX2 Lanes8 Lanes8Of(const PlvPointMapping& m, const CellRule& rule) {
  return {Pairs8(1, m.flipY),         Pairs8(m.shiftX, m.shiftY),         Pairs8(m.windowX, m.windowY),
          Pairs8(m.sx, m.sy),         Pairs8(m.viewportX, m.viewportY),   Pairs8(m.m[0], m.m[3]),
          Pairs8(m.m[2], m.m[1]),     Pairs8(m.m[4], m.m[5]),             _mm256_set1_ps(rule.cellWidth),
          _mm256_set1_ps(rule.cellHeight),
          _mm256_set1_epi32(rule.n - 1), _mm256_set1_epi32(rule.Bands()), _mm256_set1_epi32(int(rule.Buckets())),
          _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5)};
}

// Four points mapped as PlvPointMapping::ApplyWith maps one: y flipped,
// (v - shift - window) * scale + viewport, then the world matrix's part;
// its x row q.x m11 + q.y m21 and its y row q.y m22 + q.x m12 (a sum of two
// terms does not depend on their order). kPlain when Plain(m), with the
// same results.
template <World kWorld, bool kPlain>
KS_AVX2_INLINE __m256 Map8(const Lanes8& l, __m256 v) {
  if constexpr (kPlain) {
    v = _mm256_add_ps(_mm256_mul_ps(v, l.scale), l.viewport);
    if (kWorld != World::kOther) return v;
  } else {
    v = _mm256_mul_ps(v, l.flip);
    v = _mm256_sub_ps(_mm256_sub_ps(v, l.shift), l.window);
    v = _mm256_add_ps(_mm256_mul_ps(v, l.scale), l.viewport);
    if (kWorld == World::kNone) return v;
    if (kWorld == World::kIdentity) return _mm256_add_ps(v, _mm256_setzero_ps());
  }
  const __m256 swapped = _mm256_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(v, l.diagonal), _mm256_mul_ps(swapped, l.across)), l.translation);
}

template <class Coordinate>
KS_AVX2_INLINE void Load8(const uint8_t* at, __m256& a, __m256& b) {
  if constexpr (std::is_same_v<Coordinate, int16_t>) {
    a = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))));
    b = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16))));
  } else if constexpr (std::is_same_v<Coordinate, float>) {
    a = _mm256_loadu_ps(reinterpret_cast<const float*>(at));
    b = _mm256_loadu_ps(reinterpret_cast<const float*>(at + 32));
  } else {
    a = _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
    b = _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32)));
  }
}

// The last 1 to 7 points at `at`, the lanes past them zero (the masked
// loads read nothing past the points).
template <class Coordinate>
KS_AVX2_INLINE void LoadLast8(const uint8_t* at, size_t points, __m256& a, __m256& b) {
  const int low = static_cast<int>(points), high = low - 4;
  if constexpr (std::is_same_v<Coordinate, int16_t>) {
    // A point is one 32-bit lane.
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i first = _mm_maskload_epi32(reinterpret_cast<const int*>(at), _mm_cmpgt_epi32(_mm_set1_epi32(low), lane));
    const __m128i second =
        _mm_maskload_epi32(reinterpret_cast<const int*>(at + 16), _mm_cmpgt_epi32(_mm_set1_epi32(high), lane));
    a = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(first));
    b = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(second));
  } else {
    // A point is two.
    const __m256i lane = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i first = _mm256_cmpgt_epi32(_mm256_set1_epi32(low), lane);
    const __m256i second = _mm256_cmpgt_epi32(_mm256_set1_epi32(high), lane);
    if constexpr (std::is_same_v<Coordinate, float>) {
      a = _mm256_maskload_ps(reinterpret_cast<const float*>(at), first);
      b = _mm256_maskload_ps(reinterpret_cast<const float*>(at + 32), second);
    } else {
      a = _mm256_cvtepi32_ps(_mm256_maskload_epi32(reinterpret_cast<const int*>(at), first));
      b = _mm256_cvtepi32_ps(_mm256_maskload_epi32(reinterpret_cast<const int*>(at + 32), second));
    }
  }
}

// The eight lanes' sign bits of a and b (a's point i in bits 2i and 2i +
// 1 of the low byte) set where a lane is not finite.
KS_AVX2_INLINE int NonFinite8(__m256 a, __m256 b) {
  const __m256i exponent = _mm256_set1_epi32(0x7F800000);
  const __m256i badA = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_castps_si256(a), exponent), exponent);
  const __m256i badB = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_castps_si256(b), exponent), exponent);
  return _mm256_movemask_ps(_mm256_castsi256_ps(badA)) | _mm256_movemask_ps(_mm256_castsi256_ps(badB)) << 8;
}

// The cells of eight mapped points (a: points 0-3, b: 4-7), as
// CellRule::Key, as eight 16-bit keys in order.
KS_AVX2_INLINE __m128i Keys8(__m256 a, __m256 b, const Lanes8& l) {
  // Within each half: x0 x1 x4 x5 | x2 x3 x6 x7, and the y likewise.
  const __m256 x = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)), y = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
  // Divided as the one-at-a-time rule divides: the two divisions cost
  // less than telling where the product by the reciprocal could truncate
  // otherwise.
  const __m256 cx = _mm256_div_ps(x, l.cellWidth), cy = _mm256_div_ps(y, l.cellHeight);
  // Truncated, a quotient in (-1, n) gives 0 to n - 1; one at -1 or below,
  // at n or above, or past the integers (the conversion's 0x80000000) gives
  // a number past n - 1 as unsigned.
  const __m256i column = _mm256_cvttps_epi32(cx), row = _mm256_cvttps_epi32(cy);
  const __m256i inside = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(column, l.last), column),
                                          _mm256_cmpeq_epi32(_mm256_min_epu32(row, l.last), row));
  const __m256i key =
      _mm256_add_epi32(_mm256_mullo_epi32(column, l.n), _mm256_srli_epi32(row, CellRule::kBandShift));
  const __m256i kept = _mm256_blendv_epi8(l.outside, key, inside);
  // 16-bit pairs (k0 k1) (k4 k5) .. | (k2 k3) (k6 k7) .., put in order.
  const __m256i packed = _mm256_packus_epi32(kept, kept);
  return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(packed, l.order));
}

// Record points mapped into `out` (and numbered into `keys` when kKeys),
// both with room for a whole last group; true when a point is not finite.
template <class Coordinate, World kWorld, bool kPlain, bool kKeys>
KS_AVX2 bool Map8Run(const Lanes8& l, const uint8_t* data, size_t count, PlvPoint* out, uint16_t* keys) {
  int bad = 0;
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256 a, b;
    Load8<Coordinate>(data + i * 2 * sizeof(Coordinate), a, b);
    a = Map8<kWorld, kPlain>(l, a), b = Map8<kWorld, kPlain>(l, b);
    bad |= NonFinite8(a, b);
    _mm256_storeu_ps(&out[i].x, a);
    _mm256_storeu_ps(&out[i + 4].x, b);
    if constexpr (kKeys) _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + i), Keys8(a, b, l));
  }
  if (i < count) {
    const size_t rest = count - i;
    __m256 a, b;
    LoadLast8<Coordinate>(data + i * 2 * sizeof(Coordinate), rest, a, b);
    a = Map8<kWorld, kPlain>(l, a), b = Map8<kWorld, kPlain>(l, b);
    // The lanes past the points set to the middle of a cell: finite,
    // whatever the mapping did to the zeros.
    const __m256i lane = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256 middle = _mm256_mul_ps(_mm256_set1_ps(0.5f), _mm256_unpacklo_ps(l.cellWidth, l.cellHeight));
    a = _mm256_blendv_ps(middle, a, _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(int(rest)), lane)));
    b = _mm256_blendv_ps(middle, b, _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(int(rest) - 4), lane)));
    bad |= NonFinite8(a, b);
    _mm256_storeu_ps(&out[i].x, a);
    _mm256_storeu_ps(&out[i + 4].x, b);
    if constexpr (kKeys) _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + i), Keys8(a, b, l));
  }
  // The compiler may leave the registers' upper halves set; code without
  // AVX after it would then run several times slower.
  _mm256_zeroupper();
  return bad != 0;
}

__attribute__((target("avx2"))) size_t Keys8Each(const PlvPoint* points, size_t count, const CellRule& rule,
                                                 uint16_t* keys) {
  const Lanes8 l = Lanes8Of(PlvPointMapping{}, rule);
  size_t i = 0;
  for (; i + 8 <= count; i += 8)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + i),
                     Keys8(_mm256_loadu_ps(&points[i].x), _mm256_loadu_ps(&points[i + 4].x), l));
  _mm256_zeroupper();
  return i;
}

#undef KS_AVX2_INLINE
#undef KS_AVX2

// ---- AVX-512: sixteen points a loop, as two registers of eight.

// AVX-512 brings fused multiply-add, which GCC would put in place of a
// product and a sum (even of intrinsics), changing the points' last bits
// against the one-at-a-time mapping. Clang fuses only within one
// expression of the source. GCC 12 also takes the undefined start of
// some of its AVX-512 intrinsics for an uninitialised value.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#define KS_AVX512 __attribute__((target("avx512f")))

// The float lanes of the first `points` (below 16) of two registers of
// eight points each.
inline __mmask16 LowLanes(size_t points) {
  return static_cast<__mmask16>(points >= 8 ? 0xFFFFu : (1u << (2 * points)) - 1);
}
inline __mmask16 HighLanes(size_t points) {
  return static_cast<__mmask16>(points <= 8 ? 0u : (1u << (2 * (points - 8))) - 1);
}

struct Lanes16 {
  __m512 flip, shift, window, scale, viewport, diagonal, across, translation;
  __m512 cellWidth, cellHeight;
  __m512i limit, n, outside, xs, ys;  // limit: the cells of a side; n: the bands of a column
};

KS_AVX512 inline __m512 Pairs16(float x, float y) {
  return _mm512_castsi512_ps(_mm512_set1_epi64(static_cast<long long>(PairBits(x, y))));
}

KS_AVX512 inline __attribute__((always_inline)) Lanes16 Lanes16Of(const PlvPointMapping& m, const CellRule& rule) {
  return {Pairs16(1, m.flipY),
          Pairs16(m.shiftX, m.shiftY),
          Pairs16(m.windowX, m.windowY),
          Pairs16(m.sx, m.sy),
          Pairs16(m.viewportX, m.viewportY),
          Pairs16(m.m[0], m.m[3]),
          Pairs16(m.m[2], m.m[1]),
          Pairs16(m.m[4], m.m[5]),
          _mm512_set1_ps(rule.cellWidth),
          _mm512_set1_ps(rule.cellHeight),
          _mm512_set1_epi32(rule.n),
          _mm512_set1_epi32(rule.Bands()),
          _mm512_set1_epi32(int(rule.Buckets())),
          _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30),
          _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31)};
}

// As Map8, eight points; kPlain when Plain(m), with the same results.
template <World kWorld, bool kPlain>
KS_AVX512 inline __m512 Map16(const Lanes16& l, __m512 v) {
  if constexpr (kPlain) {
    v = _mm512_add_ps(_mm512_mul_ps(v, l.scale), l.viewport);
    if (kWorld != World::kOther) return v;
  } else {
    v = _mm512_mul_ps(v, l.flip);
    v = _mm512_sub_ps(_mm512_sub_ps(v, l.shift), l.window);
    v = _mm512_add_ps(_mm512_mul_ps(v, l.scale), l.viewport);
    if (kWorld == World::kNone) return v;
    if (kWorld == World::kIdentity) return _mm512_add_ps(v, _mm512_setzero_ps());
  }
  const __m512 swapped = _mm512_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(v, l.diagonal), _mm512_mul_ps(swapped, l.across)), l.translation);
}

template <class Coordinate>
KS_AVX512 inline void Load16(const uint8_t* at, __m512& a, __m512& b) {
  if constexpr (std::is_same_v<Coordinate, int16_t>) {
    a = _mm512_cvtepi32_ps(_mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))));
    b = _mm512_cvtepi32_ps(_mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32))));
  } else if constexpr (std::is_same_v<Coordinate, float>) {
    a = _mm512_loadu_ps(at);
    b = _mm512_loadu_ps(at + 64);
  } else {
    a = _mm512_cvtepi32_ps(_mm512_loadu_si512(at));
    b = _mm512_cvtepi32_ps(_mm512_loadu_si512(at + 64));
  }
}

// The lanes that are not finite (an exponent of all ones).
KS_AVX512 inline __mmask16 NonFinite16(__m512 v) {
  const __m512i exponent = _mm512_set1_epi32(0x7F800000);
  return _mm512_cmpeq_epi32_mask(_mm512_and_si512(_mm512_castps_si512(v), exponent), exponent);
}

// The cells of sixteen mapped points (a: points 0-7, b: 8-15), as
// CellRule::Key, and the lanes inside the grid.
KS_AVX512 inline __m512i Keys16(__m512 a, __m512 b, const Lanes16& l, __mmask16& inside) {
  const __m512 x = _mm512_permutex2var_ps(a, l.xs, b), y = _mm512_permutex2var_ps(a, l.ys, b);
  // Divided as the one-at-a-time rule divides (see Keys8).
  const __m512 cx = _mm512_div_ps(x, l.cellWidth), cy = _mm512_div_ps(y, l.cellHeight);
  // Truncated, a quotient in (-1, n) gives 0 to n - 1; one at -1 or below,
  // at n or above, or past the integers (the conversion's 0x80000000) gives
  // a number n or above as unsigned.
  const __m512i column = _mm512_cvttps_epi32(cx), row = _mm512_cvttps_epi32(cy);
  inside = _mm512_mask_cmplt_epu32_mask(_mm512_cmplt_epu32_mask(column, l.limit), row, l.limit);
  return _mm512_mask_add_epi32(l.outside, inside, _mm512_mullo_epi32(column, l.n),
                               _mm512_srli_epi32(row, CellRule::kBandShift));
}

KS_AVX512 inline __m512i Keys16(__m512 a, __m512 b, const Lanes16& l) {
  __mmask16 inside;
  return Keys16(a, b, l, inside);
}

KS_AVX512 inline void StoreKeys16(uint16_t* keys, __m512i key) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(keys), _mm512_cvtepi32_epi16(key));
}

// The last 1 to 15 points at `at`, the lanes past them zero.
template <class Coordinate>
KS_AVX512 inline void LoadLast16(const uint8_t* at, size_t points, __m512& a, __m512& b) {
  if constexpr (std::is_same_v<Coordinate, int16_t>) {
    const __m512i pairs = _mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << points) - 1), at);
    a = _mm512_cvtepi32_ps(_mm512_cvtepi16_epi32(_mm512_castsi512_si256(pairs)));
    b = _mm512_cvtepi32_ps(_mm512_cvtepi16_epi32(_mm512_extracti64x4_epi64(pairs, 1)));
  } else {
    const __mmask16 low = LowLanes(points), high = HighLanes(points);
    if constexpr (std::is_same_v<Coordinate, float>) {
      a = _mm512_maskz_loadu_ps(low, at);
      b = _mm512_maskz_loadu_ps(high, at + 64);
    } else {
      a = _mm512_cvtepi32_ps(_mm512_maskz_loadu_epi32(low, at));
      b = _mm512_cvtepi32_ps(_mm512_maskz_loadu_epi32(high, at + 64));
    }
  }
}

template <class Coordinate, World kWorld, bool kPlain>
KS_AVX512 size_t Map16Run(const PlvPointMapping& m, const uint8_t* data, size_t count, PlvPoint* out,
                          uint16_t* keys, const CellRule& rule, uint32_t& nonFinite) {
  const Lanes16 l = Lanes16Of(m, rule);
  __mmask16 bad = 0;
  size_t i = 0;
  // A point that is not finite falls outside the grid (its quotient is
  // not finite or NaN), so with keys only groups with a point outside are
  // looked at.
  for (; i + 16 <= count; i += 16) {
    __m512 a, b;
    Load16<Coordinate>(data + i * 2 * sizeof(Coordinate), a, b);
    a = Map16<kWorld, kPlain>(l, a), b = Map16<kWorld, kPlain>(l, b);
    _mm512_storeu_ps(&out[i].x, a);
    _mm512_storeu_ps(&out[i + 8].x, b);
    __mmask16 inside = 0;
    if (keys) StoreKeys16(keys + i, Keys16(a, b, l, inside));
    if (inside != 0xFFFF) bad = static_cast<__mmask16>(bad | NonFinite16(a) | NonFinite16(b));
  }
  if (i < count) {
    // The last points in one masked group.
    const size_t rest = count - i;
    const __mmask16 low = LowLanes(rest), high = HighLanes(rest);
    __m512 a, b;
    LoadLast16<Coordinate>(data + i * 2 * sizeof(Coordinate), rest, a, b);
    a = Map16<kWorld, kPlain>(l, a), b = Map16<kWorld, kPlain>(l, b);
    bad = static_cast<__mmask16>(bad | (NonFinite16(a) & low) | (NonFinite16(b) & high));
    _mm512_mask_storeu_ps(&out[i].x, low, a);
    _mm512_mask_storeu_ps(&out[i + 8].x, high, b);
    if (keys) _mm512_mask_cvtepi32_storeu_epi16(keys + i, static_cast<__mmask16>((1u << rest) - 1), Keys16(a, b, l));
    i = count;
  }
  if (bad) nonFinite |= 0x80000000u;
  _mm256_zeroupper();
  return i;
}

template <class Coordinate, World kWorld>
KS_AVX512 size_t Map16Each(const PlvPointMapping& m, const uint8_t* data, size_t count, PlvPoint* out,
                           uint16_t* keys, const CellRule& rule, uint32_t& nonFinite) {
  return Plain(m) ? Map16Run<Coordinate, kWorld, true>(m, data, count, out, keys, rule, nonFinite)
                  : Map16Run<Coordinate, kWorld, false>(m, data, count, out, keys, rule, nonFinite);
}

KS_AVX512 size_t Keys16Each(const PlvPoint* points, size_t count, const CellRule& rule, uint16_t* keys) {
  const Lanes16 l = Lanes16Of(PlvPointMapping{}, rule);
  size_t i = 0;
  for (; i + 16 <= count; i += 16)
    StoreKeys16(keys + i, Keys16(_mm512_loadu_ps(&points[i].x), _mm512_loadu_ps(&points[i + 8].x), l));
  _mm256_zeroupper();
  return i;
}

#undef KS_AVX512
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

#else

SimdWidth Detected() { return SimdWidth::kOne; }

#endif  // KS_SNAP_AVX2

SimdWidth& Width() {
  static SimdWidth width = Detected();
  return width;
}

// The record's points mapped (and numbered) by the AVX-512 loop, which
// takes the last ones as one masked group, or else one at a time; bit 31
// of the result set when one is not finite. (The AVX2 loop runs from
// SnapPoints::AppendMapped with the constants Prepare worked out.)
template <class Coordinate, World kWorld>
uint32_t Map(const PlvPointMapping& m, const uint8_t* data, size_t count, PlvPoint* out, uint16_t* keys,
             const CellRule& rule) {
  uint32_t nonFinite = 0;
  size_t done = 0;
#ifdef KS_SNAP_AVX2
  if (Width() == SimdWidth::kAvx512) done = Map16Each<Coordinate, kWorld>(m, data, count, out, keys, rule, nonFinite);
#endif
  return nonFinite | MapEach<Coordinate, kWorld>(m, data, done, count, out, keys, rule);
}

}  // namespace

void LimitWidth(SimdWidth width) { Width() = std::min(width, Detected()); }

SimdWidth CurrentWidth() { return Width(); }

void KeysOf(const PlvPoint* points, size_t count, const CellRule& rule, uint16_t* keys) {
  size_t done = 0;
#ifdef KS_SNAP_AVX2
  if (Width() == SimdWidth::kAvx512)
    done = Keys16Each(points, count, rule, keys);
  else if (Width() == SimdWidth::kAvx2)
    done = Keys8Each(points, count, rule, keys);
#endif
  for (size_t i = done; i < count; ++i) keys[i] = rule.Key(points[i]);
}

void SnapPoints::Grow(size_t want) {
  const size_t capacity = std::min(std::max(want, capacity_ * 2), PlvSnapGrid::kMaxPoints);
  if (Numbered()) {
    auto keys = std::make_unique_for_overwrite<uint16_t[]>(capacity + kSlack);
    if (size_) std::memcpy(keys.get(), keys_.get(), size_ * sizeof(uint16_t));
    keys_ = std::move(keys);
    // Empty buckets are made afresh rather than copied.
    if (size_ == 0)
      buckets_.Reset(buckets_.Buckets(), capacity);
    else
      buckets_.Reserve(capacity);
  } else {
    auto points = std::make_unique_for_overwrite<PlvPoint[]>(capacity + kSlack);
    if (size_) std::memcpy(points.get(), points_.get(), size_ * sizeof(PlvPoint));
    points_ = std::move(points);
  }
  capacity_ = capacity;
}

void SnapPoints::Reserve(size_t more) {
  const size_t want = std::min(size_ + std::min(more, PlvSnapGrid::kMaxPoints), PlvSnapGrid::kMaxPoints);
  if (want > capacity_) Grow(want);
}

void SnapPoints::Append(PlvPoint p) {
  if (size_ >= PlvSnapGrid::kMaxPoints) return;
  Reserve(1);
  if (Numbered()) {
    Flush();
    keys_[size_] = rule_.Key(p);
    buckets_.Add(&p, &keys_[size_], 1);
  } else {
    points_[size_] = p;
  }
  ++size_;
}

template <class Coordinate, World kWorld>
bool SnapPoints::MapSome(const PlvPointMapping& m, const uint8_t* data, size_t count, PlvPoint* out, uint16_t* keys) {
#ifdef KS_SNAP_AVX2
  if (laneWidth_ == SimdWidth::kAvx2) {
    const Lanes8& l = *reinterpret_cast<const Lanes8*>(lanes_);
    if (keys)
      return plain_ ? Map8Run<Coordinate, kWorld, true, true>(l, data, count, out, keys)
                    : Map8Run<Coordinate, kWorld, false, true>(l, data, count, out, keys);
    return plain_ ? Map8Run<Coordinate, kWorld, true, false>(l, data, count, out, nullptr)
                  : Map8Run<Coordinate, kWorld, false, false>(l, data, count, out, nullptr);
  }
#endif
  return (Map<Coordinate, kWorld>(m, data, count, out, keys, rule_) >> 31) != 0;
}

template <class Coordinate, World kWorld>
void SnapPoints::AppendMapped(const PlvPointMapping& m, const uint8_t* data, size_t count) {
  if (!Numbered()) {
    PlvPoint* out = points_.get() + size_;
    if (MapSome<Coordinate, kWorld>(m, data, count, out, nullptr))
      count = static_cast<size_t>(std::remove_if(out, out + count, [](const PlvPoint& p) { return !IsFinite(p); }) - out);
    size_ += count;
    return;
  }
  // Numbered, the points go through the pending buffer into their
  // buckets; a record that fits waits for the next ones.
  for (size_t done = 0; done < count;) {
    if (pendingCount_ + std::min(kChunk, count - done) > kChunk) Flush();
    const size_t take = std::min(kChunk - pendingCount_, count - done);
    PlvPoint* out = pending_ + pendingCount_;
    uint16_t* keys = keys_.get() + size_;
    size_t kept = take;
    if (MapSome<Coordinate, kWorld>(m, data + done * 2 * sizeof(Coordinate), take, out, keys)) {
      // Rare: the non-finite points taken out, the rest numbered again.
      kept = static_cast<size_t>(std::remove_if(out, out + take, [](const PlvPoint& p) { return !IsFinite(p); }) - out);
      KeysOf(out, kept, rule_, keys);
    }
    pendingCount_ += kept;
    size_ += kept;
    done += take;
  }
}

void SnapPoints::Flush() {
  if (pendingCount_ == 0) return;
  buckets_.Add(pending_, keys_.get() + size_ - pendingCount_, pendingCount_);
  pendingCount_ = 0;
}

void SnapPoints::SetMapping(const PlvPointMapping& mapping) {
  mapping_ = mapping;
  prepared_ = false;
}

void SnapPoints::Prepare() {
  laneWidth_ = Width();
  kind_ = mapping_.Kind();
#ifdef KS_SNAP_AVX2
  if (laneWidth_ == SimdWidth::kAvx2) {
    const Lanes8 l = Lanes8Of(mapping_, rule_);
    static_assert(sizeof l <= sizeof lanes_ && alignof(Lanes8) <= 32);
    std::memcpy(lanes_, &l, sizeof l);
    plain_ = Plain(mapping_);
  }
#endif
  prepared_ = true;
}

template <class Coordinate>
void SnapPoints::AppendRecord(const uint8_t* data, size_t count) {
  count = std::min(count, PlvSnapGrid::kMaxPoints - std::min(size_, PlvSnapGrid::kMaxPoints));
  if (count == 0) return;
  Reserve(count);
  if (!prepared_ || laneWidth_ != Width()) Prepare();
  const PlvPointMapping m = mapping_;  // a copy the stores cannot touch
  switch (kind_) {
    case World::kNone: AppendMapped<Coordinate, World::kNone>(m, data, count); break;
    case World::kIdentity: AppendMapped<Coordinate, World::kIdentity>(m, data, count); break;
    case World::kOther: AppendMapped<Coordinate, World::kOther>(m, data, count); break;
  }
}

template void SnapPoints::AppendRecord<int16_t>(const uint8_t*, size_t);
template void SnapPoints::AppendRecord<int32_t>(const uint8_t*, size_t);
template void SnapPoints::AppendRecord<float>(const uint8_t*, size_t);

std::unique_ptr<PlvPoint[]> SnapPoints::InWalkOrder() {
  if (!Numbered()) return std::move(points_);
  Flush();
  // Each point's key names its bucket, where the points stay in walk order.
  auto points = std::make_unique_for_overwrite<PlvPoint[]>(std::max<size_t>(capacity_, 1));
  std::vector<uint32_t> block(buckets_.Buckets()), at(buckets_.Buckets(), 0);
  for (size_t b = 0; b < block.size(); ++b) block[b] = static_cast<uint32_t>(b);
  for (size_t i = 0; i < size_; ++i) {
    const uint16_t k = keys_[i];
    if (at[k] == SnapBuckets::kBlock) block[k] = buckets_.Next(block[k]), at[k] = 0;
    points[i] = buckets_.Block(block[k])[at[k]++];
  }
  return points;
}

void SnapPoints::Number(const CellRule& rule) {
  const std::unique_ptr<PlvPoint[]> points = InWalkOrder();
  rule_ = rule;
  prepared_ = false;
  buckets_.Reset(rule.Buckets() + 1, std::max(size_, capacity_));
  keys_ = std::make_unique_for_overwrite<uint16_t[]>(capacity_ + kSlack);
  KeysOf(points.get(), size_, rule_, keys_.get());
  buckets_.Add(points.get(), keys_.get(), size_);
}

}  // namespace plover::snapwalk_detail
