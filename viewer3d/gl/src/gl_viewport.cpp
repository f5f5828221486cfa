/*
 * Ties a window rectangle to a camera, a ruler and a grid, and converts between pixels, camera
 * fractions and world coordinates. SetWindowRect and SetWorldWindow store the two rectangles;
 * UpdateRuler and UpdateGrid then pass them on, so they must run after a change of size, world
 * window or camera. The viewport owns its camera, and the ruler holds a pointer back to the
 * viewport. Layout heights count upward from the window's bottom, while HitsRulerCorner takes a y
 * counted downward.
 */
#include "viewer3d/gl/gl_viewport.h"

#include <algorithm>
#include <cstdint>

#include "viewer3d/gl/gl_relative_camera.h"
#include "platform/gdi/sys_colors.h"

namespace {

// No indicator below 100 pixels; above that 18 percent of what exceeds 50, at most 180. A smaller
// side of 300 gives 45, and the limit is reached at 1050.
int CornerIndicatorSize(int width, int height) {
  const int smaller = std::min(width, height);
  if (smaller < 100) return 0;
  return std::min(static_cast<int>((smaller - 50) * 0.18), 180);
}

// A system colour as a 0..1 colour, each byte / 255.
GL_Color SystemColor(int index) {
  const COLORREF c = GetSysColor(index);
  // A COLORREF keeps red in the lowest byte, then green, then blue.
  return GL_Color((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f);
}

// Mouse coordinates arrive packed: only the low 16 bits count, signed.
int LowWord(int value) { return static_cast<int16_t>(value & 0xFFFF); }

}  // namespace

GL_Viewport::GL_Viewport() : GL_Drawable(-1.0) { m_ruler.SetViewport(this); }

GL_Viewport::GL_Viewport(int x, int y, int width, int height, const GL_Camera* camera, int border)
    : GL_Drawable(-1.0),
      m_highlightColor(SystemColor(COLOR_BTNHIGHLIGHT)),
      m_shadowColor(SystemColor(COLOR_BTNSHADOW)),
      m_faceColor(SystemColor(COLOR_BTNFACE)),
      m_textColor(SystemColor(COLOR_BTNTEXT)),
      m_x(x),
      m_y(y),
      m_width(width),
      m_height(height),
      m_border(border),
      m_camera(new GL_RelativeCamera(camera)) {
  m_ruler.SetColors(m_textColor, m_faceColor, m_highlightColor, m_shadowColor);
  m_ruler.SetViewport(this);
}

// The copy's ruler belongs to the copy, not to the viewport it came from.
GL_Viewport::GL_Viewport(const GL_Viewport& other)
    : GL_Drawable(other),
      m_highlightColor(other.m_highlightColor),
      m_shadowColor(other.m_shadowColor),
      m_faceColor(other.m_faceColor),
      m_textColor(other.m_textColor),
      m_x(other.m_x),
      m_y(other.m_y),
      m_width(other.m_width),
      m_height(other.m_height),
      m_left(other.m_left),
      m_right(other.m_right),
      m_bottom(other.m_bottom),
      m_top(other.m_top),
      m_near(other.m_near),
      m_far(other.m_far),
      m_border(other.m_border),
      m_cornerSize(other.m_cornerSize),
      m_locked(other.m_locked),
      m_camera(other.m_camera ? new GL_RelativeCamera(other.m_camera.get()) : nullptr),
      m_grid(other.m_grid),
      m_gridShown(other.m_gridShown),
      m_ruler(other.m_ruler),
      m_rulerShown(other.m_rulerShown) {
  std::copy(std::begin(other.m_modelView), std::end(other.m_modelView), m_modelView);
  std::copy(std::begin(other.m_projection), std::end(other.m_projection), m_projection);
  // The copied ruler still points at the source viewport until this call.
  m_ruler.SetViewport(this);
}

void GL_Viewport::SetWindowRect(int x, int y, int width, int height) {
  m_x = x;
  m_y = y;
  m_width = width;
  m_height = height;
  m_cornerSize = CornerIndicatorSize(width, height);
  m_ruler.SetRectangle(x, y, width, height);
}

// The ruler band takes the place of the left border. At x = 0 with a border of 2 and a band of 20,
// the client area starts at 20 with the ruler and at 2 without.
int GL_Viewport::GetClientX() const {
  return m_rulerShown ? m_x + m_ruler.GetBandWidth() : m_x + m_border;
}

int GL_Viewport::GetClientY() const { return m_y + m_border; }

int GL_Viewport::GetClientWidth() const {
  // With the ruler shown, the band replaces one of the two borders: a width of 400, a border of 2
  // and a band of 20 leave 378, against 396 without it.
  return m_rulerShown ? m_width - m_border - m_ruler.GetBandWidth() : m_width - 2 * m_border;
}

int GL_Viewport::GetClientHeight() const {
  return m_rulerShown ? m_height - m_border - m_ruler.GetBandWidth() : m_height - 2 * m_border;
}

bool GL_Viewport::HitsRulerCorner(int, int x, int y, int windowHeight) const {
  if (!m_rulerShown) return false;
  const int band = m_ruler.GetBandWidth();
  // Turns the downward y into a height above the window's bottom. For a viewport filling a 600
  // pixel window with a band of 20, y from 1 to 19 hits the corner.
  const int fromBottom = windowHeight - y;
  const int top = m_y + m_height;
  return m_x < x && x < m_x + band && top - band < fromBottom && fromBottom < top;
}

bool GL_Viewport::IsOnRuler(int x, int y) const {
  if (!m_rulerShown) return false;
  const int band = m_ruler.GetBandWidth();
  const int top = m_y + m_height;
  const bool inside = m_x <= x && x < m_x + m_width && m_y <= y && y < top;
  // The bands lie along the left and top edges; y already counts upward here.
  return inside && (x < m_x + band || y >= top - band);
}

void GL_Viewport::SetRulerVisible(bool visible) {
  // The size is judged at the time of this call. A viewport enlarged later needs another call
  // before its ruler appears.
  m_rulerShown = visible && m_width >= kMinimumRulerSize && m_height >= kMinimumRulerSize;
  m_ruler.SetShown(m_rulerShown);
}

void GL_Viewport::SetGridVisible(bool visible) {
  m_gridShown = visible;
  m_ruler.SetGridShown(visible);
}

void GL_Viewport::SetDepthRange(double nearZ, double farZ) {
  m_near = nearZ;
  m_far = farZ;
}

float GL_Viewport::CameraOffsetX() const {
  return m_camera ? static_cast<float>(m_camera->GetViewX()) : 0.0f;
}

float GL_Viewport::CameraOffsetY() const {
  return m_camera ? static_cast<float>(m_camera->GetViewY()) : 0.0f;
}

void GL_Viewport::SetWorldWindow(double left, double right, double bottom, double top,
                                 double nearZ, double farZ) {
  const double viewX = m_camera ? m_camera->GetViewX() : 0.0;
  const double viewY = m_camera ? m_camera->GetViewY() : 0.0;
  // The view offset is the negated target coordinate in a view such as code 1, so subtracting it
  // centres the window on the target. With the target at x = 5 the offset is -5, and -10..10
  // becomes -5..15.
  m_left = left - viewX;
  m_right = right - viewX;
  m_bottom = bottom - viewY;
  m_top = top - viewY;
  m_near = nearZ;
  m_far = farZ;
}

void GL_Viewport::UpdateRuler() {
  if (!m_rulerShown) return;
  // The pixel size comes first because SetWorldWindow divides by it, and ComputeTicks comes last
  // because it uses the results of SetWorldWindow.
  m_ruler.SetRectangle(m_x, m_y, m_width, m_height);
  m_ruler.SetOffsets(CameraOffsetX(), CameraOffsetY());
  m_ruler.SetWorldWindow(static_cast<float>(m_left), static_cast<float>(m_right),
                         static_cast<float>(m_bottom), static_cast<float>(m_top),
                         static_cast<float>(m_near), static_cast<float>(m_far));
  m_ruler.ComputeTicks();
}

void GL_Viewport::UpdateGrid(const GL_Color& background) {
  if (!m_gridShown || !m_ruler.IsGridShown()) return;
  m_grid.SetBackgroundColor(background);
  GL_Color lines;
  // The line colour is taken from the background, so it has to be set again when the background
  // changes.
  lines.SetContrast(background);
  m_grid.SetLineColor(lines);
  m_grid.SetClientSize(GetClientWidth(), GetClientHeight());
  m_grid.SetOffsets(CameraOffsetX(), CameraOffsetY());
  m_grid.SetWorldWindow(static_cast<float>(m_left), static_cast<float>(m_right),
                        static_cast<float>(m_bottom), static_cast<float>(m_top),
                        static_cast<float>(m_near), static_cast<float>(m_far));
  m_grid.SetBandWidth(m_ruler.GetBandWidth());
  m_grid.ComputeLevels();
}

// Without a drawing area (or a camera) there is nothing to zoom into.
void GL_Viewport::ZoomToPixelRect(int x1, int x2, int y1, int y2) {
  const double width = GetClientWidth();
  const double height = GetClientHeight();
  if (!m_camera || width <= 0 || height <= 0) return;
  const double clientX = GetClientX();
  // Same value as GetClientY: the ruler's horizontal band is at the top, so it does not raise the
  // lower edge.
  const double bottom = m_y + m_border;
  // Passes fractions of the client area: with clientX 20 and width 380, pixel 210 gives 190 / 380
  // = 0.5. Pixels outside the area give fractions below 0 or above 1.
  m_camera->ZoomWindow((LowWord(x1) - clientX) / width, (LowWord(x2) - clientX) / width,
                       (LowWord(y1) - bottom) / height, (LowWord(y2) - bottom) / height);
}

void GL_Viewport::SwapCameraZoom() {
  if (m_camera) m_camera->SwapZoom();
}

void GL_Viewport::ScaleCameraZoom(double factor) {
  if (!m_camera) return;
  // The old zoom is saved before it is overwritten, so SwapCameraZoom can return to it.
  m_camera->SetPreviousZoom(m_camera->GetZoom());
  m_camera->SetZoom(m_camera->GetZoom() * factor);
}

// In a parallel view the rays share the viewing direction and start at the point itself. In a
// perspective view the ray starts at the eye and runs through the point, which must therefore
// differ from the eye. Without a camera the ray looks down the negative z axis.
GL_PickRay GL_Viewport::GetPickRay(double x, double y, double z) const {
  const GP_Point<double> point(x, y, z);
  if (!m_camera) return {GP_UnitVector<double>(0.0, 0.0, -1.0), point};
  if (m_camera->IsParallel())
    return {GP_UnitVector<double>(m_camera->GetTarget() - m_camera->GetEye()), point};
  return {GP_UnitVector<double>(point - m_camera->GetEye()), m_camera->GetEye()};
}
