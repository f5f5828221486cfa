#include <algorithm>
#include <cmath>

#include "kernel/src/picking/vantre_pick_geometry.h"
#include "kernel/src/picking/vantre_screen_pick.h"
#include "kernel/src/picking/vantre_tri_mesh_pick.h"

namespace vantre {

int OutlineBucket(const VantreVector& p) {
  const auto whole = [](float v) {
    return static_cast<long long>(std::nearbyint(std::clamp(static_cast<double>(v), -1e18, 1e18)));
  };
  const long long sum = whole(p.x) + whole(p.y) + whole(p.z);
  return static_cast<int>(std::llabs(sum % 59));
}

namespace {

constexpr int kBuckets = 60;

// Both tables name segments by index; `used` is shared by a segment's two
// entries.
struct OutlineTables {
  std::vector<uint32_t> byStart[kBuckets];
  std::vector<uint32_t> byEnd[kBuckets];
};

}  // namespace

bool PickSectionPolyline(const VantreTriMeshData& data, const VantreMeshPlane& plane, const VantrePickRequest& q,
                         const VantreMatrix& m, VantreSectionChain& chain) {
  const std::vector<VantreMeshCut> cuts = SectionCuts(data, plane);
  OutlineTables tables;
  std::vector<uint8_t> used(cuts.size(), 0);
  VantreNearestHit nearest(q.eye);
  uint32_t first = 0;
  for (uint32_t i = 0; i < cuts.size(); ++i) {
    tables.byStart[OutlineBucket(cuts[i].p[0])].push_back(i);
    tables.byEnd[OutlineBucket(cuts[i].p[1])].push_back(i);
    VantreVector a = cuts[i].p[0], b = cuts[i].p[1], h;
    a.TransformPoint(m);
    b.TransformPoint(m);
    if (SegmentPickTest(a, b, q.screen, q.x, q.y, q.diagonal, h) && nearest.Offer(h)) first = i;
  }
  if (!nearest.picked()) return false;
  chain.hit = nearest.best();
  chain.points = {cuts[first].p[0], cuts[first].p[1]};
  chain.prepended = 0;
  used[first] = 1;
  // The point joined to `at` by an unused segment, or false.
  const auto next = [&](const VantreVector& at, VantreVector& out) {
    const int b = OutlineBucket(at);
    for (uint32_t i : tables.byStart[b]) {
      if (!used[i] && cuts[i].p[0].IsEqual(at)) {
        used[i] = 1;
        out = cuts[i].p[1];
        return true;
      }
    }
    for (uint32_t i : tables.byEnd[b]) {
      if (!used[i] && cuts[i].p[1].IsEqual(at)) {
        used[i] = 1;
        out = cuts[i].p[0];
        return true;
      }
    }
    return false;
  };
  bool closed = false;
  VantreVector p;
  while (next(chain.points.back(), p)) {
    chain.points.push_back(p);
    if (p.IsEqual(chain.points.front())) {
      closed = true;
      break;
    }
  }
  if (!closed) {
    std::vector<VantreVector> front;
    VantreVector at = chain.points.front();
    while (next(at, p)) {
      front.push_back(p);
      at = p;
    }
    chain.prepended = front.size();
    chain.points.insert(chain.points.begin(), front.rbegin(), front.rend());
  }
  return true;
}

namespace {

VantreVector Unit(const VantreMeshVector& from, const VantreMeshVector& to) {
  VantreVector d = VantreVector::Point(to.x - from.x, to.y - from.y, to.z - from.z);
  d.Normalize();
  return d;
}

// One pick's walk state (never shared between calls).
struct SegmentWalk {
  const VantreTriMeshData& data;
  uint32_t topTriangle;
  int topEdge;
  uint32_t* topStart;
  bool nearWalked = false;
  bool nearResult = false;
  double length = 0.0;
};

// The best continuation at vertex g of the edge (t, k) with direction d.
// intoVertex: candidate directions point into g (the near end), else out.
struct Turn {
  float a = 179.0f;  // smallest angle
  float b = 0.0f;    // largest of the others
  bool any = false;
  uint32_t triangle = 0;
  int edge = 0;
  int kind = 0;  // 1 leaving g, 2 arriving at g
  double candidateLength = 0.0;
};

Turn FindTurn(const VantreTriMeshData& data, uint32_t t, uint32_t g, const VantreVector& d, bool intoVertex) {
  const auto& tris = data.Triangles();
  const auto& v = data.Vertices();
  Turn turn;
  for (uint32_t u : data.VertexTriangles(g)) {
    if (u == t) continue;
    const VantreTriangle& tu = tris[u];
    const int c = tu.CornerOf(g);
    if (c < 0) continue;
    const struct {
      int edge, kind;
      uint32_t other;
    } edges[2] = {{c, 1, tu.vertex[(c + 1) % 3]}, {(c + 2) % 3, 2, tu.vertex[(c + 2) % 3]}};
    for (const auto& e : edges) {
      const uint32_t nb = tu.neighbour[e.edge];
      if (nb != VantreTriangle::kNoTriangle && (tu.IsSmoothEdge(e.edge) || nb == t)) continue;
      const VantreVector dir = intoVertex ? Unit(v[e.other], v[g]) : Unit(v[g], v[e.other]);
      const float angle = TurnAngle(d, dir);
      if (!turn.any || angle < turn.a) {
        if (turn.any) turn.b = std::max(turn.b, turn.a);
        turn = {angle, turn.b, true, u, e.edge, e.kind, VantreMeshVector::Distance(v[g], v[e.other])};
      } else {
        turn.b = std::max(turn.b, angle);
      }
    }
  }
  return turn;
}

bool WalkSide(SegmentWalk& w, uint32_t t, int k, bool far, uint32_t* start, uint32_t* end);

// The far side of the top-level edge met a gentle turn: walk its near side
// once per pick, then judge by the run's length.
bool AcceptGentleTurn(SegmentWalk& w, double candidateLength) {
  if (!w.nearWalked) {
    w.nearWalked = true;
    const VantreTriangle& top = w.data.Triangles()[w.topTriangle];
    const double topLength = VantreMeshVector::Distance(w.data.Vertices()[top.vertex[w.topEdge]],
                                                        w.data.Vertices()[top.vertex[(w.topEdge + 1) % 3]]);
    uint32_t ignored = 0;
    w.nearResult = WalkSide(w, w.topTriangle, w.topEdge, false, w.topStart, &ignored);
    w.length -= topLength;
    return w.nearResult && w.length / 5 > candidateLength;
  }
  return w.length / 5 > candidateLength;
}

// One end of the run, from edge (t, k): the far end (corner k + 1) or the
// near end (corner k). Continuations along a collinear edge loop here
// instead of recursing; `start` and `end` swap when the next edge runs the
// other way.
bool WalkSide(SegmentWalk& w, uint32_t t, int k, bool far, uint32_t* start, uint32_t* end) {
  const auto& tris = w.data.Triangles();
  const auto& v = w.data.Vertices();
  // Each step moves strictly along one line, so no walk is longer than the
  // mesh has edges; the bound only guards damaged connectivity.
  for (size_t steps = 0; steps <= 3 * tris.size(); ++steps) {
    const VantreTriangle& tri = tris[t];
    if (tri.IsSmoothEdge(k) && tri.neighbour[k] != VantreTriangle::kNoTriangle) return false;
    const uint32_t g0 = tri.vertex[k], g = tri.vertex[(k + 1) % 3];
    const VantreVector d = Unit(v[g0], v[g]);
    w.length += VantreMeshVector::Distance(v[g], v[g0]);
    const Turn turn = FindTurn(w.data, t, far ? g : g0, d, !far);
    if (turn.any && turn.a < 0.01f) {
      t = turn.triangle;
      k = turn.edge;
      if (far) {
        if (turn.kind == 2) {
          far = false;
          std::swap(start, end);
        }
      } else if (turn.kind == 1) {
        far = true;
        std::swap(start, end);
      }
      continue;
    }
    const float a = turn.a;
    if (far) {
      if (turn.any && a > 0.01f && a <= 30.0f) {
        if (!AcceptGentleTurn(w, turn.candidateLength)) return false;
        *end = g;
        return true;
      }
      if ((a > 30.0f && a < 179.2f) || turn.b > 30.0f) {
        *end = g;
        return true;
      }
      return false;
    }
    if (turn.any && a > 0.01f && a <= 30.0f) {
      if (!(w.length / 5 > turn.candidateLength)) return false;
      *start = g0;
      return true;
    }
    if ((a > 40.0f && a < 179.2f) || turn.b > 30.0f) {
      *start = g0;
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace

bool ExtendSegment(const VantreTriMeshData& data, uint32_t t, int e, uint32_t& start, uint32_t& end) {
  const VantreTriangle& tri = data.Triangles()[t];
  if (tri.IsSmoothEdge(e) && tri.neighbour[e] != VantreTriangle::kNoTriangle) return false;
  SegmentWalk w{data, t, e, &start};
  if (!WalkSide(w, t, e, true, &start, &end)) return false;
  if (w.nearWalked) return w.nearResult;
  // The near side starts from the same edge; its length is counted once.
  w.length -= VantreMeshVector::Distance(data.Vertices()[tri.vertex[e]], data.Vertices()[tri.vertex[(e + 1) % 3]]);
  return WalkSide(w, t, e, false, &start, &end);
}

}  // namespace vantre
