// The mesh's vertex pick: candidates by render mode, the section's cut-away
// side left out, the screen-tolerance rule, then the points of the cut. Big
// meshes offer only the vertices their pick index leaves in.
#include <algorithm>
#include <vector>

#include "kernel/src/edges/vantre_silhouette.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/picking/vantre_mesh_pick_index.h"
#include "kernel/src/picking/vantre_screen_pick.h"

using vantre::ScopedElementLock;

namespace {

constexpr uint32_t kAllVertices = 0x2021B;
constexpr uint32_t kEdgeVertices = 0x4014;

}  // namespace

bool VantreTriMesh::PickPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                              VantrePickHit& hit) {
  const VantreAppearance look = GetAppearance(key);
  if (!(look.RenderMode & VantreAppearance::kShown) || look.Transparency < 0.01f) return false;
  if (data_.IsBuilding()) return false;
  VantreScreenPick pick(q.screen, q.x, q.y, q.diagonal, q.eye);
  const bool section = (look.RenderMode & 0x40800) == 0x40800;
  {
    ScopedElementLock hold(lock());
    EnsureLoaded();
    // The world plane as stored, not normalised.
    const VantreVector& n = sectionNormal();
    const VantreVector& o = sectionPoint();
    const float d = -(n.x * o.x + n.y * o.y + n.z * o.z);
    const auto& vertices = data_.Vertices();
    const auto world = [&](uint32_t v) {
      VantreVector w = VantreVector::Point(vertices[v].x, vertices[v].y, vertices[v].z);
      return w.TransformPoint(m);
    };
    const auto kept = [&](const VantreVector& w) { return !section || n.x * w.x + n.y * w.y + n.z * w.z + d > 0; };
    const auto offer = [&](uint32_t v) {
      const VantreVector w = world(v);
      if (kept(w)) pick.Offer(w);
    };
    // Whether an offer of v could change the pick at all.
    const auto wins = [&](uint32_t v) {
      const VantreVector w = world(v);
      return kept(w) && pick.UnderPick(w);
    };
    VantreMeshPickIndex* index = PickIndex();
    if (look.RenderMode & kAllVertices) {
      if (index) {
        for (uint32_t v : index->WindowVertices(data_, m, q.screen, q.x, q.y, pick.tolerance())) offer(v);
      } else {
        for (uint32_t v = 0; v < vertices.size(); ++v) offer(v);
      }
    } else if (look.RenderMode & kEdgeVertices) {
      data_.EnsureConnectivity();
      const auto& tris = data_.Triangles();
      // Each shared edge counts at the earlier of its two triangles.
      const auto shownEdge = [&](uint32_t k, int i) {
        const VantreTriangle& t = tris[k];
        const uint32_t nb = t.neighbour[i];
        if (nb == VantreTriangle::kNoTriangle) return true;
        if (nb <= k) return false;
        return !t.IsSmoothEdge(i) || vantre::IsSilhouetteEdge(data_, camera(), m, t, i, 0);
      };
      if (index) {
        // Only edges with an end that can win matter; met in list order,
        // they make the same offers as the full walk, less those that
        // cannot win.
        std::vector<uint32_t> slots;
        for (uint32_t v : index->WindowVertices(data_, m, q.screen, q.x, q.y, pick.tolerance())) {
          if (!wins(v)) continue;
          for (uint32_t k : data_.VertexTriangles(v))
            for (int i = 0; i < 3; ++i)
              if (tris[k].vertex[i] == v || tris[k].vertex[(i + 1) % 3] == v) slots.push_back(3 * k + i);
        }
        std::sort(slots.begin(), slots.end());
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
        for (uint32_t slot : slots) {
          const uint32_t k = slot / 3;
          const int i = static_cast<int>(slot % 3);
          if (!shownEdge(k, i)) continue;
          offer(tris[k].vertex[i]);
          offer(tris[k].vertex[(i + 1) % 3]);
        }
      } else {
        for (uint32_t k = 0; k < tris.size(); ++k)
          for (int i = 0; i < 3; ++i) {
            if (!shownEdge(k, i)) continue;
            offer(tris[k].vertex[i]);
            offer(tris[k].vertex[(i + 1) % 3]);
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
    if (PickCrossSectionPoint(key, cut, m, onCut) && (!picked || pick.WouldWin(onCut.point))) {
      hit.point = onCut.point;
      picked = true;
    }
  }
  return picked;
}
