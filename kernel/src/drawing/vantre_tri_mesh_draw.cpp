// Drawing of a triangle mesh for one part instance: list routing, winding,
// material, clip plane, blending and the styles the render-mode bits select.
#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/drawing/vantre_draw_lists.h"
#include "kernel/src/drawing/vantre_material.h"
#include "kernel/src/drawing/vantre_mesh_painter.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"

using vantre::Ksg;

namespace {

constexpr uint32_t kMeshDrawShown = 0x1000;
constexpr uint32_t kMeshesShown = 0x100000;
constexpr uint32_t kMeshDrawSection = 0x40800;

void Run(VantreMeshPainter& paint, uint32_t f) {
  // Shading: the first bit set wins.
  if (f & 0x80) paint.Highlighted();
  else if (f & 0x2) paint.Shaded();
  else if (f & 0x80000) paint.CornerColours();
  else if (f & 0x1) paint.FlatTriangles();
  else if (f & 0x200) paint.EnvironmentTexture();
  // Lines: each on its own.
  if (f & 0x4) paint.Edges(VantreMeshPainter::kEdgesWithSilhouettes);
  if (f & 0x4000) paint.Edges(VantreMeshPainter::kFeatureEdges);
  if (f & 0x8) paint.Edges(VantreMeshPainter::kAllEdges);
  if (f & 0x10) paint.HiddenLines();
  // Points: the first bit set wins.
  if (f & 0x100) paint.Vertices();
  else if (f & 0x400) paint.EdgeVertices();
  else if (f & 0x20) paint.VertexPoints();
}

}  // namespace

void VantreTriMesh::Draw(IKSGraphics& r, const ks::wstring& key, uint32_t winding, const VantreMatrix& m,
                         VantreDrawLists* lists, const VantreAppearance* look) {
  const VantreAppearance& a = look ? *look : GetAppearance(key);
  const uint32_t f = a.RenderMode;
  if (!(f & kMeshDrawShown) || !(f & kMeshesShown) || !(a.Transparency > 0.005f)) return;
  if (lists) {
    if (f & 0x40) lists->Add(VantreDrawLists::kRedraw, nullptr, this, winding, nullptr, m, key, &a);
    if (a.Transparency < 0.96f) {
      lists->Add(VantreDrawLists::kTranslucent, nullptr, this, winding, nullptr, m, key, &a);
      return;
    }
    if (f & 0x80) {
      lists->Add(VantreDrawLists::kOnTop, nullptr, this, winding, nullptr, m, key, &a);
      return;
    }
    lists->Add(VantreDrawLists::kOpaque, nullptr, this, winding, nullptr, m, key, &a);
  }
  Ksg(r.SetTriangleWinding(winding ? KSG_CLOCKWISE : KSG_COUNTER_CLOCKWISE));
  vantre::SetupMaterial(r, a);
  const bool section = (f & kMeshDrawSection) == kMeshDrawSection;
  if (section) EnableClipPlane(r, m);
  // The float opacity against the double 0.96: the single-precision 0.96
  // itself is opaque for the lists but blended here.
  const bool blend = static_cast<double>(a.Transparency) < 0.96;
  if (blend) {
    Ksg(r.EnableRenderState(KSG_BLEND));
    Ksg(r.SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA));
    Ksg(r.DisableRenderState(KSG_DEPTH_MASK));
  }
  VantreMeshPainter paint(*this, r, a, m);
  Run(paint, f);
  if (blend) {
    Ksg(r.DisableRenderState(KSG_BLEND));
    Ksg(r.EnableRenderState(KSG_DEPTH_MASK));
  }
  if (section) Ksg(r.DisableRenderState(KSG_CLIP_PLANE));
}

void VantreTriMesh::DrawSectionProfile(IKSGraphics& r, const ks::wstring& key, const VantreMatrix& m) {
  vantre::ScopedElementLock hold(lock());
  VantreMeshPainter(*this, r, GetAppearance(key), m).SectionCapOutline();
}
