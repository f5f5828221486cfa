// GL_RasterText: a GL_Text drawn with the raster fonts, optionally on a
// bevelled box; used for view names, overlay messages, ruler ticks and axis
// letters. Measuring needs a device context in the tag (SetTag); without one
// the measured size stays as it was.
//
//   GL_RasterText label;
//   label.SetTag(reinterpret_cast<INT_PTR>(hdc));
//   label.SetBoxColor(0.9f, 0.9f, 0.4f);
//   label.SetWindowPosition(10, 20);
//   label.SetTextAndMeasure(ks::Bstr(u"Front"), true);
#pragma once

#include "viewer3d/gl/gl_text.h"

class GL_RasterText : public GL_Text {
 public:
  GL_RasterText();

  // Box := (r, g, b); dark := (0.6r, 0.6g, 0.7b); light := (1.3r, 1.3g, 1.4b),
  // each capped at 1.
  void SetBoxColor(float red, float green, float blue);
  // Returns the font height 13 + 2 x index.
  uint16_t SetFont(uint16_t fontIndex);
  void SetWindowPosition(double x, double y);
  void SetTextAndMeasure(BSTR text, bool force);
  void SetPositionTextAndMeasure(const GP_Point<double>& position, BSTR text, bool force);
  void Measure();

  void SetBox(bool box) { m_box = box; }
  void SetUnderline(bool underline) { m_underline = underline; }
  void SetSunken(bool sunken) { m_sunken = sunken; }
  void SetUseUserFont(bool use) { m_useUserFont = use; }
  void SetOffsets(int x, int y) { m_offsetX = x, m_offsetY = y; }
  // The box content size in pixels, as Measure sets it.
  void SetContentSize(int width, int height) { m_width = width, m_height = height; }

  bool HasBox() const { return m_box; }
  bool IsUnderlined() const { return m_underline; }
  bool IsSunken() const { return m_sunken; }
  bool InWindowCoordinates() const { return m_windowCoordinates; }
  bool UsesUserFont() const { return m_useUserFont; }
  const GL_Color& GetBoxColor() const { return m_boxColor; }
  const GL_Color& GetLightColor() const { return m_lightColor; }
  const GL_Color& GetDarkColor() const { return m_darkColor; }
  int GetOffsetX() const { return m_offsetX; }
  int GetOffsetY() const { return m_offsetY; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

 private:
  bool m_box = false;
  bool m_underline = false;
  bool m_sunken = false;
  bool m_windowCoordinates = false;
  bool m_useUserFont = false;
  GL_Color m_boxColor;
  GL_Color m_lightColor;
  GL_Color m_darkColor;
  int m_offsetX = 0;
  int m_offsetY = 0;
  int m_width = 0;
  int m_height = 0;
};
