// The mesh's edge picks: a point on a shown edge (PickEdge), on the section
// outline (PickCrossSectionEdge), and a straight run of feature edges or of
// the outline (PickSegment, with ExtendSegment and the outline chain).
#include <cmath>
#include <cstdint>
#include <vector>

#include "kernel/src/edges/vantre_silhouette.h"
#include "kernel/src/edges/vantre_straight_run.h"
#include "kernel/src/math/vantre_geometry.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/picking/vantre_mesh_pick_index.h"
#include "kernel/src/picking/vantre_pick_geometry.h"
#include "kernel/src/picking/vantre_screen_pick.h"
#include "kernel/src/picking/vantre_tri_mesh_pick.h"
#include "kernel/src/sections/vantre_section_walk.h"

using vantre::ScopedElementLock;

namespace {

constexpr uint32_t kShownEdgeModes = 0x2021F;

VantreVector EdgeWorld(const VantreMeshVector& p, const VantreMatrix& m) {
  VantreVector w = VantreVector::Point(p.x, p.y, p.z);
  w.TransformPoint(m);
  return w;
}

// The world section plane: value of X = N . X - N . P.
struct WorldPlane {
  VantreVector n;
  double np;
  double Value(const VantreVector& x) const { return static_cast<double>(n.x) * x.x + n.y * x.y + n.z * x.z - np; }
  VantreVector Cut(const VantreVector& a, const VantreVector& b) const {
    bool ahead = false;
    return VantreGeometry::IntersectLinePlane(a, b.Subtract(a), n, -np, ahead);
  }
};

WorldPlane EdgePlaneOf(const VantreBasicElement& e) {
  const VantreVector& n = e.sectionNormal();
  const VantreVector& p = e.sectionPoint();
  return {n, static_cast<double>(n.x) * p.x + static_cast<double>(n.y) * p.y + static_cast<double>(n.z) * p.z};
}

// The kept-side part of a world edge; false when nothing of it is kept.
bool Clip(const WorldPlane& plane, VantreVector& a, VantreVector& b) {
  const double va = plane.Value(a), vb = plane.Value(b);
  if (va > 0 && vb > 0) return true;
  if (va > 0 && vb < 0) {
    b = plane.Cut(a, b);
    return true;
  }
  if (va < 0 && vb > 0) {
    a = plane.Cut(a, b);
    return true;
  }
  return false;
}

// The best edge hit of the candidate edges.
struct EdgeHit {
  bool found = false;
  VantreVector point, start, direction;
  uint32_t triangle = 0;
  int edge = 0;
};

}  // namespace

namespace vantre {

std::vector<VantreMeshCut> SectionCuts(const VantreTriMeshData& data, const VantreMeshPlane& plane) {
  std::vector<VantreMeshCut> cuts;
  const auto& v = data.Vertices();
  for (const VantreTriangle& t : data.Triangles()) {
    VantreMeshVector p[3];
    bool side[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = v[t.vertex[k]];
      side[k] = plane.Value(p[k].x, p[k].y, p[k].z) >= 0;
    }
    if (side[0] == side[1] && side[1] == side[2]) continue;
    VantreMeshCut cut;
    int found = 0;
    for (int k = 0; k < 3 && found < 2; ++k) {
      if (side[k] == side[(k + 1) % 3]) continue;
      VantreMeshVector u = p[(k + 1) % 3] - p[k];
      u.Normalize();
      const double nu = static_cast<double>(plane.n.x) * u.x + plane.n.y * u.y + plane.n.z * u.z;
      const double t0 = -(plane.Value(p[k].x, p[k].y, p[k].z)) / nu;
      cut.p[found++] = VantreVector::Point(static_cast<float>(p[k].x + t0 * u.x), static_cast<float>(p[k].y + t0 * u.y),
                                           static_cast<float>(p[k].z + t0 * u.z));
    }
    cuts.push_back(cut);
  }
  return cuts;
}

}  // namespace vantre

bool VantreTriMesh::SectionOn(const ks::wstring& key) {
  return (GetAppearance(key).RenderMode & 0x40800) == 0x40800;
}

bool VantreTriMesh::Pickable(const ks::wstring& key) {
  const VantreAppearance& look = GetAppearance(key);
  return (look.RenderMode & VantreAppearance::kShown) && look.Transparency >= 0.01f && !data_.IsBuilding();
}

void vantre::BestMeshEdge(VantreTriMesh& mesh, VantreMeshPickIndex* index, uint32_t mode, const VantrePickRequest& q,
                          const VantreMatrix& m, bool section, const EdgeHitSink& onHit) {
  VantreTriMeshData& data = mesh.data();
  data.EnsureConnectivity();
  const auto& tris = data.Triangles();
  const auto& v = data.Vertices();
  const WorldPlane plane = EdgePlaneOf(mesh);
  VantreNearestHit nearest(q.eye);
  const auto test = [&](uint32_t ti, int i) {
    const VantreTriangle& t = tris[ti];
    VantreVector a = EdgeWorld(v[t.vertex[i]], m), b = EdgeWorld(v[t.vertex[(i + 1) % 3]], m);
    if (section && !Clip(plane, a, b)) return;
    VantreVector h;
    if (!vantre::SegmentPickTest(a, b, q.screen, q.x, q.y, q.diagonal, h)) return;
    if (nearest.Offer(h)) onHit(h, a, b.Subtract(a), ti, i);
  };
  // Edge i of t is tested from the first triangle that holds it in list
  // order (a border edge from its only one), unless it is smooth and not
  // on the silhouette.
  const auto candidate = [&](uint32_t ti, int i) {
    const VantreTriangle& t = tris[ti];
    const uint32_t nb = t.neighbour[i];
    if (nb == VantreTriangle::kNoTriangle) return true;
    if (nb <= ti) return false;
    return !t.IsSmoothEdge(i) || vantre::IsSilhouetteEdge(data, mesh.camera(), m, t, i, 0);
  };
  if (index) {
    // The same tests on the triangles that may lie under the pick, in list
    // order: the same decisions as the walk below.
    for (uint32_t ti : index->WindowTriangles(data, m, q.screen, q.x, q.y, 9.0f / q.diagonal))
      for (int i = 0; i < 3; ++i)
        if ((mode & 0x8) || candidate(ti, i)) test(ti, i);
    return;
  }
  if (mode & 0x8) {
    for (uint32_t ti = 0; ti < tris.size(); ++ti)
      for (int i = 0; i < 3; ++i) test(ti, i);
    return;
  }
  std::vector<uint8_t> visited(tris.size(), 0);
  for (uint32_t ti = 0; ti < tris.size(); ++ti) {
    visited[ti] = 1;
    const VantreTriangle& t = tris[ti];
    for (int i = 0; i < 3; ++i) {
      const uint32_t nb = t.neighbour[i];
      if (nb != VantreTriangle::kNoTriangle) {
        if (visited[nb]) continue;
        if (t.IsSmoothEdge(i) && !vantre::IsSilhouetteEdge(data, mesh.camera(), m, t, i, 0)) continue;
      }
      test(ti, i);
    }
  }
}

bool VantreTriMesh::PickEdge(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                             VantrePickHit& hit) {
  if (!Pickable(key)) return false;
  const uint32_t mode = GetAppearance(key).RenderMode;
  const bool section = SectionOn(key);
  EdgeHit best;
  if ((mode & 0x8) || (mode & kShownEdgeModes)) {
    ScopedElementLock hold(lock());
    EnsureLoaded();
    vantre::BestMeshEdge(*this, PickIndex(), mode, q, m, section,
                         [&](const VantreVector& h, const VantreVector& a, const VantreVector& d, uint32_t, int) {
                           best = {true, h, a, d};
                         });
  }
  if (section) {
    VantrePickHit cut;
    if (PickCrossSectionEdge(key, q, m, cut) &&
        (!best.found || q.eye.Distance(cut.point) < q.eye.Distance(best.point))) {
      hit.point = cut.point;
      return true;
    }
  }
  if (!best.found) return false;
  hit.point = VantreGeometry::ClosestPointToRay(q.eye, q.direction, best.start, best.direction);
  return true;
}

bool VantreTriMesh::PickCrossSectionEdge(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                         VantrePickHit& hit) {
  if (!Pickable(key) || !SectionOn(key)) return false;
  ScopedElementLock hold(lock());
  EnsureLoaded();
  data_.EnsureConnectivity();
  VantreNearestHit nearest(q.eye);
  for (const VantreMeshCut& cut : vantre::SectionCuts(data_, vantre::MeshSectionPlane(*this, m))) {
    VantreVector a = cut.p[0], b = cut.p[1], h;
    a.TransformPoint(m);
    b.TransformPoint(m);
    if (vantre::SegmentPickTest(a, b, q.screen, q.x, q.y, q.diagonal, h)) nearest.Offer(h);
  }
  if (!nearest.picked()) return false;
  hit.point = nearest.best();
  return true;
}

bool VantreTriMesh::PickSegment(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                VantrePickHit& hit) {
  if (!Pickable(key)) return false;
  const uint32_t mode = GetAppearance(key).RenderMode;
  const bool section = SectionOn(key);
  ScopedElementLock hold(lock());
  EnsureLoaded();
  EdgeHit best;
  vantre::BestMeshEdge(*this, PickIndex(), mode, q, m, section,
           [&](const VantreVector& h, const VantreVector& a, const VantreVector& d, uint32_t t, int i) {
             best = {true, h, a, d, t, i};
           });
  if (section) {
    VantreSectionChain chain;
    if (vantre::PickSectionPolyline(data_, vantre::MeshSectionPlane(*this, m), q, m, chain) &&
        (!best.found || q.eye.Distance(chain.hit) < q.eye.Distance(best.point))) {
      hit.point = chain.hit;
      size_t first = 0, last = 0;
      if (!vantre::FindStraightRun(chain.points, chain.prepended, first, last, true)) return false;
      hit.start = chain.points[first];
      hit.end = chain.points[last];
      hit.start.TransformPoint(m);
      hit.end.TransformPoint(m);
      return true;
    }
  }
  if (!best.found) return false;
  hit.point = best.point;
  uint32_t start = 0, end = 0;
  if (!vantre::ExtendSegment(data_, best.triangle, best.edge, start, end)) return false;
  hit.start = EdgeWorld(data_.Vertices()[start], m);
  hit.end = EdgeWorld(data_.Vertices()[end], m);
  if (section) {
    const WorldPlane plane = EdgePlaneOf(*this);
    const double vs = plane.Value(hit.start), ve = plane.Value(hit.end);
    if (vs > 0 && ve < 0) {
      hit.end = plane.Cut(hit.start, hit.end);
    } else if (vs < 0 && ve > 0) {
      hit.start = plane.Cut(hit.start, hit.end);
    }
  }
  return true;
}
