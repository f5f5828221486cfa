#include "decimator/src/qem_simplifier.h"

#include <algorithm>
#include <cmath>

namespace polythin {
namespace {

// Min-heap order on cost; ties go to the lower pair so runs are repeatable.
struct QemCheaperLast {
  template <class C>
  bool operator()(const C& l, const C& r) const {
    if (l.cost != r.cost) return l.cost > r.cost;
    return l.a != r.a ? l.a > r.a : l.b > r.b;
  }
};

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
  stamp_.assign(points, 0);
  mark_.assign(points, 0);
  AddTriangleQuadrics();
  CollectEdges();
  PriceAndHeapify();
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
    const Quadric q = Quadric::Plane(u.x, u.y, u.z, -QemDot(u, p0), 0.5 * twiceArea);
    for (int k = 0; k < 3; ++k) quadric_[c[k]] += q;
  }
}

void QemSimplifier::CollectEdges() {
  MeshModel& m = model_;
  const uint32_t points = m.PointCount();
  // Per neighbour of the point being walked: triangles shared, and one of them.
  std::vector<uint32_t> shared(points, 0), sharedTriangle(points, 0), around;
  heap_.reserve(size_t(m.ValidTriangles()) * 2 + 64);
  for (uint32_t a = 0; a < points; ++a) {
    if (!m.pointValid[a]) continue;
    ++walk_;
    around.clear();
    for (uint32_t c = m.firstCorner[a]; c != MeshModel::kNoCorner; c = m.nextCorner[c]) {
      const uint32_t t = c / 3;
      if (!m.TriangleValid(t)) continue;
      for (int k = 0; k < 3; ++k) {
        const uint32_t b = m.corner[3 * t + k];
        if (b == a) continue;
        if (mark_[b] != walk_) {
          mark_[b] = walk_;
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
          const Quadric q = Quadric::Plane(n.x, n.y, n.z, -QemDot(n, pa), kBoundaryWeight * QemDot(e, e));
          quadric_[a] += q;
          quadric_[b] += q;
        }
      }
      if (b > a) heap_.push_back({0.0, a, b, 0, 0});
    }
  }
}

void QemSimplifier::PriceAndHeapify() {
  for (Candidate& c : heap_) c.cost = Place(c.a, c.b).cost;
  std::make_heap(heap_.begin(), heap_.end(), QemCheaperLast{});
}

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

void QemSimplifier::Push(uint32_t a, uint32_t b) {
  if (heap_.size() == heap_.capacity()) DropStaleEntries();
  heap_.push_back({Place(a, b).cost, a, b, stamp_[a], stamp_[b]});
  std::push_heap(heap_.begin(), heap_.end(), QemCheaperLast{});
}

void QemSimplifier::DropStaleEntries() {
  const MeshModel& m = model_;
  std::erase_if(heap_, [&](const Candidate& c) {
    return !m.pointValid[c.a] || !m.pointValid[c.b] || c.stampA != stamp_[c.a] || c.stampB != stamp_[c.b];
  });
  std::make_heap(heap_.begin(), heap_.end(), QemCheaperLast{});
  // Keep room for a good many contractions before the next sweep.
  if (heap_.size() > heap_.capacity() / 2) heap_.reserve(heap_.capacity() * 2);
}

bool QemSimplifier::PopLive(Candidate& out) {
  const MeshModel& m = model_;
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), QemCheaperLast{});
    out = heap_.back();
    heap_.pop_back();
    if (m.pointValid[out.a] && m.pointValid[out.b] && out.stampA == stamp_[out.a] && out.stampB == stamp_[out.b])
      return true;
  }
  return false;
}

void QemSimplifier::ReduceTo(uint32_t target) {
  Candidate c;
  while (model_.ValidTriangles() > target && PopLive(c)) {
    const Placement p = Place(c.a, c.b);
    Contract(c.a, c.b, p.v);
  }
}

void QemSimplifier::Contract(uint32_t keep, uint32_t gone, const double v[3]) {
  MeshModel& m = model_;
  m.x[keep] = static_cast<float>(v[0]);
  m.y[keep] = static_cast<float>(v[1]);
  m.z[keep] = static_cast<float>(v[2]);
  quadric_[keep] += quadric_[gone];
  m.pointValid[gone] = 0;
  ++stamp_[keep];
  // The triangles around `gone` now use `keep`; those that held both vanish.
  uint32_t last = MeshModel::kNoCorner;
  for (uint32_t c = m.firstCorner[gone]; c != MeshModel::kNoCorner; c = m.nextCorner[c]) {
    last = c;
    const uint32_t t = c / 3;
    if (!m.TriangleValid(t)) continue;
    const uint32_t* tc = &m.corner[3 * t];
    if (tc[0] == keep || tc[1] == keep || tc[2] == keep) {
      m.triangleValid[t] = 0;
      --m.validTriangles;
    } else {
      m.corner[c] = keep;
    }
  }
  if (last != MeshModel::kNoCorner) {
    m.nextCorner[last] = m.firstCorner[keep];
    m.firstCorner[keep] = m.firstCorner[gone];
    m.firstCorner[gone] = MeshModel::kNoCorner;
  }
  PushEdgesAround(keep);
}

void QemSimplifier::PushEdgesAround(uint32_t keep) {
  MeshModel& m = model_;
  ++walk_;
  uint32_t* link = &m.firstCorner[keep];
  while (*link != MeshModel::kNoCorner) {
    const uint32_t c = *link;
    const uint32_t t = c / 3;
    if (!m.TriangleValid(t)) {
      *link = m.nextCorner[c];
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      const uint32_t b = m.corner[3 * t + k];
      if (b == keep || mark_[b] == walk_) continue;
      mark_[b] = walk_;
      Push(keep, b);
    }
    link = &m.nextCorner[c];
  }
}

}  // namespace polythin
