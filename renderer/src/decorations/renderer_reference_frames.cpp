// Reference frames: the axes, arrow heads, origin tetrahedron, origin
// marker and axis letters of one frame by its drawing mask, and the pick
// of the frame part under the pointer.
#include <array>

#include "renderer/src/decorations/frame_pick.h"
#include "renderer/src/decorations/overlay_geometry.h"
#include "renderer/src/frames/gl_context.h"
#include "renderer/src/renderer.h"
#include "viewer3d/gl/gl_reference_frame.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Drawing-mask bits.
constexpr int kAxisLines = 0x1;
constexpr int kArrowHeads = 0x4;
// Indexed by axis in the order x, y, z, as are the emphasis bits below.
constexpr int kLabelBits[3] = {0x8, 0x10, 0x20};
constexpr int kTetrahedron = 0x100;
constexpr int kEmphasis[3] = {0x1000, 0x2000, 0x4000};
constexpr int kOriginMarker = 0x10000;

using Point = GP_Point<double>;
using Vector = GP_Vector<double>;

void FrameVertex(const Point& p) { glVertex3d(p.x, p.y, p.z); }
void Normal(const Vector& n) { glNormal3d(n.x, n.y, n.z); }
// The result is not of unit length; DrawReferenceFrame enables GL_NORMALIZE so that lighting still
// comes out right.
Vector Cross(const Vector& a, const Vector& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// One pyramid arrow head: four faces from the tip to the base corners.
void Arrow(const Point& tip, const std::array<Point, 4>& c) {
  // The tip is shared by all four faces. Under the flat shading set by DrawReferenceFrame a face
  // takes the normal of its last vertex, so each normal must be set before the corner that
  // completes its face.
  glBegin(GL_TRIANGLE_FAN);
  Normal(Cross(c[0] - tip, c[1] - tip));
  FrameVertex(tip);
  FrameVertex(c[0]);
  FrameVertex(c[1]);
  Normal(Cross(c[1] - tip, c[2] - tip));
  FrameVertex(c[2]);
  Normal(Cross(c[2] - tip, c[3] - tip));
  FrameVertex(c[3]);
  Normal(Cross(c[3] - tip, c[0] - tip));
  FrameVertex(c[0]);
  glEnd();
}

// Emits one flat-coloured face; call it between glBegin(GL_TRIANGLES) and glEnd.
void Triangle(float r, float g, float b, const Point& p, const Point& q, const Point& s) {
  glColor4f(r, g, b, 1.0f);
  FrameVertex(p);
  FrameVertex(q);
  FrameVertex(s);
}

}  // namespace

void Renderer::DrawOriginMarker(const GL_ReferenceFrame& frame) {
  if (!smoothLargePoints) return;
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_BLEND);
  const Point& o = frame.GetFrame().origin;
  // A nearly black 7-pixel point followed by a 5-pixel one in the frame's colour leaves a dark rim
  // about one pixel wide.
  glColor4f(0, 0, 0.1f, 1.0f);
  glPointSize(7);
  glBegin(GL_POINTS);
  FrameVertex(o);
  glEnd();
  const GL_Color& c = frame.GetColor();
  glColor4f(c.Red(), c.Green(), c.Blue(), 1.0f);
  glPointSize(5);
  glBegin(GL_POINTS);
  FrameVertex(o);
  glEnd();
}

// Draws the parts chosen by the frame's mask: unlit axis lines first, then the lit solids, then
// origin marker and letters. A null frame draws nothing.
HRESULT Renderer::DrawReferenceFrame(LONG* rf, float alpha) {
  const GL_MatrixChange change(matrices);
  auto* frame = reinterpret_cast<GL_ReferenceFrame*>(rf);
  if (!frame) return S_OK;
  const int mask = frame->GetState();
  const GP_Frame<double>& f = frame->GetFrame();
  const double s = frame->GetSize();
  const Point o = f.origin;
  const Vector axes[3] = {f.xAxis * 1.0, f.yAxis * 1.0, f.zAxis * 1.0};
  // The point at a given fraction of the frame's size along axis a: with size 10, a factor of 0.5
  // lies 5 axis lengths from the origin.
  auto along = [&](int a, double factor) { return o + axes[a] * (factor * s); };

  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT);
  // Lets glColor4f set the material, so the solids keep their colours once lighting is on.
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glShadeModel(GL_FLAT);
  glEnable(GL_NORMALIZE);

  if (mask & kAxisLines) {
    const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (int a = 0; a < 3; ++a) {
      glLineWidth((mask & kEmphasis[a]) ? 3.1f : 1.1f);
      glBegin(GL_LINES);
      glColor4f(colours[a][0], colours[a][1], colours[a][2], 1.0f);
      // The tetrahedron's edges already cover the first half of each axis, so the line then starts
      // where they end.
      FrameVertex((mask & kTetrahedron) ? along(a, 0.5) : o);
      FrameVertex(along(a, 1.0));
      glEnd();
    }
  }
  glLineWidth(1.2f);
  glEnable(GL_LIGHTING);
  if (mask & kArrowHeads) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    const float colours[3][3] = {{0.8f, 0.05f, 0.1f}, {0.05f, 0.8f, 0.1f}, {0.8f, 0.8f, 0.1f}};
    for (int a = 0; a < 3; ++a) {
      const bool emphasised = (mask & kEmphasis[a]) != 0;
      // With size 10 the head runs from 9 to 13 with corners 1.3 off the axis, or to 14 with
      // corners 2 off when emphasised. The axis line ends at 10, inside the head.
      const double u = emphasised ? 1.4 : 1.3, w = (emphasised ? 0.2 : 0.13) * s;
      const Point tip = along(a, u), b = along(a, 0.9);
      const Vector& X = axes[0];
      const Vector& Y = axes[1];
      const Vector& Z = axes[2];
      std::array<Point, 4> corners;
      // Each order runs counter-clockwise seen from outside in a right-handed frame. Changing it
      // would cull the visible faces and turn their normals inwards.
      if (a == 0) corners = {b - Z * w, b + Y * w, b + Z * w, b - Y * w};
      if (a == 1) corners = {b + X * w, b - Z * w, b - X * w, b + Z * w};
      if (a == 2) corners = {b + X * w, b + Y * w, b - X * w, b - Y * w};
      glColor4f(colours[a][0], colours[a][1], colours[a][2], 1.0f);
      Arrow(tip, corners);
    }
    // The tetrahedron's faces are not all wound the same way, so with culling left on some would
    // vanish from outside.
    glDisable(GL_CULL_FACE);
  }
  // The line width is not among the attribute groups pushed above, so it is set back by hand.
  glLineWidth(1);
  if (mask & kTetrahedron) {
    const Point mx = along(0, 0.5), my = along(1, 0.5), mz = along(2, 0.5);
    glBegin(GL_TRIANGLES);
    Triangle(1, 1, 0, o, my, mx);
    Triangle(0, 1, 0, o, mz, mx);
    Triangle(1, 0, 0, o, mz, my);
    Triangle(0.4f, 0.4f, 1, mx, mz, my);
    glEnd();
  }
  if (mask & kOriginMarker) DrawOriginMarker(*frame);
  if (mask & (kLabelBits[0] | kLabelBits[1] | kLabelBits[2])) {
    const GL_Color second = ksg::Darkened(bottomColor);
    for (int a = 0; a < 3; ++a) frame->GetLabel(a).SetColors(bottomColor, second);
    StartMarkupTextRendering(VARIANT_FALSE);
    for (int a : {2, 0, 1})
      if (mask & kLabelBits[a]) DrawRasterText(reinterpret_cast<LONG*>(&frame->GetLabel(a)), alpha);
    EndMarkupTextRendering();
  }
  glPopAttrib();
  frame->SetLabelsPlaced(false);
  return S_OK;
}

// Projects the origin and the three axis ends to the window and lets PickFramePart compare them
// with the pointer. Here `frame` points to a bare GP_Frame<double>, not to the GL_ReferenceFrame
// that DrawReferenceFrame takes.
HRESULT Renderer::CheckPickOn(LONG x, LONG y, LONG* frame, ReferenceFrame_Picking* refFrame, double scaleFactor) {
  if (!refFrame) return S_OK;
  *refFrame = KSG_RF_PICKNONE;
  if (!frame) return S_OK;
  const auto& f = *reinterpret_cast<const GP_Frame<double>*>(frame);
  // Must come before the first project call, which reads the captured matrices and viewport.
  matrices.Capture();
  auto project = [&](const Point& p) {
    double wx = 0, wy = 0, wz = 0;
    // gluProject counts y from the bottom of the window, and the pointer is passed on without
    // conversion. Should the projection fail, the point stays at (0, 0).
    gluProject(p.x, p.y, p.z, matrices.modelView, matrices.projection, matrices.viewport, &wx, &wy, &wz);
    return ksg::WindowPoint{wx, wy};
  };
  // The axis length comes from scaleFactor, so it has to match the size at which the frame was
  // drawn.
  const ksg::WindowPoint ends[3] = {project(f.origin + f.xAxis * scaleFactor), project(f.origin + f.yAxis * scaleFactor),
                                    project(f.origin + f.zAxis * scaleFactor)};
  *refFrame = ksg::PickFramePart({static_cast<double>(x), static_cast<double>(y)}, project(f.origin), ends);
  return S_OK;
}
