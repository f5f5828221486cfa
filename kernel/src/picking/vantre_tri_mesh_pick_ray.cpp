// The mesh's ray picks: PickSurface (the part instance under the mouse) and
// IntersectRay (the first surface along a ray). Both cut the ray with every
// strip triangle in mesh coordinates and keep the nearest hit in scene
// coordinates (big meshes meet only the triangles their pick index leaves
// in, see VantreMeshPickIndex); they differ in the modes that enable them, the box margin
// around each triangle and the inside test.
#include <cmath>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/picking/vantre_mesh_pick_index.h"
#include "kernel/src/sections/vantre_section_walk.h"

using vantre::ScopedElementLock;

namespace {

constexpr uint32_t kSurfaceModes = 0xA021B;
constexpr uint32_t kRayModes = 0x2021B;
constexpr float kRayBoxMargin = 0.0034615383f;

struct Flat {
  float u, v;
};

// Inside when some edge's cross product is exactly 0, or all three share a
// sign (all >= 0 or all < 0).
bool Inside(const Flat c[3], const Flat& h) {
  float s[3];
  for (int k = 0; k < 3; ++k) {
    const Flat &a = c[k], &b = c[(k + 1) % 3];
    s[k] = (b.u - a.u) * (h.v - a.v) - (b.v - a.v) * (h.u - a.u);
    if (s[k] == 0.0f) return true;
  }
  return (s[0] >= 0 && s[1] >= 0 && s[2] >= 0) || (s[0] < 0 && s[1] < 0 && s[2] < 0);
}

Flat Screen(const VantreVector& p, const float* m) {
  const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
  return {(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12]) / w, (p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13]) / w};
}

// The pair of world coordinates left when the axis of nt's largest
// component is dropped.
Flat Drop(const VantreVector& p, const VantreMeshVector& nt) {
  const float ax = std::fabs(nt.x), ay = std::fabs(nt.y), az = std::fabs(nt.z);
  if (ax > ay && ax > az) return {p.z, p.y};
  if (ay > ax && ay > az) return {p.x, p.z};
  return {p.x, p.y};
}

VantreVector RayWorld(const VantreMeshVector& p, const VantreMatrix& m) {
  VantreVector w = VantreVector::Point(p.x, p.y, p.z);
  w.TransformPoint(m);
  return w;
}

}  // namespace

bool VantreTriMesh::PickSurface(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                VantrePickHit& hit) {
  const VantreAppearance look = GetAppearance(key);
  if (!(look.RenderMode & VantreAppearance::kShown) || look.Transparency < 0.01f) return false;
  if (!(look.RenderMode & kSurfaceModes)) {
    // Edge display modes: what the edge pick finds, without a normal.
    const bool found = PickEdge(key, q, m, hit);
    hit.hasNormal = false;
    return found;
  }
  return RayPick(key, q, m, hit, true);
}

bool VantreTriMesh::IntersectRay(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                 VantrePickHit& hit) {
  const VantreAppearance look = GetAppearance(key);
  if (!(look.RenderMode & VantreAppearance::kShown) || !(look.RenderMode & kRayModes)) return false;
  return RayPick(key, q, m, hit, false);
}

bool VantreTriMesh::RayPick(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                            VantrePickHit& hit, bool screen) {
  if (data_.IsBuilding()) return false;
  const uint32_t mode = GetAppearance(key).RenderMode;
  VantreVector eye = q.eye;
  eye.TransformPointByInverse(m);
  VantreVector dir(q.direction.x, q.direction.y, q.direction.z);
  dir.TransformDirectionByInverse(m);
  dir.Normalize();
  float sm[16] = {};
  if (screen)
    for (int i = 0; i < 16; ++i) sm[i] = static_cast<float>(q.screen[i]);
  const float margin = screen ? (9.0f / q.diagonal) / 2 : kRayBoxMargin;

  ScopedElementLock hold(lock());
  EnsureLoaded();
  const bool section = (mode & 0x40800) == 0x40800;
  const VantreMeshPlane plane = section ? vantre::MeshSectionPlane(*this, m) : VantreMeshPlane{};
  const auto& vertices = data_.Vertices();
  double best = -1.0;
  const auto consider = [&](const VantreStripPair* c) {
    const VantreMeshVector &p0 = vertices[c[0].vertex], &p1 = vertices[c[1].vertex], &p2 = vertices[c[2].vertex];
    const VantreMeshVector nt = VantreMeshVector::FaceNormal(p0, p1, p2);
    const float dt = -static_cast<float>(nt.Dot(p0));
    // The ray must not graze the plane: |m| < 1e-6 is no hit. (An angle
    // strictly between 89.99999 and 90.00001 degrees has |cos| below 1.8e-7,
    // so this one test makes the decisions of the angle test as well.)
    const float md = dir.x * nt.x + dir.y * nt.y + dir.z * nt.z;
    if (std::fabs(md) < 1e-6f) return;
    const float t = -(nt.x * eye.x + nt.y * eye.y + nt.z * eye.z + dt) / md;
    if (!(t >= 0)) return;
    const VantreMeshVector h(eye.x + t * dir.x, eye.y + t * dir.y, eye.z + t * dir.z);
    if (section && !(plane.Value(h.x, h.y, h.z) > 0)) return;
    if (h.x < std::fmin(std::fmin(p0.x, p1.x), p2.x) - margin || h.x > std::fmax(std::fmax(p0.x, p1.x), p2.x) + margin ||
        h.y < std::fmin(std::fmin(p0.y, p1.y), p2.y) - margin || h.y > std::fmax(std::fmax(p0.y, p1.y), p2.y) + margin ||
        h.z < std::fmin(std::fmin(p0.z, p1.z), p2.z) - margin || h.z > std::fmax(std::fmax(p0.z, p1.z), p2.z) + margin)
      return;
    const VantreVector w[3] = {RayWorld(p0, m), RayWorld(p1, m), RayWorld(p2, m)};
    const VantreVector wh = RayWorld(h, m);
    Flat flat[3], fh;
    if (screen) {
      for (int k = 0; k < 3; ++k) flat[k] = Screen(w[k], sm);
      fh = Screen(wh, sm);
    } else {
      for (int k = 0; k < 3; ++k) flat[k] = Drop(w[k], nt);
      fh = Drop(wh, nt);
    }
    if (!Inside(flat, fh)) return;
    const double d = q.eye.Distance(wh);
    if (best >= 0 && !(d < best)) return;
    best = d;
    hit.point = wh;
    if (q.wantNormal || !screen) {
      hit.normal = NormalAt(c, h);
      hit.normal.TransformDirection(m);
      hit.normal.Normalize();
      hit.hasNormal = true;
    }
  };
  // Either path meets the candidates in strip order, so ties keep the
  // first in strip order on both.
  if (VantreMeshPickIndex* index = PickIndex()) {
    VantreStripPair c[3];
    for (uint32_t t : index->LineTriangles(data_, eye, dir, margin)) {
      index->Corners(data_, t, c);
      consider(c);
    }
  } else {
    vantre::ForEachStripTriangle(data_, consider);
  }
  return best >= 0;
}

VantreVector VantreTriMesh::NormalAt(const VantreStripPair* c, const VantreMeshVector& h) const {
  const auto& vertices = data_.Vertices();
  const auto normal = [&](int k) {
    const VantreMeshVector& n = table_->At(c[k].normal);
    return VantreVector::Point(n.x, n.y, n.z);
  };
  double dist[3];
  for (int k = 0; k < 3; ++k) {
    dist[k] = VantreMeshVector::Distance(h, vertices[c[k].vertex]);
    if (dist[k] < 0.0001) return normal(k);
  }
  double sx = 0, sy = 0, sz = 0;
  for (int k = 0; k < 3; ++k) {
    const VantreVector n = normal(k);
    sx += n.x / dist[k];
    sy += n.y / dist[k];
    sz += n.z / dist[k];
  }
  VantreVector sum = VantreVector::Point(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
  sum.Normalize();
  return sum;
}
