// GL_Text: a text anchored at a point, drawn by the renderer with its
// bitmap fonts (see GL_RasterText for the boxed, measured kind).
//
// The text is an owned BSTR of which at most 4080 characters are drawn.
// Font index 0..4 selects the fixed raster font (height 13 + 2 x index) whose
// display lists the renderer draws the text with.
//
//   GL_Text text;
//   text.SetPositionAndText(GP_Point<double>(1, 2, 3), ks::Bstr(u"Origin"));
#pragma once

#include <cstdint>

#include "platform/com/bstr.h"
#include "utility/gp_point.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"

class GL_Text : public GL_Drawable {
 public:
  static constexpr uint16_t kMaxLength = 4080;

  GL_Text();
  GL_Text(const GL_Text& other);
  GL_Text& operator=(const GL_Text& other);
  ~GL_Text() override;

  // Copies the BSTR's characters (null stays null; the text itself may be
  // passed back); returns the new drawn length. Throws std::bad_alloc, the
  // text unchanged, when memory runs out.
  uint16_t SetText(BSTR text);
  uint16_t SetPositionAndText(const GP_Point<double>& position, BSTR text);
  void SetColors(const GL_Color& textColor, const GL_Color& shadowColor);
  void SetPosition(const GP_Point<double>& position) { m_position = position; }
  void SetShadow(bool shadow) { m_shadow = shadow; }

  BSTR GetText() const { return m_text; }
  ks::wstring_view GetTextView() const { return ks::wstring_view(m_text ? m_text : u"", m_length); }
  uint16_t GetLength() const { return m_length; }
  const GP_Point<double>& GetPosition() const { return m_position; }
  bool HasShadow() const { return m_shadow; }
  const GL_Color& GetTextColor() const { return m_textColor; }
  const GL_Color& GetShadowColor() const { return m_shadowColor; }
  uint16_t GetFontIndex() const { return m_fontIndex; }
  uint16_t GetFontHeight() const { return m_fontHeight; }
  uint16_t GetUserFontIndex() const { return m_userFontIndex; }
  void SetUserFontIndex(uint16_t index) { m_userFontIndex = index; }

 protected:
  BSTR m_text = nullptr;
  uint16_t m_length = 0;
  GP_Point<double> m_position;
  bool m_shadow = true;
  GL_Color m_textColor;
  GL_Color m_shadowColor;
  uint16_t m_fontIndex = 0;
  uint16_t m_fontHeight = 13;
  uint16_t m_userFontIndex = 0;
  uint16_t m_reserved = 0;
};
