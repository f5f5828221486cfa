/*
 * Owns a copy of a text together with its position, colours and font choice. SetText and the copy
 * operations duplicate the string, so callers keep ownership of theirs, and the destructor frees
 * the copy.
 */
#include "viewer3d/gl/gl_text.h"

#include <algorithm>

#include "platform/com/com_guard.h"

namespace {
// A copy of text that keeps "no text" (null) apart from empty text.
BSTR CopyText(BSTR text) { return text ? ks::NewBstr(ks::BstrView(text)) : nullptr; }
}  // namespace

GL_Text::GL_Text() : GL_Drawable(-1.0) {}

GL_Text::GL_Text(const GL_Text& other)
    : GL_Drawable(other),
      m_text(CopyText(other.m_text)),
      m_length(other.m_length),
      m_position(other.m_position),
      m_shadow(other.m_shadow),
      m_textColor(other.m_textColor),
      m_shadowColor(other.m_shadowColor),
      m_fontIndex(other.m_fontIndex),
      m_fontHeight(other.m_fontHeight),
      m_userFontIndex(other.m_userFontIndex),
      m_reserved(other.m_reserved) {
  if (!m_text) m_length = 0;
}

GL_Text& GL_Text::operator=(const GL_Text& other) {
  if (this == &other) return *this;
  // The string is copied before anything changes, so a failed copy leaves this object whole. After
  // the swap, the temporary's destructor frees the old text.
  GL_Text copy(other);
  std::swap(m_text, copy.m_text);
  GL_Drawable::operator=(other);
  m_length = copy.m_length;
  m_position = other.m_position;
  m_shadow = other.m_shadow;
  m_textColor = other.m_textColor;
  m_shadowColor = other.m_shadowColor;
  m_fontIndex = other.m_fontIndex;
  m_fontHeight = other.m_fontHeight;
  m_userFontIndex = other.m_userFontIndex;
  m_reserved = other.m_reserved;
  return *this;
}

GL_Text::~GL_Text() { SysFreeString(m_text); }

uint16_t GL_Text::SetText(BSTR text) {
  // Copying before freeing also lets a caller pass this object's own text.
  BSTR copy = CopyText(text);  // first: a failed copy leaves the text as it was
  SysFreeString(m_text);
  m_text = copy;
  // Limits the count, not the string: m_text keeps its full length. Null text counts as 0.
  m_length = static_cast<uint16_t>(std::min<UINT>(SysStringLen(m_text), kMaxLength));
  return m_length;
}

uint16_t GL_Text::SetPositionAndText(const GP_Point<double>& position, BSTR text) {
  m_position = position;
  return SetText(text);
}

void GL_Text::SetColors(const GL_Color& textColor, const GL_Color& shadowColor) {
  m_textColor = textColor;
  m_shadowColor = shadowColor;
}
