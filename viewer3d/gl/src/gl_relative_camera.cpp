/*
 * Places a camera in standard views measured against its own reference frame instead of the world
 * axes. SetViewType looks up the code, turns the tabled coefficients into world vectors through
 * the frame and hands them to the base camera. GetViewX and GetViewY then read the target's
 * coordinates in the same frame. SetFrame does not move the eye; a new frame affects the eye from
 * the next SetViewType on.
 */
#include "viewer3d/gl/gl_relative_camera.h"

namespace {

// Eye direction and up vector of a standard view, in frame axes: each is
// (a X + b Y + c Z) with the coefficients below.
struct RelativeView {
  int16_t code;
  double eye[3];
  double up[3];
};

const RelativeView kRelativeViews[] = {
    {1, {0, 0, 1}, {0, 1, 0}},    {10, {0, 0, 1}, {0, 1, 0}},  {11, {0, 0, 1}, {0, 1, 0}},
    {2, {0, 0, -1}, {0, 1, 0}},   {12, {0, 0, -1}, {0, 1, 0}}, {3, {0, 1, 0}, {0, 0, -1}},
    {13, {0, 1, 0}, {0, 0, -1}},  {4, {0, -1, 0}, {0, 0, 1}},  {14, {0, -1, 0}, {0, 0, 1}},
    {5, {1, 0, 0}, {0, 1, 0}},    {15, {1, 0, 0}, {0, 1, 0}},  {6, {-1, 0, 0}, {0, 1, 0}},
    {16, {-1, 0, 0}, {0, 1, 0}},  {20, {-0.6, -0.6, 0.6}, {0, 0, 1}},
    {21, {0, -1, 0}, {0, 0, 1}},  {22, {0, 1, 0}, {0, 0, 1}},  {23, {0, 0, 1}, {0, 1, 0}},
    {24, {0, 0, -1}, {0, -1, 0}}, {25, {1, 0, 0}, {0, 0, 1}},  {26, {-1, 0, 0}, {0, 0, 1}},
};

// Standard views that switch to parallel projection (11 to 16 keep it).
bool IsParallelView(int16_t code) { return code < 11 || code > 16; }

// The coefficients are not normalised: the eye vector of code 20 has length sqrt(1.08), so its
// offset is about 1.04 times m_distance.
GP_Vector<double> InFrame(const GP_Frame<double>& f, const double c[3]) {
  return f.xAxis * c[0] + f.yAxis * c[1] + f.zAxis * c[2];
}

}  // namespace

GL_RelativeCamera::GL_RelativeCamera(const WCHAR* name) : GL_Camera(name) {}

GL_RelativeCamera::GL_RelativeCamera(const GL_Camera* camera) : GL_Camera(nullptr) {
  Assign(camera);
}

bool GL_RelativeCamera::IsRelative() const { return true; }

void GL_RelativeCamera::SetFrame(const GP_Frame<double>& frame) { m_referenceFrame = frame; }

void GL_RelativeCamera::SetViewType(int16_t code) {
  // A cross section has no fixed direction, so the eye stays and there is no notification from
  // here.
  if (code == kCrossSection) {
    RecordViewType(code);
    m_projection = kParallel;
    return;
  }
  for (const RelativeView& view : kRelativeViews) {
    if (view.code != code) continue;
    PlaceEye(InFrame(m_referenceFrame, view.eye) * m_distance, InFrame(m_referenceFrame, view.up));
    RecordViewType(code);
    if (IsParallelView(code)) m_projection = kParallel;
    // Follows RecordViewType so that the current type ends as free although the isometric view was
    // recorded.
    if (code == kIsometric) m_viewType = kFree;
    Notify();
    return;
  }
}

// The sign and axis depend on which way the view looks. For a target at (4, -2, 6) in the frame,
// view 1 gives -4, view 2 gives 4 and view 5 gives 2. Views not listed, such as free ones, use the
// stored offset.
double GL_RelativeCamera::GetViewX() const {
  const GP_Point<double> p = m_referenceFrame.ToFrame(m_target);
  switch (m_viewType) {
    case 1: case 3: case 4: case 10: case 21: case 23: case 24: return -p.x;
    case 2: case 22: return p.x;
    case 5: case 25: return -p.y;
    case 6: case 26: return p.y;
    default: return m_viewX;
  }
}

double GL_RelativeCamera::GetViewY() const {
  const GP_Point<double> p = m_referenceFrame.ToFrame(m_target);
  switch (m_viewType) {
    case 1: case 2: case 3: case 5: case 6: case 10: case 23: return -p.y;
    case 4: case 21: case 22: case 25: case 26: return -p.z;
    case 24: return p.y;
    default: return m_viewY;
  }
}
