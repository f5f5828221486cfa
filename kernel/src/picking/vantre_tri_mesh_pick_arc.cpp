// The mesh's arc pick: the feature edge nearest the pick, walked both ways
// along connected feature edges that stay on one circle in one plane
// (PickArcCore), or the circle of the section outline under the pick.
#include <cmath>
#include <algorithm>
#include <deque>

#include "kernel/src/edges/vantre_arc_fit.h"
#include "kernel/src/math/vantre_geometry.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/picking/vantre_pick_geometry.h"
#include "kernel/src/picking/vantre_tri_mesh_pick.h"

using vantre::ScopedElementLock;

namespace {

// Caps a walk that keeps finding edges but never returns to its start; without it such a walk
// would not end.
constexpr int kMaxSweeps = 5000;

VantreVector Vec(const VantreMeshVector& p) { return VantreVector::Point(p.x, p.y, p.z); }

VantreVector Unit(const VantreVector& from, const VantreVector& to) {
  VantreVector d = to.Subtract(from);
  d.Normalize();
  return d;
}

double PickArcDot(const VantreVector& a, const VantreVector& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Whether an edge may seed the arc: a border edge may, another only if it is not smooth and the
// triangle across it is not the excluded one. This keeps out the picked edge as seen from its
// other side.
bool Qualifies(const VantreTriangle& t, int edge, uint32_t excluded) {
  const uint32_t nb = t.neighbour[edge];
  return nb == VantreTriangle::kNoTriangle || (!t.IsSmoothEdge(edge) && nb != excluded);
}

// The arc search of one pick, in mesh coordinates.
class ArcWalk {
 public:
  ArcWalk(const VantreTriMeshData& data, uint32_t t0, int e) : data_(data), t0_(t0), e_(e) {}

  // Returns 1 with the chain and centre, else 0 (chain emptied).
  int Run(std::deque<VantreVector>& chain, VantreVector& centre);

 private:
  struct Seed {
    bool found = false;
    VantreVector far;
  };
  // The seeding neighbour at vertex v (the end of the picked edge when
  // atB); directions point away from B's side towards A's as the walk sees them.
  Seed SeedAt(uint32_t v, bool atB) const;
  // Vertex v as a vector (made on demand: a pick reads a few vertices of
  // what may be a mesh of millions).
  VantreVector P(uint32_t v) const { return Vec(data_.Vertices()[v]); }
  double PlaneDistance(const VantreVector& p) const { return std::fabs(PickArcDot(n_, p) + d_); }
  // One step from x to vertex c along edge `edge` of t; true when accepted.
  bool Step(uint32_t x, uint32_t t, int edge, uint32_t c, uint32_t tc, bool forward, std::deque<VantreVector>& chain,
            VantreVector& centre);
  // Sweeps from x until nothing is accepted or the chain closes.
  void Walk(uint32_t x, bool forward, std::deque<VantreVector>& chain, VantreVector& centre);
  int FinishClosed(std::deque<VantreVector>& chain, VantreVector& centre);
  int FinishOpen(std::deque<VantreVector>& chain, VantreVector& centre);

  const VantreTriMeshData& data_;
  uint32_t t0_;
  int e_;
  uint32_t a_ = 0, b_ = 0;
  // c_ is the centre of the current circle, which Step replaces along with r_ and tol_ at the
  // third accepted point. dir_ is the last accepted direction, kept in the A to B sense in both
  // walks.
  VantreVector c_, n_, d0_, p0_, p1_, dir_;
  double d_ = 0, r_ = 0, tol_ = 0;
  int count_ = 0;
  bool closed_ = false;
  bool exhausted_ = false;
  // The triangle last walked through; the next sweep skips it, so the walk does not turn back into
  // it.
  uint32_t tc_ = 0;
};

// Finds the edges around v that turn least and most from the picked edge. The least turn is the
// seed if it lies between 0.3 and 30 degrees, else the most if that does. Turns of 0.1 and 12 give
// the 12; turns of 0.1 and 40 give no seed.
ArcWalk::Seed ArcWalk::SeedAt(uint32_t v, bool atB) const {
  const auto& tris = data_.Triangles();
  const VantreVector A = P(a_), B = P(b_);
  const double l = A.Distance(B);
  float minAngle = 179.0f, maxAngle = 0.0f;
  bool haveMin = false, haveMax = false;
  VantreVector minFar, maxFar;
  for (uint32_t ti : data_.VertexTriangles(v)) {
    if (ti == t0_) continue;
    const VantreTriangle& t = tris[ti];
    const int k = t.CornerOf(v);
    if (k < 0) continue;
    const struct {
      int edge;
      uint32_t other;
    } edges[2] = {{k, t.vertex[(k + 1) % 3]}, {(k + 2) % 3, t.vertex[(k + 2) % 3]}};
    for (const auto& e : edges) {
      const VantreVector C = P(e.other);
      const VantreVector u = atB ? Unit(B, C) : Unit(C, A);
      const double l1 = atB ? C.Distance(B) : C.Distance(A);
      const float a = vantre::TurnAngle(d0_, u);
      if (!Qualifies(t, e.edge, t0_)) continue;
      // The edge must be longer than a third of the picked one: for a picked length of 3, a length
      // of 1 is refused and 1.2 passes.
      if (a < minAngle && 3 * l1 > l) {
        minAngle = a;
        minFar = C;
        haveMin = true;
      }
      if (a > maxAngle && 3 * l1 > l) {
        maxAngle = a;
        maxFar = C;
        haveMax = true;
      }
    }
  }
  Seed seed;
  if (!haveMin && !haveMax) return seed;
  if ((minAngle < 0.3f && maxAngle < 0.3f) || (minAngle > 30.0f && maxAngle > 30.0f)) return seed;
  if (haveMin && minAngle > 0.3f && minAngle < 30.0f) return {true, minFar};
  if (haveMax && maxAngle > 0.3f && maxAngle < 30.0f) return {true, maxFar};
  return seed;
}

// Tries x to c as the next chain edge; a refusal changes nothing. It must be a feature edge, keep
// near the plane and the circle, and turn less than 45 degrees. The third accepted point refits
// the circle through A, the first accepted point and itself, and narrows the tolerance from a
// quarter to a tenth of the radius: at a radius of 8, from 2 to 0.8.
bool ArcWalk::Step(uint32_t x, uint32_t t, int edge, uint32_t c, uint32_t tc, bool forward,
                   std::deque<VantreVector>& chain, VantreVector& centre) {
  const VantreTriangle& tri = data_.Triangles()[t];
  const uint32_t nbr = tri.neighbour[edge];
  if (nbr == tc) return false;
  const VantreVector C = P(c);
  const VantreVector u = forward ? Unit(P(x), C) : Unit(C, P(x));
  const bool feature = nbr == VantreTriangle::kNoTriangle || !tri.IsSmoothEdge(edge);
  if (!(feature && PlaneDistance(C) < 0.1 && std::fabs(C.Distance(c_) - r_) < tol_ &&
        vantre::TurnAngle(dir_, u) < 45.0f))
    return false;
  if (forward) {
    chain.push_back(C);
  } else {
    chain.push_front(C);
  }
  dir_ = u;
  ++count_;
  if (count_ == 1) p1_ = C;
  if (count_ == 3) {
    c_ = VantreGeometry::Circumcentre(p0_, p1_, C);
    centre = c_;
    r_ = p0_.Distance(c_);
    tol_ = r_ / 10;
  }
  // Going forward the chain closes at A, going backward at B.
  if (c == (forward ? a_ : b_)) closed_ = true;
  return true;
}

void ArcWalk::Walk(uint32_t x, bool forward, std::deque<VantreVector>& chain, VantreVector& centre) {
  const auto& tris = data_.Triangles();
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    bool accepted = false;
    // x moves only after an accepted step, and the loop is then left at once, so these stay the
    // triangles of the sweep's first vertex.
    for (uint32_t ti : data_.VertexTriangles(x)) {
      if (ti == tc_) continue;
      const VantreTriangle& t = tris[ti];
      const int k = t.CornerOf(x);
      if (k < 0) continue;
      // Along edge k (to corner k + 1), else edge k + 2 (to corner k + 2);
      // then at once on along the triangle's third edge.
      const int first[2] = {k, (k + 2) % 3};
      const int firstCorner[2] = {(k + 1) % 3, (k + 2) % 3};
      // For k = 1 the first tries are edge 1 to corner 2 and edge 0 to corner 0; edge 2 joins
      // those two corners and serves both ways.
      const int secondCorner[2] = {(k + 2) % 3, (k + 1) % 3};
      for (int way = 0; way < 2 && !accepted; ++way) {
        const uint32_t c1 = t.vertex[firstCorner[way]];
        if (!Step(x, ti, first[way], c1, tc_, forward, chain, centre)) continue;
        accepted = true;
        uint32_t next = c1;
        const uint32_t c2 = t.vertex[secondCorner[way]];
        if (!closed_ && Step(c1, ti, (k + 1) % 3, c2, tc_, forward, chain, centre)) next = c2;
        x = next;
        tc_ = ti;
      }
      if (accepted) break;
    }
    if (!accepted || closed_) return;
  }
  exhausted_ = true;
}

// Takes a first circle from the picked edge and one neighbour, preferring a seed at B to one at A.
// The walk goes forward from B; the backward walk from A runs only if the first neither closed nor
// ran out of sweeps.
int ArcWalk::Run(std::deque<VantreVector>& chain, VantreVector& centre) {
  const auto& tris = data_.Triangles();
  const VantreTriangle& t0 = tris[t0_];
  if (t0.IsSmoothEdge(e_) && t0.neighbour[e_] != VantreTriangle::kNoTriangle) return 0;
  a_ = t0.vertex[e_];
  b_ = t0.vertex[(e_ + 1) % 3];
  const VantreVector A = P(a_), B = P(b_);
  d0_ = Unit(A, B);
  if (Seed s = SeedAt(b_, true); s.found) {
    c_ = VantreGeometry::Circumcentre(A, B, s.far);
    n_ = VantreVector::Cross(Unit(A, B), Unit(B, s.far));
  } else if (Seed s2 = SeedAt(a_, false); s2.found) {
    c_ = VantreGeometry::Circumcentre(s2.far, A, B);
    n_ = VantreVector::Cross(Unit(s2.far, A), Unit(A, B));
  } else {
    return 0;
  }
  // Puts A on the plane, so that n_ . A + d_ is 0.
  d_ = -PickArcDot(n_, A);
  r_ = A.Distance(c_);
  tol_ = r_ / 4;
  centre = c_;
  chain = {A, B};
  p0_ = A;
  count_ = 0;
  // Walk skips t0_, so the edge from B to its third corner has to be tried here.
  const uint32_t p3 = t0.vertex[(e_ + 2) % 3];
  const int edgeToP3 = (e_ + 1) % 3;
  uint32_t x = b_;
  if ((t0.neighbour[edgeToP3] == VantreTriangle::kNoTriangle || !t0.IsSmoothEdge(edgeToP3)) &&
      PlaneDistance(P(p3)) < 0.1 && std::fabs(P(p3).Distance(c_) - r_) < tol_) {
    chain.push_back(P(p3));
    x = p3;
  }
  tc_ = t0_;
  dir_ = d0_;
  Walk(x, true, chain, centre);
  if (closed_ || exhausted_) return FinishClosed(chain, centre);
  // After fewer than three forward steps the seed circle still stands, so counting restarts and
  // the third backward step refits it. Otherwise count_ runs on past 3 and the fitted circle
  // stays.
  if (count_ < 3) count_ = 0;
  tc_ = t0_;
  dir_ = d0_;
  Walk(a_, false, chain, centre);
  return FinishOpen(chain, centre);
}

// A closed chain is neither trimmed nor refused for its length; from six points on, its centre is
// refitted from points spread along it.
int ArcWalk::FinishClosed(std::deque<VantreVector>& p, VantreVector& centre) {
  const size_t m = p.size();
  if (m < 6) return 1;
  if (vantre::AngleBetween(Unit(p[0], p[1]), Unit(p[0], p[m / 2 - 1])) < 45.0f) {
    c_ = VantreGeometry::Circumcentre(p[0], p[m / 2 - 1], p[m - 1]);
  } else {
    // Two points a third and two thirds along the chain.
    const size_t k = static_cast<size_t>(static_cast<double>(m) / 1.5 - 1);
    // A ring's last point is its first again and cannot help to define the circle. With 13 points
    // k is 7, pa is taken at 3 and j ends at 7, so the circle goes through p[0], p[3] and p[7].
    size_t j = 0;
    VantreVector pa = p[0];
    while (j < k && j + 1 < m) {
      if (j == m / 3 - 1) {
        pa = p[j];
        ++j;
      }
      ++j;
    }
    c_ = VantreGeometry::Circumcentre(p[0], pa, p[std::min(j, m - 1)]);
  }
  centre = c_;
  return 1;
}

// An open chain needs at least six points before trimming and five after it.
int ArcWalk::FinishOpen(std::deque<VantreVector>& p, VantreVector& centre) {
  const size_t m = p.size();
  if (m < 6) {
    p.clear();
    return 0;
  }
  if (m >= 9) {
    const size_t mid = 1 + (m - 1) / 2;
    if (vantre::AngleBetween(Unit(p[1], p[2]), Unit(p[1], p[mid])) < 45.0f) {
      c_ = VantreGeometry::Circumcentre(p[1], p[mid], p[m - 2]);
    } else {
      const size_t k = static_cast<size_t>(static_cast<double>(m - 1) / 1.5 - 1);
      size_t node = 2, j = 0;
      VantreVector pa = p[node];
      while (j < k && node + 1 < m) {
        if (j == (m - 1) / 3 - 1) {
          ++node;
          ++j;
          if (node + 1 >= m) break;
        }
        pa = p[node];
        ++node;
        ++j;
      }
      c_ = VantreGeometry::Circumcentre(p[1], pa, p[std::min(node, m - 1)]);
    }
    centre = c_;
  }
  // Trim points off the circle: leading ones go alone, a later one takes
  // the rest of the chain with it.
  const double tol2 = tol_ * 0.25;
  bool leading = true;
  // Points that are off, off, on, on, off, on leave just the two in the middle, so what remains is
  // one unbroken piece.
  for (size_t i = 0; i < p.size();) {
    if (std::fabs(p[i].Distance(c_) - r_) > tol2) {
      if (leading) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i), p.end());
      break;
    }
    leading = false;
    ++i;
  }
  if (p.size() >= 5) return 1;
  p.clear();
  return 0;
}

}  // namespace

// The mesh edge and the section outline compete, and the outline wins only when strictly nearer.
// hit.point may be written before a fit fails, so hit counts only when true is returned.
bool VantreTriMesh::PickArc(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                            VantrePickHit& hit) {
  if (!Pickable(key)) return false;
  const uint32_t mode = GetAppearance(key).RenderMode;
  const bool section = SectionOn(key);
  // Taken before loading and held to the return, because the edge search and the walk both read
  // the triangle data.
  ScopedElementLock hold(lock());
  EnsureLoaded();
  const VantreVector& n = sectionNormal();
  const double c = -PickArcDot(n, sectionPoint());
  struct {
    bool found = false;
    VantreVector point;
    uint32_t triangle = 0;
    int edge = 0;
  } best;
  vantre::BestMeshEdge(*this, PickIndex(), mode, q, m, section,
                       [&](const VantreVector& h, const VantreVector&, const VantreVector&, uint32_t t, int i) {
                         // Called for each new nearest hit, so the last call leaves the winner.
                         best = {true, h, t, i};
                       });
  const auto output = [&](std::vector<VantreVector> points, VantreVector centre) {
    centre.TransformPoint(m);
    hit.centre = centre;
    for (VantreVector& p : points) p.TransformPoint(m);
    // Clipping follows the transform, as n and c give the plane in world coordinates.
    if (section) points = vantre::ClipArcToSection(points, n, c);
    hit.arc = vantre::ArcBlock(points);
    return true;
  };
  if (section) {
    VantreSectionChain outline;
    if (vantre::PickSectionPolyline(data_, vantre::MeshSectionPlane(*this, m), q, m, outline) &&
        (!best.found || q.eye.Distance(outline.hit) < q.eye.Distance(best.point))) {
      hit.point = outline.hit;
      std::vector<VantreVector> arc;
      VantreVector centre;
      // The count of prepended points is also the index of the hit segment: with 3 in front it
      // runs from points[3] to points[4]. A failed fit ends the pick without falling back to the
      // mesh edge.
      if (!vantre::FitArc(outline.points, outline.prepended, arc, centre, true)) return false;
      return output(std::move(arc), centre);
    }
  }
  if (!best.found) return false;
  hit.point = best.point;
  std::deque<VantreVector> chain;
  VantreVector centre;
  if (!ArcWalk(data_, best.triangle, best.edge).Run(chain, centre)) return false;
  return output(std::vector<VantreVector>(chain.begin(), chain.end()), centre);
}
