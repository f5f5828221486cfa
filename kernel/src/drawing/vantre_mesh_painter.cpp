/*
 * Turns one mesh into renderer calls, with a separate method per draw style. Shaded, highlighted
 * and environment-mapped faces, and the fill of the hidden-line style, go through RenderHandle,
 * which draws the mesh's index span from the loaded vertex buffer. The other styles send vertices
 * one by one between BeginPrimitives and EndPrimitives. Styles that read the triangle list must
 * call EnsureConnectivity first, because neighbours and corners come from it. The section styles
 * bring the section plane into mesh coordinates and cut triangles against it with CutTriangle.
 */
#include "kernel/src/drawing/vantre_mesh_painter.h"

#include <cmath>

#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/drawing/vantre_camera_params.h"
#include "kernel/src/drawing/vantre_material.h"
#include "kernel/src/edges/vantre_silhouette.h"
#include "kernel/src/parts/scoped_element_lock.h"

using vantre::Ksg;
using vantre::KsgColour;
using vantre::ScopedElementLock;
using vantre::Unpack;

namespace {

constexpr uint32_t kSectionGreen = 0xFF00;
constexpr size_t kMaxVertexPoints = 200;

double Dot(const VantreVector& a, double x, double y, double z) { return a.x * x + a.y * y + a.z * z; }

}  // namespace

// Keeps references and copies nothing, so the mesh, renderer, look and matrix must outlive the
// painter. EdgeVertices relies on this to run a second painter over the same mesh with a local
// look.
VantreMeshPainter::VantreMeshPainter(VantreTriMesh& mesh, IKSGraphics& r, const VantreAppearance& look,
                                     const VantreMatrix& m)
    : mesh_(mesh), data_(mesh.data()), r_(r), look_(look), m_(m) {}

// --- helpers ----------------------------------------------------------------------

uint32_t VantreMeshPainter::EdgeColour() const {
  const KsgColour e = Unpack(look_.External);
  // White lines would vanish on paper, so a nearly white External prints as black. This test comes
  // first and therefore overrides the Edges colour as well.
  if (mesh_.printingStatus() && e.r > 0.99f && e.g > 0.99f && e.b > 0.99f) return 0;
  return (look_.RenderMode & 0x8000) ? look_.Edges : look_.External;
}

void VantreMeshPainter::OffsetOn() {
  if (!NeedsOffset()) return;
  Ksg(r_.EnableRenderState(KSG_POLYGON_OFFSET_FILL));
  Ksg(r_.SetPolygonOffset(1.0f, 50.0f));
}

void VantreMeshPainter::OffsetOff() {
  // Repeats the test of OffsetOn, so a look that did not switch the offset on does not switch it
  // off either.
  if (NeedsOffset()) Ksg(r_.DisableRenderState(KSG_POLYGON_OFFSET_FILL));
}

const VantreMeshVector& VantreMeshPainter::Corner(const VantreTriangle& t, int i) const {
  return data_.Vertices()[t.vertex[i]];
}

void VantreMeshPainter::AddCorner(const VantreTriangle& t, int i) {
  const VantreMeshVector& v = Corner(t, i);
  Ksg(r_.AddVertex(v.x, v.y, v.z));
}

// Cross product of the two sides leaving corner 0. It is not normalised: its length is twice the
// triangle's area, 4 for sides of length 2 at a right angle, and zero for a degenerate triangle.
VantreVector VantreMeshPainter::FaceNormal(const VantreTriangle& t) const {
  const VantreMeshVector &a = Corner(t, 0), &b = Corner(t, 1), &c = Corner(t, 2);
  VantreVector u = VantreVector::Point(b.x - a.x, b.y - a.y, b.z - a.z);
  u.CrossWith(VantreVector::Point(c.x - a.x, c.y - a.y, c.z - a.z));
  return u;
}

VantreMeshPainter::Plane VantreMeshPainter::SectionPlane() const {
  VantreVector n = mesh_.sectionNormal();
  // The plane is stored in scene coordinates while vertices are in mesh coordinates. Moving the
  // plane once through the inverse of the instance matrix is cheaper than moving the vertices. The
  // normal is normalised afterwards because a scaling matrix changes its length.
  n.TransformDirectionByInverse(m_);
  n.Normalize();
  VantreVector p = mesh_.sectionPoint();
  p.TransformPointByInverse(m_);
  // With this d, n.x + d is zero on the plane and otherwise the signed distance. For normal
  // (0,0,1) and point (0,0,5), d is -5 and a corner at z = 7 gives +2.
  return {n, -Dot(n, p.x, p.y, p.z)};
}

bool VantreMeshPainter::IsSilhouetteEdge(const VantreTriangle& t, int i, uint16_t viewingType) const {
  // The vantre:: prefix selects the free function; without it the name would find this member.
  return vantre::IsSilhouetteEdge(data_, mesh_.camera(), m_, t, i, viewingType);
}

// Expects the caller to hold the element lock and to have called EnsureConnectivity. The body can
// stay in this source file because its callers, HiddenLines and EdgeVertices, are here too.
template <class Emit>
void VantreMeshPainter::VisibleEdges(bool silhouettes, Emit&& emit) {
  const auto& tris = data_.Triangles();
  std::vector<uint8_t> visited(tris.size(), 0);
  for (size_t k = 0; k < tris.size(); ++k) {
    const VantreTriangle& t = tris[k];
    // Marked before its edges are looked at, so a shared edge is decided by the triangle with the
    // lower index. If triangles 0 and 3 share an edge, it is handled at k = 0 and skipped at k =
    // 3. An edge without a neighbour skips these tests and is emitted.
    visited[k] = 1;
    for (int i = 0; i < 3; ++i) {
      const uint32_t n = t.neighbour[i];
      if (n != VantreTriangle::kNoTriangle) {
        if (visited[n]) continue;
        if (t.IsSmoothEdge(i) && !(silhouettes && IsSilhouetteEdge(t, i, look_.ViewingType))) continue;
      }
      emit(t, i);
    }
  }
}

// --- through the vertex buffer ---------------------------------------------------

void VantreMeshPainter::RenderHandle() {
  ScopedElementLock hold(mesh_.lock());
  Ksg(r_.LoadRenderHandle(mesh_.renderHandle()));
  // The span covers this mesh's part of the index array that VantrePart shares among its elements.
  // The const_cast is there because DrawTriangles takes a non-const pointer.
  const std::span<const int32_t> indices = mesh_.renderIndices();
  Ksg(r_.DrawTriangles(static_cast<int>(indices.size()), const_cast<int32_t*>(indices.data())));
}

void VantreMeshPainter::Shaded() {
  Ksg(r_.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  Ksg(r_.SetShadeModel(KSG_SMOOTH));
  OffsetOn();
  RenderHandle();
  OffsetOff();
}

void VantreMeshPainter::Highlighted() {
  const KsgColour e = Unpack(look_.External);
  // Despite its name the value works as opacity: it is passed on as alpha, and 1 is opaque.
  const float op = look_.Transparency;
  // The highlight is yellow, which would not show on a part that is itself yellow, so such a part
  // is highlighted in red.
  if (e.r >= 0.99f && e.g >= 0.99f && e.b <= 0.01f) {
    Ksg(r_.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_DIFFUSE, 0.9f, 0.1f, 0.1f, op, 0.0f));
    Ksg(r_.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_AMBIENT, 0.3f, 0.0f, 0.0f, op, 0.0f));
  } else {
    Ksg(r_.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_DIFFUSE, 0.9f, 0.9f, 0.1f, op, 0.0f));
    Ksg(r_.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_AMBIENT, 0.3f, 0.3f, 0.0f, op, 0.0f));
  }
  Ksg(r_.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_SPECULAR, 1.0f, 1.0f, 1.0f, 1.0f, 80.0f));
  Ksg(r_.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  Ksg(r_.SetShadeModel(KSG_SMOOTH));
  RenderHandle();
}

void VantreMeshPainter::EnvironmentTexture() {
  Ksg(r_.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  Ksg(r_.SetShadeModel(KSG_SMOOTH));
  const uint32_t handle = vantre::EnvironmentTexture(r_, look_.EnvTexture);
  Ksg(r_.EnableSpheremapGeneration(handle));
  RenderHandle();
  // Sphere mapping is renderer state, so it has to end here or it would carry over to whatever is
  // drawn next.
  Ksg(r_.DisableSpheremapGeneration());
}

// --- immediate drawings ------------------------------------------------------------

void VantreMeshPainter::CornerColours() {
  // Without corner colours the mesh is drawn as an ordinary shaded one. This is settled before the
  // lock is taken, since RenderHandle takes its own.
  if (data_.CornerColours().empty()) {
    Shaded();
    return;
  }
  ScopedElementLock hold(mesh_.lock());
  data_.EnsureConnectivity();
  Ksg(r_.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  Ksg(r_.SetShadeModel(KSG_FLAT));
  // Colour material makes the vertex colours act as the diffuse material while lighting stays on.
  // Ambient and specular are set to black below so that they do not tint the corner colours.
  Ksg(r_.EnableRenderState(KSG_COLOR_MATERIAL));
  Ksg(r_.UseColorMaterial(KSG_FRONT_AND_BACK, KSG_DIFFUSE));
  Ksg(r_.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_AMBIENT, 0, 0, 0, 1.0f, 0));
  Ksg(r_.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_SPECULAR, 0, 0, 0, 1.0f, 0));
  OffsetOn();
  Ksg(r_.BeginPrimitives(KSG_TRIANGLES));
  const auto& tris = data_.Triangles();
  const VantreNormalTable& table = *data_.NormalTable();
  for (size_t k = 0; k < tris.size(); ++k) {
    const uint32_t* colours = data_.TriangleColours(static_cast<uint32_t>(k));
    for (int i = 0; i < 3; ++i) {
      const VantreMeshVector& n = table.At(tris[k].normal[i]);
      Ksg(r_.AddNormal(n.x, n.y, n.z));
      // A triangle may have no colours of its own. No colour is sent for it then, and its corners
      // use the one current in the renderer.
      if (colours) {
        const KsgColour c = Unpack(colours[i]);
        Ksg(r_.AddColor(c.r, c.g, c.b));
      }
      AddCorner(tris[k], i);
    }
  }
  Ksg(r_.EndPrimitives());
  Ksg(r_.DisableRenderState(KSG_COLOR_MATERIAL));
  Ksg(r_.SetShadeModel(KSG_SMOOTH));
  OffsetOff();
}

void VantreMeshPainter::FlatTriangles() {
  ScopedElementLock hold(mesh_.lock());
  data_.EnsureConnectivity();
  Ksg(r_.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  Ksg(r_.SetShadeModel(KSG_FLAT));
  OffsetOn();
  Ksg(r_.BeginPrimitives(KSG_TRIANGLES));
  for (const VantreTriangle& t : data_.Triangles()) {
    // A single normal goes out ahead of the three corners and holds for them, which gives the
    // facet one even shade.
    const VantreVector n = FaceNormal(t);
    Ksg(r_.AddNormal(n.x, n.y, n.z));
    for (int i = 0; i < 3; ++i) AddCorner(t, i);
  }
  Ksg(r_.EndPrimitives());
  OffsetOff();
}

void VantreMeshPainter::Edges(EdgeKind kind) {
  ScopedElementLock hold(mesh_.lock());
  data_.EnsureConnectivity();
  Ksg(r_.PushAttributes(KSG_LIGHTING_ATTRIB));
  Ksg(r_.DisableRenderState(KSG_LIGHTING));
  const KsgColour c = Unpack(EdgeColour());
  Ksg(r_.AddColor(c.r, c.g, c.b));
  Ksg(r_.BeginPrimitives(KSG_LINES));
  const auto& tris = data_.Triangles();
  // Same marking as in VisibleEdges, but with three kinds of selection: kAllEdges also draws
  // smooth edges, which VisibleEdges would leave out. Border edges are drawn for all kinds.
  std::vector<uint8_t> drawn(tris.size(), 0);
  for (size_t k = 0; k < tris.size(); ++k) {
    const VantreTriangle& t = tris[k];
    drawn[k] = 1;
    for (int i = 0; i < 3; ++i) {
      const uint32_t n = t.neighbour[i];
      if (n != VantreTriangle::kNoTriangle) {
        if (drawn[n]) continue;
        if (kind == kFeatureEdges && t.IsSmoothEdge(i)) continue;
        if (kind == kEdgesWithSilhouettes && t.IsSmoothEdge(i) && !IsSilhouetteEdge(t, i, look_.ViewingType))
          continue;
      }
      AddCorner(t, i);
      // The modulo closes the triangle: edge 2 runs from corner 2 back to corner 0.
      AddCorner(t, (i + 1) % 3);
    }
  }
  Ksg(r_.EndPrimitives());
  Ksg(r_.PopAttributes());
}

// Fills the faces in the background colour first, then draws the edges over them. The fill leaves
// depth behind, so edges at the back fail the depth test and disappear. Reversing the two steps
// would lose this effect.
void VantreMeshPainter::HiddenLines() {
  // The fill has to cover what lies behind it and write depth, so a translucent look gets blending
  // off and depth writing on.
  if (look_.Transparency < 0.96f) {
    Ksg(r_.DisableRenderState(KSG_BLEND));
    Ksg(r_.EnableRenderState(KSG_DEPTH_MASK));
  }
  Ksg(r_.PushAttributes(KSG_LIGHTING_ATTRIB));
  Ksg(r_.DisableRenderState(KSG_LIGHTING));
  Ksg(r_.DisableRenderState(KSG_CULL_FACE));
  Ksg(r_.EnableRenderState(KSG_DEPTH_TEST));
  Ksg(r_.SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  Ksg(r_.EnableRenderState(KSG_POLYGON_OFFSET_FILL));
  // Pushes the fill away from the viewer so that edges lying exactly in the faces win the depth
  // test.
  Ksg(r_.SetPolygonOffset(2.0f, 5.0f));
  const KsgColour back = Unpack(look_.Background);
  Ksg(r_.AddColor(back.r, back.g, back.b));
  RenderHandle();
  Ksg(r_.SetPolygonRasterMode(KSG_FRONT, KSG_LINE));
  // During the capped section pass the faces go through the stencil test, but the lines must not.
  // It is switched on again after the lines.
  if (mesh_.sectionPass()) Ksg(r_.DisableRenderState(KSG_STENCIL_TEST));
  const KsgColour line = Unpack(EdgeColour());
  Ksg(r_.AddColor(line.r, line.g, line.b));
  {
    ScopedElementLock hold(mesh_.lock());
    data_.EnsureConnectivity();
    Ksg(r_.BeginPrimitives(KSG_LINES));
    VisibleEdges(true, [&](const VantreTriangle& t, int i) {
      AddCorner(t, i);
      AddCorner(t, (i + 1) % 3);
    });
    Ksg(r_.EndPrimitives());
  }
  if (mesh_.sectionPass()) Ksg(r_.EnableRenderState(KSG_STENCIL_TEST));
  Ksg(r_.DisableRenderState(KSG_POLYGON_OFFSET_FILL));
  Ksg(r_.PopAttributes());
}

void VantreMeshPainter::Vertices() {
  ScopedElementLock hold(mesh_.lock());
  Ksg(r_.PushAttributes(KSG_CURRENT_ATTRIB | KSG_POINT_ATTRIB | KSG_LIGHTING_ATTRIB | KSG_COLOR_BUFFER_ATTRIB));
  Ksg(r_.DisableRenderState(KSG_LIGHTING));
  Ksg(r_.SetPointSize(2.0f));
  const KsgColour c = Unpack(look_.External);
  Ksg(r_.AddColor(c.r, c.g, c.b));
  Ksg(r_.BeginPrimitives(KSG_POINTS));
  for (const VantreMeshVector& v : data_.Vertices()) Ksg(r_.AddVertex(v.x, v.y, v.z));
  Ksg(r_.EndPrimitives());
  Ksg(r_.PopAttributes());
  // The cut points follow after PopAttributes because SectionPoints saves and restores its own
  // state. It takes no lock and relies on the one held here.
  if (SectionActive()) SectionPoints(kSectionGreen);
}

void VantreMeshPainter::EdgeVertices() {
  if (look_.RenderMode & 0x28B) {
    // The dots style in red. The instance's own colours are not touched:
    // the painter draws from a recoloured copy of its look.
    VantreAppearance red = look_;
    red.External = 0x0000FF;
    // The temporary painter refers to the local look, which lives until the call returns. Vertices
    // takes its own lock, so this branch comes before the one below.
    VantreMeshPainter(mesh_, r_, red, m_).Vertices();
    return;
  }
  ScopedElementLock hold(mesh_.lock());
  data_.EnsureConnectivity();
  if (look_.RenderMode & 0x4014) {
    Ksg(r_.AddColor(1.0f, 0.0f, 0.0f));
    Ksg(r_.SetPointSize(2.0f));
    Ksg(r_.BeginPrimitives(KSG_POINTS));
    // Silhouette edges count under 0x10 or 0x04. With 0x4000 alone, only border edges and edges
    // that are not smooth give points.
    VisibleEdges((look_.RenderMode & 0x14) != 0, [&](const VantreTriangle& t, int i) {
      AddCorner(t, i);
      AddCorner(t, (i + 1) % 3);
    });
    Ksg(r_.EndPrimitives());
  }
  if (SectionActive()) SectionPoints(kSectionGreen);
}

void VantreMeshPainter::VertexPoints() {
  ScopedElementLock hold(mesh_.lock());
  Ksg(r_.PushAttributes(KSG_CURRENT_ATTRIB | KSG_POINT_ATTRIB | KSG_LIGHTING_ATTRIB | KSG_COLOR_BUFFER_ATTRIB));
  Ksg(r_.DisableRenderState(KSG_LIGHTING));
  Ksg(r_.SetPointSize(2.0f));
  const KsgColour c = Unpack(look_.External);
  Ksg(r_.AddColor(c.r, c.g, c.b));
  Ksg(r_.BeginPrimitives(KSG_POINTS));
  const auto& vertices = data_.Vertices();
  for (size_t i = 0; i < vertices.size() && i < kMaxVertexPoints; ++i)
    Ksg(r_.AddVertex(vertices[i].x, vertices[i].y, vertices[i].z));
  Ksg(r_.EndPrimitives());
  Ksg(r_.PopAttributes());
}

namespace {

// The two points where a triangle crosses the plane, when it does.
struct Cut {
  bool cut = false;
  double p[2][3];
};

// Each corner gets a signed distance to the plane, and an edge whose ends lie on different sides
// gives one point. When the sides differ at all, exactly two edges cross. A corner on the plane
// counts as positive, so a triangle that merely touches it from the positive side is not cut.
Cut CutTriangle(const VantreMeshVector* c[3], const VantreVector& n, double d) {
  Cut out;
  double s[3];
  bool side[3];
  for (int k = 0; k < 3; ++k) {
    s[k] = n.x * c[k]->x + n.y * c[k]->y + n.z * c[k]->z + d;
    side[k] = s[k] >= 0;
  }
  if (side[0] == side[1] && side[1] == side[2]) return out;
  int found = 0;
  for (int k = 0; k < 3 && found < 2; ++k) {
    const int j = (k + 1) % 3;
    if (side[k] == side[j]) continue;
    const double dx = c[j]->x - c[k]->x, dy = c[j]->y - c[k]->y, dz = c[j]->z - c[k]->z;
    // The divisor equals s[j] - s[k], which cannot be zero here because the two ends lie on
    // different sides. For distances 2 and -2 it is -4 and t is 0.5, the middle of the edge.
    const double t = -s[k] / (n.x * dx + n.y * dy + n.z * dz);
    out.p[found][0] = c[k]->x + t * dx;
    out.p[found][1] = c[k]->y + t * dy;
    out.p[found][2] = c[k]->z + t * dz;
    ++found;
  }
  out.cut = found == 2;
  return out;
}

}  // namespace

void VantreMeshPainter::SectionPoints(uint32_t colour) {
  const Plane plane = SectionPlane();
  data_.EnsureConnectivity();
  Ksg(r_.PushAttributes(0x3B71));
  // The points lie exactly on the clip plane, where rounding could clip them, and inside the
  // solid, where the depth test could hide them. Both are off until PopAttributes.
  Ksg(r_.DisableRenderState(KSG_CLIP_PLANE));
  Ksg(r_.DisableRenderState(KSG_DEPTH_TEST));
  const KsgColour c = Unpack(colour);
  Ksg(r_.AddColor(c.r, c.g, c.b));
  Ksg(r_.SetPointSize(2.0f));
  Ksg(r_.BeginPrimitives(KSG_POINTS));
  for (const VantreTriangle& t : data_.Triangles()) {
    const VantreMeshVector* corners[3] = {&Corner(t, 0), &Corner(t, 1), &Corner(t, 2)};
    const Cut cut = CutTriangle(corners, plane.n, plane.d);
    if (!cut.cut) continue;
    for (const auto& p : cut.p)
      Ksg(r_.AddVertex(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])));
  }
  Ksg(r_.EndPrimitives());
  Ksg(r_.PopAttributes());
}

void VantreMeshPainter::SectionCapOutline() {
  if (!(look_.RenderMode & VantreAppearance::kShown)) return;
  const Plane plane = SectionPlane();
  Ksg(r_.PushAttributes(0x4BF3));
  Ksg(r_.DisableRenderState(KSG_CLIP_PLANE));
  if (look_.RenderMode & 0x10000) {
    const KsgColour c = Unpack(look_.Border);
    Ksg(r_.AddColor(c.r, c.g, c.b));
  } else {
    Ksg(r_.AddColor(1.0f, 2.0f / 255.0f, 2.0f / 255.0f));
  }
  Ksg(r_.SetLineWidth(2.0f));
  // The outline is drawn over whatever is already at that depth, so the cap lying in the same
  // plane cannot hide it.
  Ksg(r_.SetDepthFunction(KSG_ALWAYS));
  Ksg(r_.DisableRenderState(KSG_LIGHTING));
  Ksg(r_.BeginPrimitives(KSG_LINES));
  const auto& vertices = data_.Vertices();
  // Shifts the outline slightly against the normal: with normal (0,0,1) a point at z = 5 is drawn
  // at 4.9999.
  const double off[3] = {0.0001 * plane.n.x, 0.0001 * plane.n.y, 0.0001 * plane.n.z};
  for (size_t s = 0; s < data_.StripCount(); ++s) {
    const auto strip = data_.Strip(s);
    // Three consecutive strip entries form a triangle, so a strip of five gives three and one
    // shorter than three gives none. The alternating winding does not matter for a cut. The two
    // points of each cut make one line segment.
    for (size_t k = 2; k < strip.size(); ++k) {
      const VantreMeshVector* corners[3] = {&vertices[strip[k - 2].vertex], &vertices[strip[k - 1].vertex],
                                            &vertices[strip[k].vertex]};
      const Cut cut = CutTriangle(corners, plane.n, plane.d);
      if (!cut.cut) continue;
      for (const auto& p : cut.p)
        Ksg(r_.AddVertex(static_cast<float>(p[0] - off[0]), static_cast<float>(p[1] - off[1]),
                         static_cast<float>(p[2] - off[2])));
    }
  }
  Ksg(r_.EndPrimitives());
  Ksg(r_.SetDepthFunction(KSG_LESS));
  Ksg(r_.SetLineWidth(1.0f));
  Ksg(r_.EnableRenderState(KSG_DEPTH_TEST));
  Ksg(r_.PopAttributes());
}
