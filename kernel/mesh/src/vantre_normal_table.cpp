/*
 * Keeps a list of normals in which near-equal ones can share an index, and turns that list into
 * bytes and back. Insert looks for a match by scanning the whole list or, once byCell_ is set,
 * through a grid that groups normals by rounded x and y and chains the indices of one cell through
 * next. The grid is built by the first Insert that needs it; after that an append must also enter
 * the grid, or the grid must be dropped. Triangles hold indices into the list, so Merge, Compact
 * and Read report moved indices as an offset or a remap.
 */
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
// Marks an empty slot, the end of a chain and a failed search alike, so no cell or normal may
// carry this number.
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

// Low byte first whatever the host's byte order: 0x11223344 goes out as 44 33 22 11.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutF32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

// Each byte is widened before its shift, since a promoted int could overflow at 24 bits. The
// caller has checked that four bytes are there.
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
  // Converting a non-finite or oversized double to an integer is undefined, so such values go to 0
  // first. For example, v = 0 gives 99999.5, rounded up to 100000, and 100000 % 300 is cell index
  // 100.
  const int64_t wide = std::isfinite(c) && std::fabs(c) < 9e18 ? static_cast<int64_t>(c) : 0;
  return static_cast<uint32_t>(wide) % 300u;
}

uint32_t VantreNormalTable::CellOf(const VantreMeshVector& n) {
  return CellIndex(n.x) * kGridSize + CellIndex(n.y);
}

namespace {

// The mask must be a power of two minus one, which holds for a hashed slot vector but not for a
// direct one.
size_t SlotHash(uint32_t cell, size_t mask) { return (static_cast<size_t>(cell) * 2654435761u >> 7) & mask; }

constexpr size_t kCells = size_t{301} * 301;

}  // namespace

// Sizes the slots to at least twice the expected cells: 64 normals give 128 slots. Above 32768
// normals the doubling reaches 131072, past kCells, so the grid becomes direct with one slot per
// cell.
void VantreNormalTable::Grid::Reset(size_t normals) {
  const size_t cells = std::min(normals, kCells);
  size_t capacity = 16;
  while (capacity < 2 * cells) capacity *= 2;
  direct = capacity >= kCells;
  slots.assign(direct ? kCells : capacity, Slot{kNoIndex, kNoIndex, kNoIndex});
  used = 0;
  next.clear();
  next.reserve(normals);
}

void VantreNormalTable::Grid::Grow() {
  // A table as large as the grid itself gives way to the grid: one slot
  // per cell, found by its number.
  const bool toDirect = slots.size() * 2 >= kCells;
  std::vector<Slot> old(toDirect ? kCells : slots.size() * 2, Slot{kNoIndex, kNoIndex, kNoIndex});
  old.swap(slots);
  direct = toDirect;
  const size_t mask = slots.size() - 1;
  for (const Slot& s : old) {
    if (s.cell == kNoIndex) continue;
    // The old slots hold each cell once, so probing only has to find an empty place and never
    // compares cells.
    size_t i = direct ? s.cell : SlotHash(s.cell, mask);
    while (!direct && slots[i].cell != kNoIndex) i = (i + 1) & mask;
    slots[i] = s;
  }
}

// Finds or claims the slot of a cell. The returned reference lasts only until the next call, which
// may grow the vector.
VantreNormalTable::Grid::Slot& VantreNormalTable::Grid::SlotOf(uint32_t cell) {
  if (direct) {
    slots[cell].cell = cell;
    return slots[cell];
  }
  // Keeps the table at most half full, so a probe is sure to meet an empty slot and end. With 16
  // slots and 8 used, 2 * 9 exceeds 16 and the table grows.
  if (2 * (used + 1) > slots.size()) Grow();
  if (direct) return SlotOf(cell);
  const size_t mask = slots.size() - 1;
  size_t i = SlotHash(cell, mask);
  while (slots[i].cell != cell) {
    if (slots[i].cell == kNoIndex) {
      slots[i].cell = cell;
      ++used;
      break;
    }
    i = (i + 1) & mask;
  }
  return slots[i];
}

uint32_t VantreNormalTable::Grid::First(uint32_t cell) const {
  if (direct) return slots[cell].first;
  const size_t mask = slots.size() - 1;
  for (size_t i = SlotHash(cell, mask);; i = (i + 1) & mask) {
    if (slots[i].cell == cell) return slots[i].first;
    if (slots[i].cell == kNoIndex) return kNoIndex;
  }
}

// Appends at the tail, so a chain runs in the order of adding and a search meets the lowest index
// first.
void VantreNormalTable::Grid::Add(Slot& slot, uint32_t index) {
  if (next.size() <= index) next.resize(index + 1, kNoIndex);
  next[index] = kNoIndex;
  if (slot.last == kNoIndex)
    slot.first = index;
  else
    next[slot.last] = index;
  slot.last = index;
}

void VantreNormalTable::Clear() {
  WriteScope hold(*this);
  normals_ = std::vector<VantreMeshVector>();
  grid_ = Grid();
  byCell_ = false;
}

// Only switches the search mode; the grid itself is made by the next Insert that finds none ready.
void VantreNormalTable::BuildGrid() {
  WriteScope hold(*this);
  byCell_ = true;
}

void VantreNormalTable::MakeGrid() {
  grid_.Reset(std::max(normals_.size(), static_cast<size_t>(64)));
  grid_.next.reserve(normals_.capacity());
  for (uint32_t i = 0; i < normals_.size(); ++i) grid_.Add(grid_.SlotOf(CellOf(normals_[i])), i);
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
  WriteScope hold(*this);
  if (byCell_) {
    if (!grid_.Ready()) MakeGrid();
    const uint32_t cell = CellOf(normal);
    // Only normals of the same cell are compared, unlike the scan below, which compares against
    // the whole list.
    for (uint32_t index = grid_.First(cell); index != kNoIndex; index = grid_.next[index])
      if (AreEqual(normals_[index], normal)) return index;
    const uint32_t index = Append(normal, kInsertGrowth);
    if (grid_.next.capacity() < normals_.capacity()) grid_.next.reserve(normals_.capacity());
    grid_.Add(grid_.SlotOf(cell), index);
    return index;
  }
  for (uint32_t i = 0; i < normals_.size(); ++i)
    if (AreEqual(normals_[i], normal)) return i;
  return Append(normal, kInsertGrowth);
}

// Appends without looking for duplicates, so index k of the other table becomes offset + k:
// merging into a table of 10 turns 3 into 13. RebaseNormals applies the same shift to triangles.
uint32_t VantreNormalTable::Merge(const VantreNormalTable& other) {
  WriteScope hold(*this);
  const uint32_t offset = static_cast<uint32_t>(normals_.size());
  if (normals_.size() + other.normals_.size() >= normals_.capacity())
    normals_.reserve(std::max(normals_.size() + other.normals_.size() + 500, normals_.capacity() * 3 / 2));
  // Duplicates can arise only when both sides meet or the other table already had them pending; a
  // copy into an empty table inherits the other's state.
  if (!normals_.empty() || other.needsCompaction_) needsCompaction_ = true;
  for (const auto& n : other.normals_) {
    normals_.push_back(n);
    if (grid_.Ready()) grid_.Add(grid_.SlotOf(CellOf(n)), static_cast<uint32_t>(normals_.size() - 1));
  }
  return offset;
}

// Keeps the first of each group of equals, in order, and records only indices that change. For A,
// B, A, C the list becomes A, B, C and remap gets 2 to 0 and 3 to 2. Keys are old indices, so a
// holder must apply the remap exactly once.
void VantreNormalTable::Compact(Remap& remap) {
  WriteScope hold(*this);
  std::vector<VantreMeshVector> fresh;
  fresh.reserve(normals_.size() + 1);
  Grid grid;
  grid.Reset(normals_.size() + 50);
  for (uint32_t i = 0; i < normals_.size(); ++i) {
    const VantreMeshVector& n = normals_[i];
    Grid::Slot& slot = grid.SlotOf(CellOf(n));
    uint32_t found = kNoIndex;
    for (uint32_t index = slot.first; index != kNoIndex; index = grid.next[index])
      if (AreEqual(fresh[index], n)) {
        found = index;
        break;
      }
    if (found == kNoIndex) {
      fresh.push_back(n);
      found = static_cast<uint32_t>(fresh.size() - 1);
      grid.Add(slot, found);
    }
    if (found != i) remap[i] = found;
  }
  normals_.clear();
  normals_.reserve(fresh.size() + 50);
  normals_.insert(normals_.end(), fresh.begin(), fresh.end());
  // The grid of the fresh table serves later look-ups; without them a grid
  // would go stale as plain inserts append.
  grid_ = byCell_ ? std::move(grid) : Grid();
  needsCompaction_ = false;
}

// Stores the count and then two angles, 8 bytes per normal. The length is not stored, so normals
// must be of unit length; acos yields NaN for z outside [-1, 1].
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
  // Compared in 64 bits so that a huge count cannot wrap. Both checks come before any change, so a
  // throw here leaves table and cursor as they were.
  if (static_cast<uint64_t>(end - cursor - 4) < static_cast<uint64_t>(count) * width)
    throw std::runtime_error("normal table: " + std::to_string(count) + " normals announced, data cut short");
  const uint8_t* p = cursor + 4;
  WriteScope hold(*this);
  const bool wasEmpty = normals_.empty();
  // Later look-ups go through the grid; a table kept as stored needs none
  // yet, so the grid is made only when a normal is inserted.
  byCell_ = true;
  if (wasEmpty && width == 8) grid_ = Grid();  // remade from the stored normals when needed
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
    // Insert may find an equal normal, so stored indices can shift even in an empty table: if the
    // third stored normal equals the first, remap sends 2 to 0.
    const uint32_t j = Insert(n);
    if (j != i) remap[i] = j;
  }
  cursor = p;
}
