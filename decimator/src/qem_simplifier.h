// QemSimplifier: quadric-error edge contraction (Garland and Heckbert) over
// a MeshModel, with the settings the decimator uses:
// - each triangle adds its plane's quadric, weighted by its area, to its
//   three points; an edge that only one triangle uses (the open boundary)
//   adds to both its points the quadric of the plane through the edge at
//   right angles to the triangle, weighted by 1000 times the edge's squared
//   length, so that boundaries stay in place;
// - the new point of a contraction is the point of least error; when the
//   3 x 3 system is singular (flat or straight neighbourhoods) the best of
//   the two ends and the midpoint is taken;
// - candidates are the point pairs that share a triangle; there is no
//   compactness term and no penalty for folded triangles.
//
//   QemSimplifier simplifier(model);       // quadrics, candidates, heap
//   simplifier.ReduceTo(target);           // while more than target remain
//
// Candidates wait in an indexed min-heap with one slot per edge, ordered
// by price (to float precision) and then by slot: a contraction re-prices
// the edges around its kept point in place, moves the lost point's edges
// over to the kept one, and takes out the edges that merge or vanish, so
// every entry in the heap is live and every pop contracts. Each triangle side remembers its edge's
// slot, which is how a walk around a point finds the slots of its edges.
//
// The corners around each point lie side by side in one pool, so that a
// walk reads a run of memory rather than following links. A contraction
// writes the kept point's new run (its corners and the lost point's, those
// of vanished triangles left out) at the pool's end; when the pool is full
// every run is laid out afresh from the triangles, which the pool's spare
// room (as large as the corners themselves) makes rare. Runs may still name
// triangles that vanished since they were written; walkers skip them.
//
// All storage is made by the constructor (the lists of a contraction's
// vanished triangles and of the kept point's sides and neighbours grow,
// rarely, past their first room), so contractions allocate nothing. Throws
// std::bad_alloc from the constructor when memory runs out.
#pragma once

#include <cstdint>
#include <vector>

#include "decimator/src/large_array_allocator.h"
#include "decimator/src/mesh_model.h"
#include "decimator/src/quadric.h"

namespace polythin {

class QemSimplifier {
 public:
  static constexpr double kBoundaryWeight = 1000.0;

  explicit QemSimplifier(MeshModel& model);
  QemSimplifier(const QemSimplifier&) = delete;
  QemSimplifier& operator=(const QemSimplifier&) = delete;

  // Contracts the cheapest candidates while more than target triangles are
  // valid and candidates are left.
  void ReduceTo(uint32_t target);

 private:
  static constexpr uint32_t kNotInHeap = 0xFFFFFFFFu;

  // A heap entry, 8 bytes so that eight children share a cache line: the
  // price of the edge, to float precision (prices equal to it are ordered
  // by slot), and its slot.
  struct HeapEntry {
    float cost;
    uint32_t slot;
  };
  // What a slot knows of its edge: the point a contraction keeps and the
  // one it drops, and its entry's index in the heap.
  struct EdgeSlot {
    uint32_t keep;
    uint32_t drop;
    uint32_t pos;
  };
  struct Placement {
    double cost;
    double v[3];
  };

  // The corners around point p: pool_[run_[p].start ...] for run_[p].count.
  struct CornerRun {
    uint32_t start, count;
  };
  // Lays every point's run out afresh from the valid triangles, from the
  // pool's start.
  void LayOutRuns();
  void AddTriangleQuadrics();
  // Every edge once, boundary quadrics added; one slot each, unpriced, and
  // each triangle side pointed at its slot.
  void CollectEdges();
  void PriceAndHeapify();
  Placement Place(uint32_t a, uint32_t b) const;
  void Contract(uint32_t keep, uint32_t gone, const double v[3]);
  // After the merge: re-prices each edge around keep in place; where keep and gone both
  // reached a point, the first slot found stays and the sides point at it.
  // The vanished triangles' edges that no triangle holds any more leave the
  // heap.
  void RepriceEdgesAround(uint32_t keep);

  // The heap, heap_[0, heapSize_), with slots_[slot].pos the entry's index.
  // Eight children a node cut the depth a pop sifts through to a third,
  // and their entries lie side by side in memory: the heap starts
  // kHeapLead entries into entries_, which puts each node's children
  // (8i + 1 ... 8i + 8) on one cache line when the array starts on one (as
  // large arrays do).
  static constexpr uint32_t kArity = 8;
  static constexpr uint32_t kHeapLead = kArity - 1;
  static_assert(sizeof(HeapEntry) * kArity == 64);
  static bool Before(const HeapEntry& l, const HeapEntry& r) {
    return l.cost != r.cost ? l.cost < r.cost : l.slot < r.slot;
  }
  void SiftUp(uint32_t i);
  void SiftDown(uint32_t i);
  void PutAt(uint32_t i, const HeapEntry& e) {
    heap_[i] = e;
    slots_[e.slot].pos = i;
  }
  void RemoveSlot(uint32_t slot);
  void Reprice(uint32_t slot, uint32_t keep, uint32_t drop, float cost);

  MeshModel& model_;
  LargeArray<Quadric> quadric_;
  // sideSlot_[3 * t + k]: the slot of triangle t's side from corner k to
  // corner k + 1.
  LargeArray<uint32_t> sideSlot_;
  LargeArray<HeapEntry> entries_;
  HeapEntry* heap_ = nullptr;
  uint32_t heapSize_ = 0;
  LargeArray<EdgeSlot> slots_;
  LargeArray<CornerRun> run_;
  // Room for twice the corners; poolEnd_ is where the next run goes.
  LargeArray<uint32_t> pool_;
  size_t poolEnd_ = 0;
  // Scratch of the neighbour walks, per point: seen == walk_ while the
  // point is counted in the current walk, slot the slot of the edge to it.
  struct WalkMark {
    uint32_t seen, slot;
  };
  LargeArray<WalkMark> mark_;
  // The third point and the slot of each side to it of the triangles the
  // current contraction removes.
  struct VanishedSide {
    uint32_t point, slot;
  };
  std::vector<VanishedSide> vanished_;
  // The points around the kept point, each with its edge's slot and new
  // price.
  struct Neighbour {
    uint32_t point, slot;
    float cost;
  };
  std::vector<Neighbour> ring_;
  // The two sides from keep of each triangle around it, with their far
  // points.
  struct KeptSide {
    uint32_t point, side;
  };
  std::vector<KeptSide> sides_;
  uint32_t walk_ = 0;
};

}  // namespace polythin
