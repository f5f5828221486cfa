/*
 * Holds the box colours of a text drawn with raster fonts and measures its extent in pixels. The
 * measuring setters store the text first and then call Measure, but only when a box is drawn or
 * the caller forces it; otherwise the former width and height remain.
 */
#include "viewer3d/gl/gl_raster_text.h"

#include "viewer3d/gl/gl_raster_fonts.h"

GL_RasterText::GL_RasterText() { SetBoxColor(0.9f, 0.9f, 0.4f); }

void GL_RasterText::SetBoxColor(float red, float green, float blue) {
  m_boxColor.Set(red, green, blue);
  m_darkColor.Set(0.6f * red, 0.6f * green, 0.7f * blue);
  m_lightColor.Set(1.3f * red, 1.3f * green, 1.4f * blue);
}

uint16_t GL_RasterText::SetFont(uint16_t fontIndex) {
  m_fontIndex = fontIndex;
  // Must match the height in GL_RasterFonts::FixedFontDescription: index 2 gives 17 in both.
  m_fontHeight = static_cast<uint16_t>(13 + 2 * fontIndex);
  return m_fontHeight;
}

void GL_RasterText::SetWindowPosition(double x, double y) {
  m_position = GP_Point<double>(x, y, 0.0);
  m_windowCoordinates = true;
}

void GL_RasterText::SetTextAndMeasure(BSTR text, bool force) {
  SetText(text);
  if (m_box || force) Measure();
}

void GL_RasterText::SetPositionTextAndMeasure(const GP_Point<double>& position, BSTR text,
                                              bool force) {
  SetPositionAndText(position, text);
  if (m_box || force) Measure();
}

void GL_RasterText::Measure() {
  if (m_tag == 0) return;
  HDC context = reinterpret_cast<HDC>(m_tag);
  ks::gdi::FontFace* font = m_useUserFont ? GL_RasterFonts::GetUserFont(m_userFontIndex, context)
                                          : GL_RasterFonts::GetFixedFont(m_fontIndex);
  const ks::gdi::TextExtent extent = font ? font->Measure(GetTextView()) : ks::gdi::TextExtent{};
  // Without a font or a usable width, 10 pixels per character stand in: 5 characters give 50.
  m_width = extent.width < 1 ? 10 * m_length : extent.width;
  m_height = extent.height;
}
