#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/mesh/vantre_record_versions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr double kEpsilon = 1e-5;
constexpr size_t kInitialCapacity = 4000;
constexpr size_t kInsertGrowth = 200;
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutF32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float GetF32(const uint8_t* p) {
  const uint32_t v = GetU32(p);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

bool Differs(float a, float b) { return a - kEpsilon > b || a + kEpsilon < b; }

}  // namespace

VantreNormalTable::VantreNormalTable() { normals_.reserve(kInitialCapacity); }

void VantreNormalTable::ThrowEmpty() { throw std::out_of_range("normal table is empty"); }

bool VantreNormalTable::AreEqual(const VantreMeshVector& a, const VantreMeshVector& b) {
  return !(Differs(a.x, b.x) || Differs(a.y, b.y) || Differs(a.z, b.z));
}

uint32_t VantreNormalTable::CellIndex(float v) {
  // The 32-bit conversion of the rounded value, as the stored tables were
  // hashed; values far outside the unit range wrap instead of overflowing.
  const double c = std::ceil((static_cast<double>(v) + 1.0) * 100000.0 - 0.5);
  const int64_t wide = std::isfinite(c) && std::fabs(c) < 9e18 ? static_cast<int64_t>(c) : 0;
  return static_cast<uint32_t>(wide) % 300u;
}

size_t VantreNormalTable::CellOf(const VantreMeshVector& n) {
  return static_cast<size_t>(CellIndex(n.x)) * kGridSize + CellIndex(n.y);
}

void VantreNormalTable::Grid::Reset() {
  first.assign(static_cast<size_t>(kGridSize) * kGridSize, kNoIndex);
  last.assign(first.size(), kNoIndex);
  next.clear();
}

void VantreNormalTable::Grid::Add(size_t cell, uint32_t index) {
  if (next.size() <= index) next.resize(index + 1, kNoIndex);
  next[index] = kNoIndex;
  if (last[cell] == kNoIndex)
    first[cell] = index;
  else
    next[last[cell]] = index;
  last[cell] = index;
}

void VantreNormalTable::Clear() {
  normals_ = std::vector<VantreMeshVector>();
  grid_ = Grid();
  gridBuilt_ = false;
  gridWanted_ = false;
}

void VantreNormalTable::BuildGrid() {
  gridWanted_ = false;
  if (gridBuilt_) return;
  grid_.Reset();
  grid_.next.reserve(normals_.capacity());
  for (uint32_t i = 0; i < normals_.size(); ++i) grid_.Add(CellOf(normals_[i]), i);
  gridBuilt_ = true;
}

uint32_t VantreNormalTable::Append(const VantreMeshVector& normal, size_t growth) {
  // At least the fixed step, and geometric beyond it, so that filling a
  // large table stays linear.
  if (growth && normals_.size() == normals_.capacity())
    normals_.reserve(std::max(normals_.size() + growth, normals_.size() + normals_.size() / 2));
  normals_.push_back(normal);
  return static_cast<uint32_t>(normals_.size() - 1);
}

uint32_t VantreNormalTable::Insert(const VantreMeshVector& normal) {
  if (gridWanted_) BuildGrid();
  if (gridBuilt_) {
    const size_t cell = CellOf(normal);
    for (uint32_t index = grid_.first[cell]; index != kNoIndex; index = grid_.next[index])
      if (AreEqual(normals_[index], normal)) return index;
    const uint32_t index = Append(normal, kInsertGrowth);
    if (grid_.next.capacity() < normals_.capacity()) grid_.next.reserve(normals_.capacity());
    grid_.Add(cell, index);
    return index;
  }
  for (uint32_t i = 0; i < normals_.size(); ++i)
    if (AreEqual(normals_[i], normal)) return i;
  return Append(normal, kInsertGrowth);
}

uint32_t VantreNormalTable::Merge(const VantreNormalTable& other) {
  const uint32_t offset = static_cast<uint32_t>(normals_.size());
  if (normals_.size() + other.normals_.size() >= normals_.capacity())
    normals_.reserve(std::max(normals_.size() + other.normals_.size() + 500, normals_.capacity() * 3 / 2));
  if (!normals_.empty() || other.needsCompaction_) needsCompaction_ = true;
  for (const auto& n : other.normals_) {
    normals_.push_back(n);
    if (gridBuilt_) grid_.Add(CellOf(n), static_cast<uint32_t>(normals_.size() - 1));
  }
  return offset;
}

void VantreNormalTable::Compact(Remap& remap) {
  std::vector<VantreMeshVector> fresh;
  fresh.reserve(normals_.size() + 1);
  Grid grid;
  grid.Reset();
  grid.next.reserve(normals_.size() + 50);
  for (uint32_t i = 0; i < normals_.size(); ++i) {
    const VantreMeshVector& n = normals_[i];
    const size_t cell = CellOf(n);
    uint32_t found = kNoIndex;
    for (uint32_t index = grid.first[cell]; index != kNoIndex; index = grid.next[index])
      if (AreEqual(fresh[index], n)) {
        found = index;
        break;
      }
    if (found == kNoIndex) {
      fresh.push_back(n);
      found = static_cast<uint32_t>(fresh.size() - 1);
      grid.Add(cell, found);
    }
    if (found != i) remap[i] = found;
  }
  normals_.clear();
  normals_.reserve(fresh.size() + 50);
  normals_.insert(normals_.end(), fresh.begin(), fresh.end());
  grid_ = std::move(grid);
  needsCompaction_ = false;
}

void VantreNormalTable::Write(std::vector<uint8_t>& out) const {
  PutU32(out, static_cast<uint32_t>(normals_.size()));
  for (const auto& n : normals_) {
    PutF32(out, static_cast<float>(std::atan2(static_cast<double>(n.y), static_cast<double>(n.x))));
    PutF32(out, static_cast<float>(std::acos(static_cast<double>(n.z))));
  }
}

void VantreNormalTable::Read(const uint8_t*& cursor, const uint8_t* end, uint32_t version, Remap& remap) {
  if (end - cursor < 4) throw std::runtime_error("normal table: count cut short");
  const uint32_t count = GetU32(cursor);
  const size_t width = static_cast<int>(version) < vantre::kAngleNormalsVersion ? 12 : 8;
  if (static_cast<uint64_t>(end - cursor - 4) < static_cast<uint64_t>(count) * width)
    throw std::runtime_error("normal table: " + std::to_string(count) + " normals announced, data cut short");
  const uint8_t* p = cursor + 4;
  const bool wasEmpty = normals_.empty();
  // A table kept as stored needs no look-ups yet; the grid (some 90k
  // cells) is made when the first normal is inserted after it.
  if (wasEmpty && width == 8) {
    gridWanted_ = true;
  } else {
    BuildGrid();
  }
  if (wasEmpty) normals_.reserve(count + 10);
  for (uint32_t i = 0; i < count; ++i, p += width) {
    VantreMeshVector n;
    if (width == 12) {
      n = {GetF32(p), GetF32(p + 4), GetF32(p + 8)};
    } else {
      const double theta = GetF32(p), phi = GetF32(p + 4);
      n = {static_cast<float>(std::sin(phi) * std::cos(theta)), static_cast<float>(std::sin(phi) * std::sin(theta)),
           static_cast<float>(std::cos(phi))};
    }
    if (wasEmpty && width == 8) {
      // Appended as stored so that stored index i stays index i.
      normals_.push_back(n);
      continue;
    }
    const uint32_t j = Insert(n);
    if (j != i) remap[i] = j;
  }
  cursor = p;
}
