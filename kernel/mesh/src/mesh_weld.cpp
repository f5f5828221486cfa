#include "kernel/mesh/src/mesh_weld.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr int kGridCells = 100;
constexpr int kBucketBits = 21;
// 2^18 buckets over the extent: far finer than any mesh spacing, coarse
// enough that a point rarely straddles a bucket border and needs a second.
constexpr double kBucketSpan = 262144.0;

int32_t NearestTruncated(double v) {
  const double c = std::ceil(v - 0.5);
  if (!(c >= INT32_MIN && c <= INT32_MAX)) return INT32_MIN;  // the x86 conversion result
  return static_cast<int32_t>(c);
}

// Open-addressing map from a bucket key to the newest vertex of its chain;
// each vertex links to the previous one of its bucket. Slots are packed to
// 12 bytes: the map is the largest structure of the weld.
class BucketMap {
 public:
#pragma pack(push, 4)
  struct Slot {
    uint64_t key;
    uint32_t newest;
  };
#pragma pack(pop)

  explicit BucketMap(size_t expected) {
    size_t size = 16;
    while (size * 3 < expected * 4) size <<= 1;
    slots_.assign(size, Slot{0, kNone});
  }

  uint32_t Newest(uint64_t key) const {
    for (size_t i = Hash(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[i];
      if (s.newest == kNone || s.key == key) return s.newest;
    }
  }

  // Makes v the newest vertex of key; returns the one it replaces or kNone.
  uint32_t Push(uint64_t key, uint32_t v) {
    if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
    for (size_t i = Hash(key);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.newest == kNone) {
        s = Slot{key, v};
        ++used_;
        return kNone;
      }
      if (s.key == key) {
        const uint32_t previous = s.newest;
        s.newest = v;
        return previous;
      }
    }
  }

 private:
  size_t Hash(uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (slots_.size() - 1);
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Slot{0, kNone});
    for (const Slot& s : old) {
      if (s.newest == kNone) continue;
      size_t i = Hash(s.key);
      while (slots_[i].newest != kNone) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

struct Axes {
  double min[3];
  double reach;  // largest distance IsEqual can accept, with float rounding
  double bucket;
};

Axes MeasureAxes(const std::vector<VantreMeshVector>& points, float tolerance) {
  double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
  double maxAbs = 0;
  for (const auto& p : points) {
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], c[a]);
      hi[a] = std::max(hi[a], c[a]);
      maxAbs = std::max(maxAbs, std::fabs(c[a]));
    }
  }
  Axes axes{};
  double extent = 0;
  for (int a = 0; a < 3; ++a) {
    axes.min[a] = lo[a];
    extent = std::max(extent, hi[a] - lo[a]);
  }
  // The float comparison a - t <= b may accept up to an ulp more than t.
  axes.reach = std::max(0.0, static_cast<double>(tolerance)) + maxAbs * std::ldexp(1.0, -22) + 1e-300;
  axes.bucket = std::max(axes.reach, extent / kBucketSpan) * 1.0001;
  return axes;
}

int64_t BucketOf(double offset, double bucket) { return static_cast<int64_t>(std::floor(offset / bucket)); }

uint64_t KeyOf(const int64_t b[3]) {
  return static_cast<uint64_t>(b[0]) | static_cast<uint64_t>(b[1]) << kBucketBits |
         static_cast<uint64_t>(b[2]) << (2 * kBucketBits);
}

}  // namespace

void VantreWeldMinima(const std::vector<VantreMeshVector>& points, float& minX, float& minY) {
  minX = minY = 1e14f;
  for (const auto& p : points) {
    if (p.x < minX) minX = p.x;
    if (p.y < minY) minY = p.y;
  }
}

uint32_t VantreWeldCell(const VantreMeshVector& p, float minX, float minY) {
  const uint32_t i = static_cast<uint32_t>(NearestTruncated(static_cast<double>(p.x) - minX)) % kGridCells;
  const uint32_t j = static_cast<uint32_t>(NearestTruncated(static_cast<double>(p.y) - minY)) % kGridCells;
  return i * kGridCells + j;
}

VantreWeldResult VantreWeldPoints(const std::vector<VantreMeshVector>& points, float tolerance) {
  VantreWeldResult result;
  result.cornerVertex.resize(points.size());
  if (points.empty()) return result;
  float minX, minY;
  VantreWeldMinima(points, minX, minY);
  const Axes axes = MeasureAxes(points, tolerance);
  BucketMap buckets(points.size() / 4 + 1);
  std::vector<uint32_t> previous;   // chain link per vertex
  std::vector<uint16_t> cellOf;     // grid cell per vertex
  result.vertices.reserve(points.size() / 2 + 1);

  for (size_t c = 0; c < points.size(); ++c) {
    const VantreMeshVector& p = points[c];
    const uint32_t cell = VantreWeldCell(p, minX, minY);
    const double offset[3] = {p.x - axes.min[0], p.y - axes.min[1], p.z - axes.min[2]};
    int64_t lo[3], hi[3], own[3];
    for (int a = 0; a < 3; ++a) {
      own[a] = BucketOf(offset[a], axes.bucket);
      lo[a] = std::max<int64_t>(0, BucketOf(offset[a] - axes.reach, axes.bucket));
      hi[a] = BucketOf(offset[a] + axes.reach, axes.bucket);
    }
    uint32_t match = kNone;
    int64_t b[3];
    for (b[0] = lo[0]; b[0] <= hi[0]; ++b[0])
      for (b[1] = lo[1]; b[1] <= hi[1]; ++b[1])
        for (b[2] = lo[2]; b[2] <= hi[2]; ++b[2]) {
          // Chains run from the newest vertex back: keep the lowest match.
          for (uint32_t v = buckets.Newest(KeyOf(b)); v != kNone; v = previous[v])
            if (v < match && cellOf[v] == cell && VantreMeshVector::IsEqual(result.vertices[v], p, tolerance))
              match = v;
        }
    if (match == kNone) {
      match = static_cast<uint32_t>(result.vertices.size());
      result.vertices.push_back(p);
      cellOf.push_back(static_cast<uint16_t>(cell));
      previous.push_back(buckets.Push(KeyOf(own), match));
    }
    result.cornerVertex[c] = match;
  }
  return result;
}
