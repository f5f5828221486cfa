// GL_TextLabel: a label showing one or two lines of text, rendered into the
// label's RGBA pixels (text colour on the fill colour) whenever the text,
// colours or font change. The renderer calls RenderText itself for a label
// that has no pixels yet.
//
// Texts longer than 180 characters are cut and marked with "(…)" on a line
// of its own. Font height and box margins follow the module's label scale.
//
//   GL_TextLabel label(hdc, u"Arial", 14, true, false, textColor, fillColor);
//   label.SetText(u"Distance");
//   label.SetSecondLine(u"12.50 mm");
#pragma once

#include <string>

#include "platform/base/wstr.h"
#include "platform/gdi/font_face.h"
#include "viewer3d/gl/gl_bitmap_label.h"

class GL_TextLabel : public GL_BitmapLabel {
 public:
  static constexpr size_t kMaxTextLength = 180;
  static constexpr LONG kNormalWeight = 500;

  explicit GL_TextLabel(HDC context);
  GL_TextLabel(HDC context, const WCHAR* face, int height, bool bold, bool italic,
               const GL_Color& textColor, const GL_Color& fillColor);

  // The third virtual operation: renders the text into the pixels.
  virtual void RenderText();

  void SetText(const WCHAR* text);
  // Null or empty removes the second line.
  void SetSecondLine(const WCHAR* text);
  // Copies the second line, cut to fit `length` characters with the
  // terminator; zeros when there is none.
  void GetSecondLine(WCHAR* buffer, size_t length) const;
  void SetTextColor(const GL_Color& colour);
  GL_Color GetTextColor() const { return m_textColor; }
  void SetFillColor(const GL_Color& colour);
  void SetUnderline(bool underline);
  void SetFont(const LOGFONTW& font);
  LOGFONTW GetFont() const { return m_font; }

  const ks::wstring& GetText() const { return m_text; }
  bool HasSecondLine() const { return m_hasSecondLine; }
  bool IsUnderlined() const { return m_underline; }
  int GetBitmapWidth() const { return m_bitmapWidth; }
  int GetBitmapHeight() const { return m_bitmapHeight; }

 private:
  LOGFONTW m_font{};
  ks::wstring m_text;
  ks::wstring m_secondLine;
  int m_bitmapWidth = 0;
  int m_bitmapHeight = 0;
  GL_Color m_textColor{0.1f, 0.1f, 0.1f};
  bool m_underline = false;
  bool m_hasSecondLine = false;
};
