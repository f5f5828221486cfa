// The mesh's vertex pick: candidates by render mode, the section's cut-away
// side left out, the screen-tolerance rule, then the points of the cut.
#include <vector>

#include "kernel/src/scoped_element_lock.h"
#include "kernel/src/vantre_screen_pick.h"
#include "kernel/src/vantre_silhouette.h"
#include "kernel/src/vantre_tri_mesh.h"

using vantre::ScopedElementLock;

namespace {

constexpr uint32_t kAllVertices = 0x2021B;
constexpr uint32_t kEdgeVertices = 0x4014;

}  // namespace

// Returns true only if a point was found, and leaves hit alone otherwise. Mesh vertices compete
// first, then the best of them meets the point from the cut.
bool VantreTriMesh::PickPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                              VantrePickHit& hit) {
  const VantreAppearance look = GetAppearance(key);
  if (!(look.RenderMode & VantreAppearance::kShown) || look.Transparency < 0.01f) return false;
  if (data_.IsBuilding()) return false;
  VantreScreenPick pick(q.screen, q.x, q.y, q.diagonal, q.eye);
  // Both bits must be set, unlike the vertex masks below, where any one bit is enough.
  const bool section = (look.RenderMode & 0x40800) == 0x40800;
  {
    ScopedElementLock hold(lock());
    EnsureLoaded();
    // The world plane as stored, not normalised.
    const VantreVector& n = sectionNormal();
    const VantreVector& o = sectionPoint();
    // Only the sign of the plane equation is used, so length does not matter. With normal (0, 0,
    // 2) through z = 3, d is -6: z = 5 gives 4 and stays, z = 3 gives 0 and is left out.
    const float d = -(n.x * o.x + n.y * o.y + n.z * o.z);
    const auto& vertices = data_.Vertices();
    const auto offer = [&](uint32_t v) {
      VantreVector w = VantreVector::Point(vertices[v].x, vertices[v].y, vertices[v].z);
      w.TransformPoint(m);
      if (section && n.x * w.x + n.y * w.y + n.z * w.z + d <= 0) return;
      pick.Offer(w);
    };
    if (look.RenderMode & kAllVertices) {
      for (uint32_t v = 0; v < vertices.size(); ++v) offer(v);
    } else if (look.RenderMode & kEdgeVertices) {
      data_.EnsureConnectivity();
      const auto& tris = data_.Triangles();
      std::vector<uint8_t> visited(tris.size(), 0);
      for (size_t k = 0; k < tris.size(); ++k) {
        const VantreTriangle& t = tris[k];
        visited[k] = 1;
        for (int i = 0; i < 3; ++i) {
          const uint32_t nb = t.neighbour[i];
          if (nb != VantreTriangle::kNoTriangle) {
            // An edge shared by triangles 0 and 1 is dealt with at 0; at 1 its neighbour is
            // already visited. Border edges have no neighbour and are offered without further
            // tests.
            if (visited[nb]) continue;
            if (t.IsSmoothEdge(i) && !vantre::IsSilhouetteEdge(data_, camera(), m, t, i, 0)) continue;
          }
          offer(t.vertex[i]);
          offer(t.vertex[(i + 1) % 3]);
        }
      }
    }
  }
  bool picked = pick.picked();
  if (picked) hit.point = pick.best();
  if (section) {
    VantrePickRequest cut = q;
    cut.direction = VantreVector::UnitX();
    VantrePickHit onCut;
    // The cut's point replaces a mesh vertex only if it would have won against it in the same
    // pick.
    if (PickCrossSectionPoint(key, cut, m, onCut) && (!picked || pick.WouldWin(onCut.point))) {
      hit.point = onCut.point;
      picked = true;
    }
  }
  return picked;
}
