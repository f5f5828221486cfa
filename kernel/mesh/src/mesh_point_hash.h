// VantrePointHash: finds the stored points that may equal a query point
// under VantreMeshVector::IsEqual, in time independent of how the other
// points are spread.
//
// Buckets are cubes whose side follows the tolerance, not the extent of the
// data, so one far point cannot merge a dense cluster into one bucket, and
// no axis is favoured, so a mesh lying in a plane costs what any other does.
// The float comparison accepts a little more than the tolerance (a few
// units in the last place of the coordinates), so the reach grows with the
// magnitude: points are filed by the binary exponent of their largest
// coordinate (a "level"), each level with buckets some times wider than its
// reach. A query visits at most two levels and two buckets per axis. Every
// bucket also carries a caller's group (the weld's grid cell), so points
// that can never match are never visited.
//
//   VantrePointHash hash(tolerance, expected);
//   hash.ForCandidates(p, group, [&](uint32_t id) { ... IsEqual(points[id], p) ... });
//   hash.Insert(p, group);              // ids are 0, 1, 2, ... in insert order
//
// Candidates are a superset: the caller still compares. Ids come newest
// first within a bucket, buckets in no particular order.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "kernel/mesh/mesh_vector.h"

class VantrePointHash {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // tolerance must be >= 0 (callers handle the rest: nothing is equal).
  VantrePointHash(float tolerance, size_t expected);

  template <typename Visit>
  void ForCandidates(const VantreMeshVector& p, uint32_t group, Visit&& visit) const;
  void Insert(const VantreMeshVector& p, uint32_t group);

 private:
  // Buckets are this many reaches wide: a query seldom straddles a border,
  // and a bucket still holds few points that differ by more than the
  // tolerance.
  static constexpr double kBucketReaches = 16.0;
  static constexpr int kLevels = 320;  // binary exponents from the lowest level up

  struct Level {
    double inverseWidth;
  };

  double Reach(double magnitude) const;
  int LevelOf(double magnitude) const;
  // A 32-bit hash of a bucket: both its slot and the tag it is known by.
  uint32_t Key(uint32_t group, int level, int64_t bx, int64_t by, int64_t bz) const;
  uint32_t Head(uint32_t key) const;
  // Makes id the head of key's chain; returns the previous head or kNone.
  uint32_t Push(uint32_t key, uint32_t id);
  void Grow();

  double tolerance_;
  int lowestLevel_;
  double inverseWidth_[kLevels];
  // Open addressing from slot key & mask: a slot holds the key in its high
  // half and the head of the key's chain in its low half. Buckets whose
  // keys agree share a chain, which only adds candidates.
  std::vector<uint64_t> slots_;
  size_t used_ = 0;
  std::vector<uint32_t> previous_;  // chain link per id
};

inline double VantrePointHash::Reach(double magnitude) const {
  // fl(a +- t) lies within half a unit in the last place of |a| + t; 2^-22
  // of the magnitude covers that with room, also for the other point.
  return tolerance_ + (magnitude + 2 * tolerance_) * 0x1p-22 + 1e-44;
}

inline int VantrePointHash::LevelOf(double magnitude) const {
  const int level = magnitude > 0 ? std::ilogb(magnitude) : lowestLevel_;
  if (level <= lowestLevel_) return lowestLevel_;
  return level - lowestLevel_ < kLevels ? level : lowestLevel_ + kLevels - 1;
}

inline uint32_t VantrePointHash::Key(uint32_t group, int level, int64_t bx, int64_t by, int64_t bz) const {
  uint64_t h = static_cast<uint64_t>(bx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(by) * 0xC2B2AE3D27D4EB4Full ^
               static_cast<uint64_t>(bz) * 0x165667B19E3779F9ull ^
               (static_cast<uint64_t>(group) << 12 | static_cast<uint64_t>(level - lowestLevel_)) * 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  h *= 0xff51afd7ed558ccdULL;
  return static_cast<uint32_t>(h >> 32);
}

inline uint32_t VantrePointHash::Head(uint32_t key) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = key & mask;; i = (i + 1) & mask) {
    const uint64_t s = slots_[i];
    const uint32_t head = static_cast<uint32_t>(s);
    if (head == kNone || static_cast<uint32_t>(s >> 32) == key) return head;
  }
}

template <typename Visit>
void VantrePointHash::ForCandidates(const VantreMeshVector& p, uint32_t group, Visit&& visit) const {
  const double c[3] = {p.x, p.y, p.z};
  const double magnitude = std::fmax(std::fabs(c[0]), std::fmax(std::fabs(c[1]), std::fabs(c[2])));
  const double reach = Reach(magnitude);
  // A stored point within reach has a largest coordinate within reach of
  // this one's: only those levels can hold it.
  const int top = LevelOf(magnitude + reach);
  for (int level = LevelOf(std::fmax(0.0, magnitude - reach)); level <= top; ++level) {
    const double inverse = inverseWidth_[level - lowestLevel_];
    int64_t lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = static_cast<int64_t>(std::floor((c[a] - reach) * inverse + 0.5));
      hi[a] = static_cast<int64_t>(std::floor((c[a] + reach) * inverse + 0.5));
    }
    for (int64_t bx = lo[0]; bx <= hi[0]; ++bx)
      for (int64_t by = lo[1]; by <= hi[1]; ++by)
        for (int64_t bz = lo[2]; bz <= hi[2]; ++bz)
          for (uint32_t id = Head(Key(group, level, bx, by, bz)); id != kNone; id = previous_[id]) visit(id);
  }
}
