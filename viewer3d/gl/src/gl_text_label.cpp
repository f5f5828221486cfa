/*
 * Draws one or two lines of text into an RGBA bitmap for a bitmap label. The setters store their
 * value and then call RenderText, which rebuilds the whole bitmap from the stored text, font and
 * colours. Several changes in a row therefore render several times. The constructors only store
 * the font and colours, so the drawing starts with a setter.
 */
#include "viewer3d/gl/gl_text_label.h"

#include <algorithm>
#include <vector>

namespace {

LOGFONTW LabelFont(const WCHAR* face, int height, bool bold, bool italic) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = bold ? FW_BOLD : GL_TextLabel::kNormalWeight;
  font.lfItalic = italic ? 1 : 0;
  // A null face means Arial. Longer names are cut to leave room for the terminator in the zeroed
  // structure.
  const ks::wstring_view name = ks::WView(face ? face : u"Arial");
  const size_t n = std::min<size_t>(name.size(), LF_FACESIZE - 1);
  std::copy(name.begin(), name.begin() + n, font.lfFaceName);
  return font;
}

BYTE ToByte(double value) { return static_cast<BYTE>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5); }

}  // namespace

GL_TextLabel::GL_TextLabel(HDC context)
    : GL_BitmapLabel(context, 0.1f, 0.1f, 0.1f), m_font(LabelFont(u"Arial", 14, false, false)) {}

GL_TextLabel::GL_TextLabel(HDC context, const WCHAR* face, int height, bool bold, bool italic,
                           const GL_Color& textColor, const GL_Color& fillColor)
    : GL_BitmapLabel(context, fillColor.Red(), fillColor.Green(), fillColor.Blue()),
      m_font(LabelFont(face, height, bold, italic)),
      m_textColor(textColor) {}

void GL_TextLabel::SetText(const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  if (view.size() <= kMaxTextLength) {
    m_text = ks::wstring(view);
  } else {
    // The cut text gets a line of its own with an ellipsis, so the stored string is longer than
    // kMaxTextLength by that suffix.
    m_text = ks::wstring(view.substr(0, kMaxTextLength)) + u"\r\n(\u2026)";
  }
  RenderText();
}

void GL_TextLabel::SetSecondLine(const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  m_hasSecondLine = !view.empty();
  m_secondLine = ks::wstring(view);
  RenderText();
}

void GL_TextLabel::GetSecondLine(WCHAR* buffer, size_t length) const {
  if (!buffer || length == 0) return;
  // Zeroing the whole buffer also supplies the terminator: "ABCDE" into a buffer of 4 gives "ABC"
  // and a null. Without a second line the caller gets an empty string.
  std::fill(buffer, buffer + length, u'\0');
  if (!m_hasSecondLine) return;
  const size_t n = std::min(m_secondLine.size(), length - 1);
  std::copy(m_secondLine.begin(), m_secondLine.begin() + n, buffer);
}

void GL_TextLabel::SetTextColor(const GL_Color& colour) {
  m_textColor = colour;
  RenderText();
}

void GL_TextLabel::SetFillColor(const GL_Color& colour) {
  // The fill must be stored before rendering, because RenderText blends the text into m_fillColor.
  SetColor(colour);
  RenderText();
}

void GL_TextLabel::SetUnderline(bool underline) {
  m_underline = underline;
  m_font.lfUnderline = underline ? 1 : 0;
  RenderText();
}

void GL_TextLabel::SetFont(const LOGFONTW& font) {
  m_font = font;
  // The incoming font's own underline flag is overridden, so the choice made with SetUnderline
  // survives a change of font.
  m_font.lfUnderline = m_underline ? 1 : 0;
  RenderText();
}

// The text is drawn top-left in a bitmap as wide as the text rounded up to
// 8 pixels and as high as the text, then handed to the label as RGBA rows
// from the bottom up. A font that cannot be opened leaves the pixels as
// they are.
void GL_TextLabel::RenderText() {
  // Empty text leaves the former bitmap in place, and a second line alone is not drawn.
  if (m_text.empty()) return;
  ks::wstring text = m_text;
  if (m_hasSecondLine) text += u"\r\n" + m_secondLine;
  LOGFONTW scaled = m_font;
  // The scale goes into a copy; storing it in m_font would multiply it again at the next
  // rendering.
  scaled.lfHeight = static_cast<LONG>(m_font.lfHeight * GL_GetLabelScale());
  const auto font = ks::gdi::FontFace::Open(scaled, nullptr);
  if (!font) return;
  const ks::gdi::TextExtent extent = font->Measure(text);
  // A width of 13 becomes 20 / 8 * 8 = 16; a width of 16 stays.
  const int width = (extent.width + 7) / 8 * 8;
  const int height = extent.height;
  if (width <= 0 || height <= 0) return;
  std::vector<uint8_t> coverage(static_cast<size_t>(width) * height, 0);
  font->Draw(text, coverage.data(), width, height, 0, 0);
  std::vector<BYTE> rgba(coverage.size() * 4);
  const GL_Color& fill = m_fillColor;
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = coverage.data() + static_cast<size_t>(row) * width;
    // Flips the rows: with height 10, drawn row 0 goes to output row 9.
    BYTE* out = rgba.data() + static_cast<size_t>(height - 1 - row) * width * 4;
    for (int col = 0; col < width; ++col, out += 4) {
      // Coverage 0 gives the fill, 255 the text colour, and values between blend the two, which
      // smooths the glyph edges. The bitmap itself is opaque.
      const double t = in[col] / 255.0;
      out[0] = ToByte(fill.Red() * (1 - t) + m_textColor.Red() * t);
      out[1] = ToByte(fill.Green() * (1 - t) + m_textColor.Green() * t);
      out[2] = ToByte(fill.Blue() * (1 - t) + m_textColor.Blue() * t);
      out[3] = 255;
    }
  }
  m_bitmapWidth = width;
  m_bitmapHeight = height;
  SetBitmap(rgba.data(), width, height);
}
