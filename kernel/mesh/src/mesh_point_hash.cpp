/*
 * Files points in a hash table of chain heads: Insert turns a point into a bucket key, and Push
 * makes its id the head, returning the old head as the link to store. The rounding in Insert must
 * match that in ForCandidates, or queries would miss stored points.
 */
#include "kernel/mesh/src/mesh_point_hash.h"

#include <algorithm>

namespace {

constexpr uint64_t kEmptySlot = VantrePointHash::kNone;

}  // namespace

VantrePointHash::VantrePointHash(float tolerance, size_t expected)
    // Beyond twice the float range every pair of points is within reach.
    : tolerance_(std::min(static_cast<double>(tolerance), 1e39)) {
  // Below 2^22 times the tolerance the rounding term no longer matters:
  // those magnitudes share the lowest level.
  lowestLevel_ = std::ilogb(std::max(tolerance_ * 0x1p22, 0x1p-126));
  for (int k = 0; k < kLevels; ++k)
    inverseWidth_[k] = 1.0 / (kBucketReaches * Reach(std::ldexp(1.0, lowestLevel_ + k + 1)));
  // The probes mask instead of dividing, so the size must be a power of two: expected 100 gives
  // 256.
  size_t size = 16;
  while (size < expected * 2) size <<= 1;
  slots_.assign(size, kEmptySlot);
  previous_.reserve(expected);
}

void VantrePointHash::Insert(const VantreMeshVector& p, uint32_t group) {
  const double c[3] = {p.x, p.y, p.z};
  const int level = LevelOf(std::fmax(std::fabs(c[0]), std::fmax(std::fabs(c[1]), std::fabs(c[2]))));
  const double inverse = inverseWidth_[level - lowestLevel_];
  int64_t b[3];
  for (int a = 0; a < 3; ++a) b[a] = static_cast<int64_t>(std::floor(c[a] * inverse + 0.5));
  const uint32_t id = static_cast<uint32_t>(previous_.size());
  previous_.push_back(Push(Key(group, level, b[0], b[1], b[2]), id));
}

uint32_t VantrePointHash::Push(uint32_t key, uint32_t id) {
  // Growing first keeps some slots empty, and the probe below needs one to end on for a new key.
  // With 16 slots, 11 may fill; the next push grows to 32.
  if ((used_ + 1) * 10 > slots_.size() * 7) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t i = key & mask;; i = (i + 1) & mask) {
    uint64_t& s = slots_[i];
    const uint32_t head = static_cast<uint32_t>(s);
    if (head == kNone) {
      s = static_cast<uint64_t>(key) << 32 | id;
      ++used_;
      return kNone;
    }
    if (static_cast<uint32_t>(s >> 32) == key) {
      s = static_cast<uint64_t>(key) << 32 | id;
      return head;
    }
  }
}

void VantrePointHash::Grow() {
  std::vector<uint64_t> old(slots_.size() * 2, kEmptySlot);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const uint64_t s : old) {
    if (static_cast<uint32_t>(s) == kNone) continue;
    // The stored key is enough to place the slot again; chains link by id in previous_ and stay as
    // they are.
    size_t i = (s >> 32) & mask;
    while (static_cast<uint32_t>(slots_[i]) != kNone) i = (i + 1) & mask;
    slots_[i] = s;
  }
}
