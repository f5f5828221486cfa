/*
 * Places one view rectangle in its window, routes pointer events to a renderer and changes the
 * camera the view looks through. Layout takes each side from a splitter bar where one is attached
 * and from the relative rectangle otherwise. SetRect, FitBox and SetStandardView save the current
 * camera in m_state before they act, and SwapPreviousCamera exchanges the live camera with that
 * saved one. Layout, CenterOn and SetCamera leave the saved camera as it is, so they add no step
 * to go back to.
 */
#include "viewer3d/views/ox_viewport.h"

#include <cmath>
#include <memory>

#include "viewer3d/gl/gl_relative_camera.h"

namespace {

// Nearest integer, halves going up.
int OxViewportNearest(double value) { return static_cast<int>(std::floor(value + 0.5)); }

OX_State OxViewportStateOf(const GL_Camera* camera) { return camera ? OX_State(*camera) : OX_State(); }

// Both conditions count: a failed call is unhandled whatever it wrote, and VARIANT_TRUE is -1, so
// a renderer that writes 1 is read as "not handled".
bool OxViewportAnswer(HRESULT hr, VARIANT_BOOL handled) { return SUCCEEDED(hr) && handled == VARIANT_TRUE; }

}  // namespace

OX_Viewport::OX_Viewport(int x, int y, int width, int height, const GL_Camera* camera, int border)
    : OX_Viewport(x, y, width, height, 0, camera, border) {}

OX_Viewport::OX_Viewport(int x, int y, int width, int height, int layoutValue, const GL_Camera* camera,
                         int border)
    : m_viewport(x, y, width, height, camera, border),
      m_layoutValue(layoutValue),
      m_state(OxViewportStateOf(camera)) {}

// The copy refers to the same bars as the source, so moving a bar affects the next Layout of both.
OX_Viewport::OX_Viewport(const OX_Viewport& other)
    : OX_Object(other),
      m_kind(other.m_kind),
      m_viewport(other.m_viewport),
      m_layoutValue(other.m_layoutValue),
      m_viewCode(other.m_viewCode),
      m_top(other.m_top),
      m_bottom(other.m_bottom),
      m_left(other.m_left),
      m_right(other.m_right),
      m_relX(other.m_relX),
      m_relY(other.m_relY),
      m_relWidth(other.m_relWidth),
      m_relHeight(other.m_relHeight),
      m_state(other.m_state) {}

OX_Viewport::~OX_Viewport() {
  m_top = m_bottom = m_left = m_right = nullptr;
}

void OX_Viewport::ResetLayout() {
  SetRelativeRect(0.0f, 0.0f, 1.0f, 1.0f);
  m_top = m_bottom = m_left = m_right = nullptr;
}

void OX_Viewport::SetRelativeRect(float x, float y, float width, float height) {
  m_relX = x;
  m_relY = y;
  m_relWidth = width;
  m_relHeight = height;
}

void OX_Viewport::Layout(int width, int height) {
  const double w = width, h = height;
  // Positions count from the bottom and left. With h = 600 and a 4-pixel bar at 0.5, the view
  // above starts at 300 + 2 = 302, while the view below gets height 300 - 2 = 298, which leaves
  // the bar's own pixels free.
  const int y = m_bottom ? static_cast<int>(h * m_bottom->GetPosition() + m_bottom->GetWidth() / 2)
                         : OxViewportNearest(h * m_relY);
  const int x = m_left ? static_cast<int>(w * m_left->GetPosition() + m_left->GetWidth() / 2)
                       : OxViewportNearest(w * m_relX);
  int vh;
  if (m_top) {
    vh = static_cast<int>(h * m_top->GetPosition() - m_top->GetWidth() / 2 - y);
  } else {
    // Clipping to the remaining space stops two rounded halves from overlapping the edge: at
    // height 101 an upper half starts at 51 and gets 50, not 51.
    vh = height - y < h * m_relHeight ? height - y : OxViewportNearest(h * m_relHeight);
  }
  int vw;
  if (m_right) {
    vw = static_cast<int>(w * m_right->GetPosition() - m_right->GetWidth() / 2 - x);
  } else {
    vw = width - x < w * m_relWidth ? width - x : OxViewportNearest(w * m_relWidth);
  }
  // A bar dragged to the window's edge collapses its neighbour: an empty
  // rectangle, never a negative one.
  m_viewport.SetWindowRect(x, y, vw > 0 ? vw : 0, vh > 0 ? vh : 0);
}

void OX_Viewport::SetRect(int x, int y, int width, int height) {
  m_state.CaptureCamera(m_viewport);
  m_viewport.SetWindowRect(x, y, width, height);
}

void OX_Viewport::FitBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum) {
  m_state.CaptureCamera(m_viewport);
  if (GL_Camera* camera = m_viewport.GetCamera()) camera->FitBox(minimum, maximum, true);
}

// The copy must come first, because the capture overwrites m_state. Without an earlier camera the
// view stays, but the current one is now saved; a second call then has something to return to.
void OX_Viewport::SwapPreviousCamera() {
  OX_State previous(m_state);
  m_state.CaptureCamera(m_viewport);
  if (!previous.HasCamera()) return;
  m_viewport.SetCamera(new GL_RelativeCamera(previous.GetCamera()));
  // The lock is not part of the saved state, so it is derived again from the view type, with the
  // range SetStandardView locks.
  const int type = m_viewport.GetCamera()->GetViewType();
  m_viewport.SetLocked(type >= 1 && type <= 10);
}

void OX_Viewport::CenterOn(const GP_Point<double>& point) {
  if (GL_Camera* camera = m_viewport.GetCamera()) camera->MoveTo(point, true);
}

// Types 1 to 10 also lock the view; 0 and 11 to 99 leave the lock alone. Outside 0 to 99 the
// camera keeps its view, though it is still captured.
void OX_Viewport::SetStandardView(int type) {
  if (type >= 1 && type <= 10) SetLocked(true);
  m_state.CaptureCamera(m_viewport);
  GL_Camera* camera = m_viewport.GetCamera();
  if (camera && type >= 0 && type < 100) camera->SetViewType(static_cast<int16_t>(type));
}

// An existing camera is overwritten in place, so pointers to it stay valid.
void OX_Viewport::SetCamera(const GL_Camera& camera) {
  if (GL_Camera* own = m_viewport.GetCamera())
    own->CopyFrom(camera);
  else
    m_viewport.SetCamera(new GL_RelativeCamera(&camera));
}

// The right and top edges are excluded, so views that touch never both claim a pixel, and an empty
// rectangle contains none.
bool OX_Viewport::Contains(int x, int y) const {
  return x >= GetX() && x < GetX() + GetWidth() && y >= GetY() && y < GetY() + GetHeight();
}

bool OX_Viewport::OnClick(IKSGraphics* renderer, int x, int y) {
  if (!renderer) return false;
  VARIANT_BOOL handled = VARIANT_FALSE;
  return OxViewportAnswer(renderer->OnClickViewport(RecordHandle(), x, y, &handled), handled);
}

bool OX_Viewport::OnRightClick(IKSGraphics* renderer, int x, int y) {
  if (!renderer) return false;
  VARIANT_BOOL handled = VARIANT_FALSE;
  return OxViewportAnswer(renderer->OnRightClickViewport(RecordHandle(), x, y, &handled), handled);
}

bool OX_Viewport::OnMouseMove(IKSGraphics* renderer, int x, int y) {
  if (!renderer) return false;
  VARIANT_BOOL handled = VARIANT_FALSE;
  return OxViewportAnswer(renderer->OnMouseMoveViewport(RecordHandle(), x, y, &handled), handled);
}
