/*
 * Works out where the lines of three nested decade spacings fall in a world window and how
 * strongly each is coloured. SetWorldWindow derives the middle exponent, from which ComputeLevels
 * fills the per-level arrays; changing the window or band marks them as out of date. SetBandWidth
 * needs the client size and window first, and the colours are read when the levels are computed.
 */
#include "viewer3d/gl/gl_grid.h"

#include <cmath>

#include "viewer3d/gl/src/decade.h"

GL_Grid::GL_Grid(int minimumDensity, int maximumDensity, double unitScale)
    : GL_Drawable(unitScale), m_minimumDensity(minimumDensity), m_maximumDensity(maximumDensity) {}

const GL_Color& GL_Grid::SetBackgroundColor(const GL_Color& colour) {
  m_backgroundColor = colour;
  return m_backgroundColor;
}

void GL_Grid::SetClientSize(int width, int height) {
  m_clientWidth = width;
  m_clientHeight = height;
}

void GL_Grid::SetOffsets(float x, float y) {
  m_offsetX = x;
  m_offsetY = y;
}

// An empty drawing area has no band in world units (instead of infinity).
void GL_Grid::SetBandWidth(int bandPixels) {
  m_bandWidthX = m_clientWidth > 0 ? (m_right - m_left) * bandPixels / m_clientWidth : 0.0;
  m_bandWidthY = m_clientHeight > 0 ? (m_top - m_bottom) * bandPixels / m_clientHeight : 0.0;
  m_bandWidthX3 = m_bandWidthX / 3.0;
  m_bandWidthY3 = m_bandWidthY / 3.0;
  m_levelsReady = 0;
}

void GL_Grid::SetWorldWindow(float left, float right, float bottom, float top, float nearZ,
                             float farZ) {
  m_left = left;
  m_right = right;
  m_bottom = bottom;
  m_top = top;
  m_near = nearZ;
  m_far = farZ;
  m_middleDepth = -(m_near + m_far) / 2.0;
  m_lengthPerDivision = ((m_top - m_bottom) + (m_right - m_left)) / 2.0 / m_minimumDensity;
  m_decadeExponent = gl_detail::DecadeExponent(m_lengthPerDivision, GL_GetUnitScale());
  m_levelsReady = 0;
}

void GL_Grid::ComputeLevel(int level, double power) {
  if (level < 0 || level >= kLevels) return;
  const double step = std::pow(10.0, power) * GL_GetUnitScale();
  m_step[level] = step;
  // Rounds inwards to multiples of the step: with step 10, a window from -23 to 47 has lines from
  // -20 to 40.
  m_firstX[level] = std::ceil(m_left / step) * step;
  m_lastX[level] = std::floor(m_right / step) * step;
  m_firstY[level] = std::ceil(m_bottom / step) * step;
  m_lastY[level] = std::floor(m_top / step) * step;
  m_density[level] = ((m_right - m_left) + (m_top - m_bottom)) / 2.0 / step;
  const double t = gl_detail::LevelStrength(m_density[level], m_minimumDensity, m_maximumDensity);
  m_levelColor[level] = GL_Color::Blend(m_backgroundColor, m_lineColor, t);
}

void GL_Grid::ComputeLevels() {
  // For a 100 x 100 window, minimum density 10 and unit scale 1, the exponent is 1, so levels 0, 1
  // and 2 get steps 1, 10 and 100.
  ComputeLevel(2, m_decadeExponent + 1.0);
  ComputeLevel(1, m_decadeExponent);
  ComputeLevel(0, m_decadeExponent - 1.0);
  m_levelsReady = 1;
}
