/*
 * Reduces a MeshModel in place by contracting its cheapest edge again and again, the cost being
 * the weighted squared distance to the planes gathered at the edge's two ends. The constructor
 * builds corner runs, plane quadrics, edge slots and the price heap, in that order. ReduceTo takes
 * the top edge, Contract merges its ends and rewires the triangles, and RepriceEdgesAround brings
 * the edges at the surviving point up to date. The tables hold indices into the model, so nothing
 * else may renumber it while the simplifier is in use.
 */
#include "decimator/src/qem_simplifier.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace polythin {
namespace {

struct QemVec3 {
  double x, y, z;
};
QemVec3 QemSub(const QemVec3& a, const QemVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
QemVec3 QemCross(const QemVec3& a, const QemVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double QemDot(const QemVec3& a, const QemVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

QemVec3 QemPointOf(const MeshModel& m, uint32_t p) { return {m.x[p], m.y[p], m.z[p]}; }

}  // namespace

QemSimplifier::QemSimplifier(MeshModel& model) : model_(model) {
  const uint32_t points = model.PointCount();
  quadric_.assign(points, Quadric{});
  // Side c runs from corner c to the next corner of its triangle, and sideSlot_[c] names the slot
  // of that edge.
  sideSlot_.assign(3 * size_t(model.TriangleSlots()), kNotInHeap);
  mark_.assign(points, WalkMark{0, 0});
  run_.resize(points);
  // A fresh layout needs at most corner.size() entries; the rest is room for merged runs. 100
  // triangles give 664 entries, of which 300 are filled at first.
  pool_.resize(2 * model.corner.size() + 64);
  vanished_.reserve(16);
  ring_.reserve(64);
  sides_.reserve(128);
  LayOutRuns();
  AddTriangleQuadrics();
  // CollectEdges walks the runs and also adds the planes of open edges, so it has to come after
  // LayOutRuns and before any price is worked out.
  CollectEdges();
  PriceAndHeapify();
}

// A counting sort of corners by point: count, turn counts into starts, then fill. Counts 2, 0, 3
// give starts 0, 2, 2 and a poolEnd_ of 5. Contract calls it again when the pool is full, so it
// relies only on the model's current corners and flags.
void QemSimplifier::LayOutRuns() {
  const MeshModel& m = model_;
  for (CornerRun& r : run_) r = {0, 0};
  for (uint32_t t = 0; t < m.TriangleSlots(); ++t)
    if (m.TriangleValid(t))
      for (int k = 0; k < 3; ++k) ++run_[m.corner[3 * t + k]].count;
  uint32_t start = 0;
  for (CornerRun& r : run_) {
    r.start = start;
    start += r.count;
    // The count goes back to zero to serve as the fill position below, and ends at its full value
    // again.
    r.count = 0;
  }
  for (uint32_t t = 0; t < m.TriangleSlots(); ++t)
    if (m.TriangleValid(t))
      for (uint32_t c = 3 * t; c < 3 * t + 3; ++c) {
        CornerRun& r = run_[m.corner[c]];
        pool_[r.start + r.count++] = c;
      }
  poolEnd_ = start;
}

void QemSimplifier::AddTriangleQuadrics() {
  const MeshModel& m = model_;
  for (uint32_t t = 0; t < m.TriangleSlots(); ++t) {
    if (!m.TriangleValid(t)) continue;
    const uint32_t* c = &m.corner[3 * t];
    const QemVec3 p0 = QemPointOf(m, c[0]), p1 = QemPointOf(m, c[1]), p2 = QemPointOf(m, c[2]);
    const QemVec3 n = QemCross(QemSub(p1, p0), QemSub(p2, p0));
    const double twiceArea = std::sqrt(QemDot(n, n));
    if (!(twiceArea > 0)) continue;  // no plane: it constrains nothing
    const QemVec3 u{n.x / twiceArea, n.y / twiceArea, n.z / twiceArea};
    // The plane is weighted by the triangle's area. For (0,0,0), (2,0,0), (0,1,0) the cross
    // product is (0,0,2), so the unit normal is (0,0,1) and the weight 1.
    const Quadric q = Quadric::Plane(u.x, u.y, u.z, -QemDot(u, p0), 0.5 * twiceArea);
    for (int k = 0; k < 3; ++k) quadric_[c[k]] += q;
  }
}

void QemSimplifier::CollectEdges() {
  MeshModel& m = model_;
  const uint32_t points = m.PointCount();
  // Per neighbour of the point being walked: triangles shared, and one of them.
  LargeArray<uint32_t> shared(points, 0), sharedTriangle(points, 0);
  std::vector<uint32_t> around;
  slots_.reserve(size_t(m.ValidTriangles()) * 2 + 64);
  for (uint32_t a = 0; a < points; ++a) {
    if (!m.pointValid[a]) continue;
    // A new walk number makes all earlier marks stale at once, without clearing the array.
    ++walk_;
    around.clear();
    const uint32_t* runStart = &pool_[run_[a].start];
    const uint32_t* runEnd = runStart + run_[a].count;
    for (const uint32_t* r = runStart; r != runEnd; ++r) {
      const uint32_t t = *r / 3;
      for (int k = 0; k < 3; ++k) {
        const uint32_t b = m.corner[3 * t + k];
        if (b == a) continue;
        if (mark_[b].seen != walk_) {
          mark_[b].seen = walk_;
          shared[b] = 0;
          sharedTriangle[b] = t;
          around.push_back(b);
        }
        ++shared[b];
      }
    }
    for (const uint32_t b : around) {
      if (shared[b] == 1) {
        // An open edge: the plane through it, at right angles to its triangle.
        const uint32_t* c = &m.corner[3 * sharedTriangle[b]];
        const QemVec3 pa = QemPointOf(m, a), pb = QemPointOf(m, b);
        const QemVec3 p0 = QemPointOf(m, c[0]);
        const QemVec3 face = QemCross(QemSub(QemPointOf(m, c[1]), p0), QemSub(QemPointOf(m, c[2]), p0));
        const QemVec3 e = QemSub(pb, pa);
        QemVec3 n = QemCross(e, face);
        const double len = std::sqrt(QemDot(n, n));
        if (len > 0) {
          n = {n.x / len, n.y / len, n.z / len};
          // The squared edge length puts this weight in the same unit as the triangles' areas. An
          // open edge is met in the walk of each of its ends, so both quadrics receive its plane
          // twice.
          const Quadric q = Quadric::Plane(n.x, n.y, n.z, -QemDot(n, pa), kBoundaryWeight * QemDot(e, e));
          quadric_[a] += q;
          quadric_[b] += q;
        }
      }
      // Only the lower end makes the slot, so an edge gets one however many triangles share it.
      // The third value is its heap position, equal to its own index until the heap is ordered.
      if (b > a) {
        mark_[b].slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({a, b, mark_[b].slot});
      }
    }
    // Each side from or to a whose other end is higher belongs to the slot
    // just made.
    for (const uint32_t* r = runStart; r != runEnd; ++r) {
      // Corner 7 is j = 1 of triangle 2, so next is 8 and prev is 6: side 7 leaves a and side 6
      // arrives at it. The slots in mark_ hold for this walk only, so they must be copied before
      // the next point.
      const uint32_t c = *r, t = c / 3;
      const uint32_t j = c % 3, next = 3 * t + (j + 1) % 3, prev = 3 * t + (j + 2) % 3;
      if (m.corner[next] > a) sideSlot_[c] = mark_[m.corner[next]].slot;
      if (m.corner[prev] > a) sideSlot_[prev] = mark_[m.corner[prev]].slot;
    }
  }
}

void QemSimplifier::PriceAndHeapify() {
  entries_.resize(slots_.size() + kHeapLead);
  // heap_ points into entries_, so resizing entries_ later would leave it dangling.
  heap_ = entries_.data() + kHeapLead;
  heapSize_ = static_cast<uint32_t>(slots_.size());
  for (uint32_t i = 0; i < heapSize_; ++i) {
    heap_[i] = {static_cast<float>(Place(slots_[i].keep, slots_[i].drop).cost), i};
  }
  // Starts at or beyond the last entry with children and works back to the root, so the subtrees
  // below i are already in order. The test inside covers an empty heap, where i is still 0 once.
  for (uint32_t i = heapSize_ / kArity + 1; i-- > 0;)
    if (i < heapSize_) SiftDown(i);
}

// Prices the contraction of a and b and finds where the merged point goes. If the summed quadric
// yields no minimum, the cheapest of the two ends and the midpoint is taken; on a tie the earlier
// one stays, so a wins over b and b over the midpoint.
QemSimplifier::Placement QemSimplifier::Place(uint32_t a, uint32_t b) const {
  const Quadric q = quadric_[a] + quadric_[b];
  Placement best;
  if (q.Minimum(best.v)) {
    best.cost = q.Evaluate(best.v[0], best.v[1], best.v[2]);
  } else {
    const MeshModel& m = model_;
    const double ends[3][3] = {
        {m.x[a], m.y[a], m.z[a]},
        {m.x[b], m.y[b], m.z[b]},
        {0.5 * (double(m.x[a]) + m.x[b]), 0.5 * (double(m.y[a]) + m.y[b]), 0.5 * (double(m.z[a]) + m.z[b])}};
    best.cost = HUGE_VAL;
    for (const auto& p : ends) {
      const double cost = q.Evaluate(p[0], p[1], p[2]);
      if (cost < best.cost) best = {cost, {p[0], p[1], p[2]}};
    }
  }
  // Rounding can take a sum of squares just below zero.
  best.cost = std::max(best.cost, 0.0);
  return best;
}

// The moving entry is held aside while parents drop into the gap, and is written once at the end.
// Slot positions must follow these moves, as RemoveSlot and Reprice find entries through them.
void QemSimplifier::SiftUp(uint32_t i) {
  const HeapEntry e = heap_[i];
  while (i > 0) {
    const uint32_t parent = (i - 1) / kArity;
    if (!Before(e, heap_[parent])) break;
    PutAt(i, heap_[parent]);
    i = parent;
  }
  PutAt(i, e);
}

void QemSimplifier::SiftDown(uint32_t i) {
  const HeapEntry e = heap_[i];
  const uint32_t n = heapSize_;
  for (;;) {
    const uint32_t first = kArity * i + 1;
    if (first >= n) break;
    // The grandchildren, one of whose lines the next step reads.
    if (const uint32_t next = kArity * first + 1; next < n)
      for (uint32_t k = 0; k < kArity * kArity; k += kArity) __builtin_prefetch(&heap_[next + k]);
    const uint32_t end = std::min(first + kArity, n);
    uint32_t child = first;
    for (uint32_t k = first + 1; k < end; ++k)
      if (Before(heap_[k], heap_[child])) child = k;
    if (!Before(heap_[child], e)) break;
    PutAt(i, heap_[child]);
    i = child;
  }
  PutAt(i, e);
}

// Fills the gap with the heap's last entry. That entry may come from another branch, so it can
// belong above or below the gap. A slot already out is ignored, which callers need because one
// edge can be handed over more than once.
void QemSimplifier::RemoveSlot(uint32_t slot) {
  const uint32_t i = slots_[slot].pos;
  if (i == kNotInHeap) return;
  slots_[slot].pos = kNotInHeap;
  const HeapEntry last = heap_[--heapSize_];
  if (i == heapSize_) return;
  PutAt(i, last);
  if (i > 0 && Before(last, heap_[(i - 1) / kArity]))
    SiftUp(i);
  else
    SiftDown(i);
}

// The slot must still be in the heap, as its position is used untested. The ends are stored anew
// because one of them may have been the point just contracted away.
void QemSimplifier::Reprice(uint32_t slot, uint32_t keep, uint32_t drop, float cost) {
  EdgeSlot& s = slots_[slot];
  s.keep = keep, s.drop = drop;
  const uint32_t i = s.pos;
  const float was = heap_[i].cost;
  heap_[i].cost = cost;
  if (cost < was)
    SiftUp(i);
  else if (cost > was)
    SiftDown(i);
}

// An inner edge usually takes two triangles with it, so the result can fall below the target: 8
// triangles with a target of 7 can end at 6. It stops above the target only when no edge is left.
void QemSimplifier::ReduceTo(uint32_t target) {
  while (model_.ValidTriangles() > target && heapSize_ != 0) {
    const uint32_t slot = heap_[0].slot;
    const uint32_t keep = slots_[slot].keep, drop = slots_[slot].drop;
    // What the contraction reads first, on its way while the heap settles.
    for (const uint32_t p : {keep, drop}) {
      __builtin_prefetch(&quadric_[p]);
      __builtin_prefetch(reinterpret_cast<const char*>(&quadric_[p]) + sizeof(Quadric) - 1);
      __builtin_prefetch(&run_[p]);
      __builtin_prefetch(&model_.x[p]);
      __builtin_prefetch(&model_.y[p]);
      __builtin_prefetch(&model_.z[p]);
    }
    RemoveSlot(slot);
    // The heap holds only the price, so the position is worked out again here, from the same
    // quadrics that gave the price.
    const Placement p = Place(keep, drop);
    Contract(keep, drop, p.v);
  }
}

void QemSimplifier::Contract(uint32_t keep, uint32_t gone, const double v[3]) {
  MeshModel& m = model_;
  vanished_.clear();
  m.x[keep] = static_cast<float>(v[0]);
  m.y[keep] = static_cast<float>(v[1]);
  m.z[keep] = static_cast<float>(v[2]);
  quadric_[keep] += quadric_[gone];
  m.pointValid[gone] = 0;
  // Copies, because run_ is rewritten below while the old ranges are still being read.
  const CornerRun goneRun = run_[gone], keepRun = run_[keep];
  for (const CornerRun& r : {goneRun, keepRun})
    for (uint32_t i = r.start; i < r.start + r.count; ++i) {
      __builtin_prefetch(&m.corner[pool_[i]]);
      __builtin_prefetch(&m.triangleValid[pool_[i] / 3]);
      __builtin_prefetch(&sideSlot_[pool_[i]]);
    }
  // The triangles around `gone` now use `keep`; those that held both vanish.
  for (uint32_t i = goneRun.start; i < goneRun.start + goneRun.count; ++i) {
    const uint32_t c = pool_[i];
    const uint32_t t = c / 3;
    // A run may still list triangles lost in earlier contractions: only keep's run is rewritten
    // each time, not that of the third point.
    if (!m.TriangleValid(t)) continue;
    const uint32_t* tc = &m.corner[3 * t];
    if (tc[0] == keep || tc[1] == keep || tc[2] == keep) {
      m.triangleValid[t] = 0;
      --m.validTriangles;
      // Its two sides to the third point: their edges may be left without
      // a triangle.
      for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t from = tc[k], to = tc[(k + 1) % 3];
        if (from == keep && to == gone) continue;
        if (from == gone && to == keep) continue;
        // For a triangle (keep, gone, b), side 0 is skipped and sides 1 and 2 are both noted under
        // b. Their removal waits, since a neighbouring triangle may still hold either edge.
        vanished_.push_back({from == keep || from == gone ? to : from, sideSlot_[3 * t + k]});
      }
    } else {
      m.corner[c] = keep;
    }
  }
  // keep's new run: gone's corners, then its own, the vanished left out.
  run_[gone].count = 0;
  // Merged runs are appended and the old ranges abandoned, so the pool fills up over time. The new
  // layout reads the corners, so it must come after the loop above has rewired them.
  if (poolEnd_ + goneRun.count + keepRun.count > pool_.size()) {
    LayOutRuns();
  } else {
    CornerRun merged{static_cast<uint32_t>(poolEnd_), 0};
    for (const CornerRun& from : {goneRun, keepRun})
      for (uint32_t i = from.start; i < from.start + from.count; ++i)
        if (m.TriangleValid(pool_[i] / 3)) pool_[merged.start + merged.count++] = pool_[i];
    run_[keep] = merged;
    poolEnd_ += merged.count;
  }
  RepriceEdgesAround(keep);
}

// Only keep has a new position and quadric, so only the edges that end at it need new prices. It
// expects keep's run to be free of vanished triangles, as Contract leaves it.
void QemSimplifier::RepriceEdgesAround(uint32_t keep) {
  MeshModel& m = model_;
  ++walk_;
  // In passes, so that the memory each one needs is asked for a pass ahead
  // and the misses of a point's neighbours overlap: the sides around keep;
  // the neighbours once each, with their slots (merged edges taken out);
  // their prices; the heap.
  sides_.clear();
  const CornerRun run = run_[keep];
  for (uint32_t i = run.start; i < run.start + run.count; ++i) {
    const uint32_t c = pool_[i];
    const uint32_t t = c / 3;
    const uint32_t j = c % 3;
    const uint32_t next = 3 * t + (j + 1) % 3, prev = 3 * t + (j + 2) % 3;
    // Corner c touches two sides at keep: side c, ending at next, and side prev, which starts at
    // prev.
    for (const auto& [side, end] : {std::pair{c, next}, std::pair{prev, prev}}) {
      const uint32_t b = m.corner[end];
      sides_.push_back({b, side});
      __builtin_prefetch(&mark_[b]);
      __builtin_prefetch(&quadric_[b]);
      __builtin_prefetch(reinterpret_cast<const char*>(&quadric_[b]) + sizeof(Quadric) - 1);
      __builtin_prefetch(&m.x[b]);
      __builtin_prefetch(&m.y[b]);
      __builtin_prefetch(&m.z[b]);
    }
  }
  ring_.clear();
  for (const auto& [b, side] : sides_) {
    const uint32_t slot = sideSlot_[side];
    WalkMark& mark = mark_[b];
    if (mark.seen != walk_) {
      mark = {walk_, slot};
      ring_.push_back({b, slot, 0.0f});
      __builtin_prefetch(&slots_[slot]);
    } else if (slot != mark.slot) {
      // keep and gone both reached b: one edge now, the first slot found.
      RemoveSlot(slot);
      // If gone-b had slot 9 and keep-b slot 5, and 9 is met first, slot 5 leaves the heap and its
      // sides now name 9. Without this a later contraction would look up a removed slot.
      sideSlot_[side] = mark.slot;
    }
  }
  for (Neighbour& n : ring_) {
    n.cost = static_cast<float>(Place(keep, n.point).cost);
    __builtin_prefetch(&heap_[slots_[n.slot].pos]);
  }
  // Each slot in ring_ is the one its neighbour kept, so it is still in the heap as Reprice
  // requires.
  for (const Neighbour& n : ring_) Reprice(n.slot, keep, n.point, n.cost);
  // The vanished triangles' edges that no triangle around keep still holds.
  for (const auto& [b, slot] : vanished_)
    if (mark_[b].seen != walk_ || slot != mark_[b].slot) RemoveSlot(slot);
}

}  // namespace polythin
