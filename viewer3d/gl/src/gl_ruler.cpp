/*
 * Computes the tick spacing and band sizes of a viewport ruler and handles the mouse in its
 * corner. The order of calls matters: SetRectangle supplies the pixel size that SetWorldWindow
 * needs to convert the band into world units, and ComputeTicks uses the exponent and band width
 * left by SetWorldWindow. A new rectangle or world window marks the ticks as not ready until
 * ComputeTicks runs again.
 */
#include "viewer3d/gl/gl_ruler.h"

#include <cmath>

#include "viewer3d/gl/src/decade.h"

namespace {
bool g_rulerMenuEnabled = true;
}  // namespace

bool GL_IsRulerMenuEnabled() { return g_rulerMenuEnabled; }

void GL_SetRulerMenuEnabled(bool enabled) { g_rulerMenuEnabled = enabled; }

GL_Ruler::GL_Ruler(int minimumDensity, int maximumDensity, double unitScale)
    : GL_Drawable(unitScale), m_minimumDensity(minimumDensity), m_maximumDensity(maximumDensity) {}

// Values derived from the world window, such as steps, tick ends and the decade exponent, are not
// in this list; SetWorldWindow and ComputeTicks work them out for the copy.
GL_Ruler::GL_Ruler(const GL_Ruler& other)
    : GL_Drawable(other),
      m_hover(other.m_hover),
      m_textColor(other.m_textColor),
      m_faceColor(other.m_faceColor),
      m_highlightColor(other.m_highlightColor),
      m_shadowColor(other.m_shadowColor),
      m_x(other.m_x),
      m_y(other.m_y),
      m_width(other.m_width),
      m_height(other.m_height),
      m_collapsedBandWidth(other.m_collapsedBandWidth),
      m_minimumDensity(other.m_minimumDensity),
      m_maximumDensity(other.m_maximumDensity),
      m_bandWidth(other.m_bandWidth),
      m_left(other.m_left),
      m_right(other.m_right),
      m_bottom(other.m_bottom),
      m_top(other.m_top),
      m_near(other.m_near),
      m_far(other.m_far),
      m_offsetX(other.m_offsetX),
      m_offsetY(other.m_offsetY),
      m_viewport(other.m_viewport),
      m_tracking(other.m_tracking),
      m_expanded(other.m_expanded),
      m_gridShown(other.m_gridShown),
      m_shown(other.m_shown),
      m_lastMouseX(other.m_lastMouseX),
      m_lastMouseY(other.m_lastMouseY),
      m_labelOffset(other.m_labelOffset) {}

void GL_Ruler::SetColors(const GL_Color& text, const GL_Color& face, const GL_Color& highlight,
                         const GL_Color& shadow) {
  m_textColor = text;
  m_faceColor = face;
  m_highlightColor = highlight;
  m_shadowColor = shadow;
}

void GL_Ruler::SetRectangle(int x, int y, int width, int height) {
  m_x = x;
  m_y = y;
  m_width = width;
  m_height = height;
  m_ticksReady = false;
}

void GL_Ruler::SetOffsets(float x, float y) {
  m_offsetX = x;
  m_offsetY = y;
}

// An empty rectangle has no band in world units (instead of infinity).
void GL_Ruler::SetWorldWindow(float left, float right, float bottom, float top, float nearZ,
                              float farZ) {
  m_left = left;
  m_right = right;
  m_bottom = bottom;
  m_top = top;
  m_near = nearZ;
  m_far = farZ;
  m_middleDepth = -(m_near + m_far) / 2.0;
  // The mean of height and width, divided by the minimum density: a 200 by 100 window with density
  // 10 gives 15 units per division. The density must not be zero.
  m_lengthPerDivision = ((m_top - m_bottom) + (m_right - m_left)) / 2.0 / m_minimumDensity;
  m_decadeExponent = gl_detail::DecadeExponent(m_lengthPerDivision, GL_GetUnitScale());
  m_ticksReady = false;
  // Converts the band from pixels to world units, less 2 pixels. A 22 pixel band in a 400 pixel
  // width showing 200 units becomes 20 / 400 * 200 = 10.
  m_bandWidthX = m_width > 0 ? (m_bandWidth - 2.0) / m_width * (m_right - m_left) : 0.0;
  m_bandWidthY = m_height > 0 ? (m_bandWidth - 2.0) / m_height * (m_top - m_bottom) : 0.0;
  m_bandWidthX03 = 0.3 * m_bandWidthX;
  m_bandWidthY03 = 0.3 * m_bandWidthY;
}

void GL_Ruler::ComputeLevel(int level, double power) {
  const double step = std::pow(10.0, power) * GL_GetUnitScale();
  m_step[level] = step;
  // X ticks are rounded inward and y ticks outward. With step 10 and a range from -23 to 47, x
  // runs from -20 to 40 and y from -30 to 50.
  m_firstX[level] = std::ceil(m_left / step) * step;
  m_lastX[level] = std::floor(m_right / step) * step;
  m_lowestY[level] = std::floor(m_bottom / step) * step;
  m_highestY[level] = std::ceil(m_top / step) * step;
  m_density[level] = ((m_top - m_bottom) + (m_right - m_left)) / 2.0 / step;
}

void GL_Ruler::ComputeTicks() {
  // Level 2 is the coarsest and level 0 the finest, a factor of ten apart: exponent 1 at unit
  // scale 1 gives steps of 100, 10 and 1.
  ComputeLevel(2, m_decadeExponent + 1.0);
  ComputeLevel(1, m_decadeExponent);
  ComputeLevel(0, m_decadeExponent - 1.0);
  m_ticksReady = true;
  m_labelOffset = m_bandWidthX / 3.0;
}

// Tests the square at the top left, with y counted upward from the viewport's bottom. A band of 20
// in a height of 300 with inset 3 accepts 3 < x < 17 and 283 < y < 297. The full band width counts
// even while the ruler is collapsed.
bool GL_Ruler::InCorner(int x, int y, int inset) const {
  return inset < x && x < m_bandWidth - inset && m_height - m_bandWidth + inset < y &&
         y < m_height - inset;
}

bool GL_Ruler::OnClick(int x, int y) {
  if (!InCorner(x, y, 3)) return false;
  m_expanded = !m_expanded;
  return true;
}

bool GL_Ruler::IsOverMenuCorner(int, int x, int y) const {
  return InCorner(x, y, 3) && g_rulerMenuEnabled;
}

bool GL_Ruler::OnMouseMove(int x, int y) {
  m_lastMouseX = x;
  m_lastMouseY = y;
  m_hover = InCorner(x, y, 1);
  // Hover uses a smaller inset than a click, so the highlight begins slightly outside the
  // clickable area. The result reports tracking, not hover.
  return m_tracking;
}

int GL_Ruler::GetBandWidth() const { return m_expanded ? m_bandWidth : m_collapsedBandWidth; }
