// The mesh's saved cross-section outlines: segments as XML text and as
// metafile lines, both in the plane frame of the world section plane, so
// every instance's outline lands in one 2D system.
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/sections/vantre_section_walk.h"
#include "platform/gdiplus/graphics.h"
#include "utility/vel_xml_serializer.h"

using vantre::ScopedElementLock;

namespace {

constexpr uint32_t kBorderProfile = 0x10000;

// Calls visit(u1, v1, u2, v2) for each segment of the instance's section.
template <class Visit>
void WalkPlaneSegments(VantreTriMesh& mesh, const VantreMatrix& m, Visit&& visit) {
  const VantreSectionFrame frame(mesh.sectionPoint(), mesh.sectionNormal());
  const VantreMeshPlane plane = vantre::MeshSectionPlane(mesh, m);
  ScopedElementLock hold(mesh.lock());
  mesh.EnsureLoaded();
  vantre::WalkSection(mesh.data(), plane, VantreSectionSide::kStrict, VantreSectionEdges::kNormalized,
                      [&](const VantreMeshVector& a, const VantreMeshVector& b) {
                        VantreVector wa = VantreVector::Point(a.x, a.y, a.z);
                        VantreVector wb = VantreVector::Point(b.x, b.y, b.z);
                        float u1, v1, u2, v2;
                        frame.PlaneCoordinates(wa.TransformPoint(m), u1, v1);
                        frame.PlaneCoordinates(wb.TransformPoint(m), u2, v2);
                        visit(u1, v1, u2, v2);
                      });
}

}  // namespace

void VantreTriMesh::WriteSectionXml(const ks::wstring& key, const VantreMatrix& m, VelXmlSerializer& out) {
  if (!(GetAppearance(key).RenderMode & VantreAppearance::kShown) || data_.IsBuilding()) return;
  WalkPlaneSegments(*this, m, [&](float u1, float v1, float u2, float v2) {
    if (!out.BeginElement(u"ks:segment")) return;
    out.WriteDouble4(u1, v1, u2, v2);
    out.EndElement();
  });
}

void VantreTriMesh::DrawSectionEmf(const ks::wstring& key, const VantreMatrix& m, Gdiplus::Graphics& g) {
  const VantreAppearance& look = GetAppearance(key);
  if (!(look.RenderMode & VantreAppearance::kShown) || data_.IsBuilding()) return;
  // Stored colours hold red in the lowest byte.
  const uint32_t c = (look.RenderMode & kBorderProfile) ? look.Border : look.External;
  const Gdiplus::Pen pen(Gdiplus::Color(255, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 0.0f);
  WalkPlaneSegments(*this, m, [&](float u1, float v1, float u2, float v2) { g.DrawLine(&pen, u1, v1, u2, v2); });
}
