/*
 * Stores a colour as three floats and derives contrasting, shaded, scaled and blended colours from
 * it. Each derived colour passes through Set, directly or by the constructor, so its components
 * are capped at one; a weighted brightness decides between the light and dark variants.
 */
#include "viewer3d/gl/gl_color.h"

#include <algorithm>

namespace {
// Caps the upper end only; a negative component passes unchanged.
float CapAtOne(float value) { return value > 1.0f ? 1.0f : value; }
}  // namespace

GL_Color::GL_Color(float red, float green, float blue) { Set(red, green, blue); }

void GL_Color::Set(float red, float green, float blue) {
  m_red = CapAtOne(red);
  m_green = CapAtOne(green);
  m_blue = CapAtOne(blue);
}

bool GL_Color::IsDark() const {
  // The weights add up to 1, so a grey of 0.5 weighs 0.5 and is dark, while yellow (1, 1, 0)
  // weighs 0.8 and is light.
  return (m_red + m_green) * 0.4f + m_blue * 0.2f < 0.7f;
}

void GL_Color::SetContrast(const GL_Color& colour) {
  const float value = colour.IsDark() ? 1.0f : 0.0f;
  Set(value, value, value);
}

void GL_Color::SetShade(const GL_Color& colour) {
  if (colour.IsDark()) {
    auto lighter = [](float v) { return std::min(v + 0.3f, 0.95f); };
    Set(lighter(colour.m_red), lighter(colour.m_green), lighter(colour.m_blue));
  } else {
    auto darker = [](float v) { return std::max(v - 0.3f, 0.05f); };
    Set(darker(colour.m_red), darker(colour.m_green), darker(colour.m_blue));
  }
}

GL_Color GL_Color::Scale(float factor) const {
  return GL_Color(m_red * factor, m_green * factor, m_blue * factor);
}

GL_Color GL_Color::Blend(const GL_Color& a, const GL_Color& b, double t) {
  auto mix = [t](float x, float y) { return static_cast<float>((1.0 - t) * x + t * y); };
  return GL_Color(mix(a.m_red, b.m_red), mix(a.m_green, b.m_green), mix(a.m_blue, b.m_blue));
}

bool GL_Color::operator==(const GL_Color& other) const {
  return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue;
}
