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
// Candidates wait in a lazy heap: a contraction stamps its kept point anew
// and pushes one fresh candidate for each edge around it; an entry whose
// points are gone or whose stamps are old is dropped when it comes up. All
// storage is made by the constructor (the heap grows, rarely, when its
// stale entries no longer fit once dropped), so contractions allocate
// nothing. Throws std::bad_alloc from the constructor when memory runs out.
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
  struct Candidate {
    double cost;
    uint32_t a, b;
    uint32_t stampA, stampB;
  };
  struct Placement {
    double cost;
    double v[3];
  };

  void AddTriangleQuadrics();
  // Every edge once, boundary quadrics added; the heap's entries, unpriced.
  void CollectEdges();
  void PriceAndHeapify();
  Placement Place(uint32_t a, uint32_t b) const;
  void Push(uint32_t a, uint32_t b);
  bool PopLive(Candidate& out);
  void DropStaleEntries();
  void Contract(uint32_t keep, uint32_t gone, const double v[3]);
  // Walks keep's chain, unlinking corners of invalid triangles, and pushes
  // a candidate for each distinct point it shares a triangle with.
  void PushEdgesAround(uint32_t keep);

  MeshModel& model_;
  std::vector<Quadric> quadric_;
  std::vector<uint32_t> stamp_;
  // Scratch of the neighbour walks: mark_[p] == walk_ while p is counted in
  // the current walk.
  std::vector<uint32_t> mark_;
  uint32_t walk_ = 0;
  std::vector<Candidate> heap_;
};

}  // namespace polythin
