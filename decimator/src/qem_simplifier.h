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
// Candidates wait in an indexed min-heap with one slot per edge: a
// contraction re-prices the edges around its kept point in place, moves the
// lost point's edges over to the kept one, and takes out the edges that
// merge or vanish, so every entry in the heap is live and every pop
// contracts. Each triangle side remembers its edge's slot, which is how a
// walk around a point finds the slots of its edges. All storage is made by
// the constructor (the list of a contraction's vanished triangles grows,
// rarely, past its first room), so contractions allocate nothing. Throws
// std::bad_alloc from the constructor when memory runs out.
#pragma once

#include <cstdint>
#include <vector>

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

  // A heap entry, 16 bytes so that four children share a cache line: the
  // edge's price, the point it keeps and its slot; the point it drops,
  // needed only to order ties, is otherEnd_[slot].
  struct HeapEntry {
    double cost;
    uint32_t a;
    uint32_t slot;
  };
  struct Placement {
    double cost;
    double v[3];
  };

  void AddTriangleQuadrics();
  // Every edge once, boundary quadrics added; one slot each, unpriced, and
  // each triangle side pointed at its slot.
  void CollectEdges();
  void PriceAndHeapify();
  Placement Place(uint32_t a, uint32_t b) const;
  void Contract(uint32_t keep, uint32_t gone, const double v[3]);
  // After the merge: unlinks corners of invalid triangles from keep's chain
  // and re-prices each edge around keep in place; where keep and gone both
  // reached a point, the first slot found stays and the sides point at it.
  // The vanished triangles' edges that no triangle holds any more leave the
  // heap.
  void RepriceEdgesAround(uint32_t keep);

  // The heap over entries_, with slotPos_[slot] the entry's index. Four
  // children a node halve the depth a pop sifts through, and their entries
  // lie side by side in memory.
  static constexpr uint32_t kArity = 4;
  bool Before(const HeapEntry& l, const HeapEntry& r) const {
    if (l.cost != r.cost) return l.cost < r.cost;
    return l.a != r.a ? l.a < r.a : otherEnd_[l.slot] < otherEnd_[r.slot];
  }
  void SiftUp(uint32_t i);
  void SiftDown(uint32_t i);
  void PutAt(uint32_t i, const HeapEntry& e) {
    entries_[i] = e;
    slotPos_[e.slot] = i;
  }
  void RemoveSlot(uint32_t slot);
  void Update(uint32_t slot, uint32_t a, uint32_t b, double cost);

  MeshModel& model_;
  std::vector<Quadric> quadric_;
  // sideSlot_[3 * t + k]: the slot of triangle t's side from corner k to
  // corner k + 1.
  std::vector<uint32_t> sideSlot_;
  std::vector<HeapEntry> entries_;
  std::vector<uint32_t> slotPos_;
  std::vector<uint32_t> otherEnd_;
  // Scratch of the neighbour walks: mark_[p] == walk_ while p is counted in
  // the current walk; slotOf_[p] the slot of the edge to p then.
  std::vector<uint32_t> mark_;
  std::vector<uint32_t> slotOf_;
  // The third point and the slot of each side to it of the triangles the
  // current contraction removes.
  struct VanishedSide {
    uint32_t point, slot;
  };
  std::vector<VanishedSide> vanished_;
  uint32_t walk_ = 0;
};

}  // namespace polythin
