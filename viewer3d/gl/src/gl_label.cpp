/*
 * Keeps a label's colours and box and tests pixels against it. SetColor derives a lighter and a
 * darker edge colour from the fill. UpdateColors then picks among them by the raised and
 * highlighted state, so it must run after either changes.
 */
#include "viewer3d/gl/gl_label.h"

#include <algorithm>
#include <cmath>

GL_Label::GL_Label(HDC context, float red, float green, float blue) : GL_Drawable(-1.0) {
  m_tag = reinterpret_cast<INT_PTR>(context);
  SetColor(GL_Color(red, green, blue));
}

void GL_Label::SetColor(const GL_Color& colour) {
  m_fillColor = colour;
  m_lightColor = colour.Scale(1.4f);
  m_darkColor = colour.Scale(0.6f);
}

void GL_Label::UpdateColors() {
  m_currentFill = m_fillColor;
  if (m_highlighted) {
    m_currentTopLeft = m_currentBottomRight = m_highlightColor;
  } else {
    m_currentTopLeft = m_raised ? m_lightColor : m_darkColor;
    m_currentBottomRight = m_raised ? m_darkColor : m_lightColor;
  }
}

void GL_Label::SetIcon(int resourceId, const WCHAR* module) {
  // The first icon stays: a later call with another resource has no effect.
  if (!m_icon) m_icon.reset(new GL_Image(resourceId, module, 1.0f));
}

void GL_Label::SetOffset(int x, int y) {
  m_offsetX = x;
  m_offsetY = y;
}

void GL_Label::SetBoxHeight(int height) { m_boxHeight = std::max(height, kMinimumBoxHeight); }

// The low byte of mode asks for the interior, the high byte for the frame strip just inside the
// box. At scale 1 a 100 by 20 box at the origin has its interior at 2 < x < 98 and 1 < y < 19.
bool GL_Label::HitTest(int x, int y, int mode) const {
  const double s = GL_GetLabelScale();
  const double x0 = m_windowPosition.x;
  const double y0 = m_windowPosition.y;
  const double w = m_boxWidth;
  const double h = m_boxHeight;
  bool inside = false;
  if (mode & 0x00FF)
    inside = x0 + 2 * s < x && x < x0 + w - 2 * s && y0 + s < y && y < y0 + h - s;
  if ((mode & 0xFF00) && x0 < x && x < x0 + w && y0 < y && y < y0 + h) {
    const bool onFrame = std::fabs(y - (y0 + h)) <= s || std::fabs(y - y0) <= s ||
                         std::fabs(x - (x0 + w)) <= 2 * s || std::fabs(x - x0) <= 2 * s;
    if (onFrame) return true;
  }
  return inside;
}
