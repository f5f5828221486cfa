// VantreNormalTable: the scene-wide table of unit normals that triangle
// strips and corners index by u32. Insert returns the index of an existing
// normal equal within 1e-5 per component, so meshes share normals; once
// BuildGrid ran, a coarse grid over x and y makes that lookup touch one cell.
// The grid holds only the cells that carry normals and is made when the
// first look-up needs it.
//
//   VantreNormalTable table;
//   table.BuildGrid();
//   uint32_t i = table.Insert({0, 0, 1});
//   std::vector<uint8_t> bytes; table.Write(bytes);      // stored form
//   const uint8_t* cursor = bytes.data();
//   other.Read(cursor, bytes.data() + bytes.size(), 1102, remap);
//
// Threads: one thread changes the table (the scene's interface thread),
// while background threads (the scan thread's connectivity build, a page-in
// on any thread) read it. Every change holds the table's guard exclusively;
// a reader on another thread holds it shared through a ReadScope. Readers
// on the changing thread itself need no scope. A loop of many changes takes
// one WriteScope for the whole batch, so each Insert inside it skips the
// lock:
//
//   { VantreNormalTable::WriteScope batch(table);  ...many Inserts... }
//   { VantreNormalTable::ReadScope hold(table);    ...At, Normals...  }
//
// Lock order: an element's lock (and its part's element list lock) come
// before the table's guard. While holding the guard, never take an element
// lock or the element list lock, and never wait for a scan pass
// (VantreScanPause, WaitForPass) or the busy count: the scan thread may hold
// the guard shared while it waits for none of those, but a writer stuck
// behind it would be waiting for a thread that waits for the writer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "kernel/mesh/mesh_vector.h"

class VantreNormalTable {
 public:
  using Remap = std::map<uint32_t, uint32_t>;

  VantreNormalTable();

  class WriteScope;
  class ReadScope;

  size_t Count() const { return normals_.size(); }
  const std::vector<VantreMeshVector>& Normals() const { return normals_; }
  // The normal at an index; an index past the end gives the first normal.
  // Throws std::out_of_range on an empty table.
  const VantreMeshVector& At(uint32_t index) const {
    if (normals_.empty()) ThrowEmpty();
    return index < normals_.size() ? normals_[index] : normals_[0];
  }
  // Whether look-ups go through the grid (made on the first look-up).
  bool GridBuilt() const { return byCell_; }
  bool NeedsCompaction() const { return needsCompaction_; }

  void Clear();
  void BuildGrid();
  uint32_t Insert(const VantreMeshVector& normal);
  // Appends every normal of other without de-duplication; returns the offset
  // to add to other's indices.
  uint32_t Merge(const VantreNormalTable& other);
  // Removes duplicates; every index that changes is recorded in remap.
  void Compact(Remap& remap);

  // u32 count, then f32 theta = atan2(y, x) and f32 phi = acos(z) per normal.
  void Write(std::vector<uint8_t>& out) const;
  // Reads a stored table of the given file version and advances the cursor.
  // Indices that land elsewhere than their stored position go into remap.
  // Throws std::runtime_error on a truncated table (nothing is entered).
  void Read(const uint8_t*& cursor, const uint8_t* end, uint32_t version, Remap& remap);

  static bool AreEqual(const VantreMeshVector& a, const VantreMeshVector& b);

 private:
  [[noreturn]] static void ThrowEmpty();
  static constexpr int kGridSize = 301;
  static uint32_t CellIndex(float v);
  static uint32_t CellOf(const VantreMeshVector& n);
  uint32_t Append(const VantreMeshVector& normal, size_t growth);
  void MakeGrid();

  // The look-up grid: every occupied cell lists its normals in ascending
  // index order as a chain, slot.first -> next[i] -> ... (kNoIndex ends
  // it), with slot.last for appending. The cells sit in an open-addressed
  // table keyed by cell number, a power of two at most half full, so its
  // size follows the normals rather than the kGridSize * kGridSize cells
  // (until it would pass them: then slots holds every cell at its number).
  struct Grid {
    struct Slot {
      uint32_t cell, first, last;
    };
    std::vector<Slot> slots;
    size_t used = 0;
    bool direct = false;
    std::vector<uint32_t> next;
    bool Ready() const { return !slots.empty(); }
    void Reset(size_t normals);
    // The cell's slot, made empty when the cell has none yet.
    Slot& SlotOf(uint32_t cell);
    // The first normal of a cell, kNoIndex when it has none.
    uint32_t First(uint32_t cell) const;
    void Add(Slot& slot, uint32_t index);

   private:
    void Grow();
  };

  // The reader/writer guard and the thread that holds it exclusively (so
  // that scopes nest on that thread). A copied or moved table gets a fresh
  // guard: the lock belongs to the object, not to its contents.
  struct Guard {
    Guard() = default;
    Guard(const Guard&) {}
    Guard& operator=(const Guard&) { return *this; }
    std::shared_mutex mutex;
    std::atomic<std::thread::id> writer{};
    bool HeldHere() const { return writer.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
  };
  mutable Guard guard_;

  std::vector<VantreMeshVector> normals_;
  Grid grid_;
  // Look-ups go through the grid; grid_ is made from normals_ when the
  // first one comes (and kept up to date from then on).
  bool byCell_ = false;
  bool needsCompaction_ = false;
};

// Holds the table exclusively for this scope; free when this thread holds
// it already (an Insert inside a batch), and for no table at all.
class VantreNormalTable::WriteScope {
 public:
  explicit WriteScope(VantreNormalTable& table) : WriteScope(&table) {}
  explicit WriteScope(VantreNormalTable* table) {
    if (!table || table->guard_.HeldHere()) return;
    table->guard_.mutex.lock();
    table->guard_.writer.store(std::this_thread::get_id(), std::memory_order_relaxed);
    guard_ = &table->guard_;
  }
  ~WriteScope() {
    if (!guard_) return;
    guard_->writer.store(std::thread::id(), std::memory_order_relaxed);
    guard_->mutex.unlock();
  }
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

 private:
  Guard* guard_ = nullptr;
};

// Holds the table shared for this scope, for a reader on a thread other
// than the one that changes it; free inside the reading thread's own
// WriteScope, and for no table at all. Not to be nested in another
// ReadScope of the same table (a writer waiting between the two would block
// the inner one).
class VantreNormalTable::ReadScope {
 public:
  explicit ReadScope(const VantreNormalTable& table) : ReadScope(&table) {}
  explicit ReadScope(const VantreNormalTable* table) {
    if (!table || table->guard_.HeldHere()) return;
    table->guard_.mutex.lock_shared();
    guard_ = &table->guard_;
  }
  ~ReadScope() {
    if (guard_) guard_->mutex.unlock_shared();
  }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  Guard* guard_ = nullptr;
};
