#include "markups/src/ombra_label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/font_face.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/gl/gl_image.h"

namespace ombra {
namespace {

// The link icon: a 16 x 16 blue chain link on the colour key (red is transparent).
bool LinkIcon(GL_Bitmap& bitmap) {
  bitmap.width = 16;
  bitmap.height = 16;
  bitmap.bitsPerPixel = 24;
  bitmap.bits.assign(static_cast<size_t>(bitmap.RowBytes()) * 16, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      BYTE* p = bitmap.bits.data() + static_cast<size_t>(bitmap.RowBytes()) * y + x * 3;
      // Two rounded rings leaning across the square.
      const double u = (x - y) / 1.4142, v = (x + y - 15) / 1.4142;
      const double a = std::hypot(u / 2.2, v + 3.2), b = std::hypot(u / 2.2, v - 3.2);
      const bool ring = (a > 2.2 && a < 3.6) || (b > 2.2 && b < 3.6);
      p[0] = ring ? 200 : 0;
      p[1] = ring ? 90 : 0;
      p[2] = ring ? 20 : 255;
    }
  return true;
}

}  // namespace

void InstallOmbraBitmaps() {
  static const bool installed = [] {
    GL_SetBitmapLoader([](int id, const WCHAR* module, GL_Bitmap& bitmap) {
      if (id != kLinkBitmapId || !module || ks::WView(module) != ks::wstring_view(kOmbraModuleName)) return false;
      return LinkIcon(bitmap);
    });
    return true;
  }();
  (void)installed;
}

Ombra_Label::Ombra_Label(HDC context, const WCHAR* face, int height, bool bold, bool italic,
                         const GL_Color& textColor, const GL_Color& fillColor)
    : GL_TextLabel(context, face, height, bold, italic, textColor, fillColor) {}

// The drawing objects' text rendering (text colour blended over the fill by
// the glyphs' coverage, rows from the bottom), with the font face taken from
// the shared cache: a graph may hold thousands of labels in one font. The
// frame mark, when on, adds 16 pixels with a small axis cross.
void Ombra_Label::RenderText() {
  ++renders_;
  const ks::wstring& shown = GetText();
  if (shown.empty()) return;
  ks::wstring text = shown;
  if (HasSecondLine()) {
    WCHAR line[256] = {};
    GetSecondLine(line, 256);
    text += u"\r\n";
    text += ks::WView(line);
  }
  LOGFONTW scaled = GetFont();
  scaled.lfHeight = static_cast<LONG>(scaled.lfHeight * GL_GetLabelScale());
  const std::shared_ptr<const ks::gdi::FontFace> font = ks::gdi::FontFace::Shared(scaled, nullptr);
  if (!font) return;
  const ks::gdi::TextExtent extent = font->Measure(text);
  const int textWidth = (extent.width + 7) / 8 * 8;
  const int height = extent.height;
  if (textWidth <= 0 || height <= 0) return;
  const int width = textWidth + (frameMark_ ? kFrameMarkWidth : 0);
  std::vector<uint8_t> coverage(static_cast<size_t>(textWidth) * height, 0);
  font->Draw(text, coverage.data(), textWidth, height, 0, 0);
  auto toByte = [](double v) { return static_cast<BYTE>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  const GL_Color& fill = m_fillColor;
  const GL_Color ink = GetTextColor();
  std::vector<BYTE> rgba(static_cast<size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row) {
    BYTE* out = rgba.data() + static_cast<size_t>(height - 1 - row) * width * 4;
    const uint8_t* in = coverage.data() + static_cast<size_t>(row) * textWidth;
    for (int col = 0; col < width; ++col, out += 4) {
      const double t = col < textWidth ? in[col] / 255.0 : 0.0;
      out[0] = toByte(fill.Red() * (1 - t) + ink.Red() * t);
      out[1] = toByte(fill.Green() * (1 - t) + ink.Green() * t);
      out[2] = toByte(fill.Blue() * (1 - t) + ink.Blue() * t);
      out[3] = 255;
    }
  }
  if (frameMark_) {
    // A red X axis and a green Y axis from a corner (rows bottom-up).
    auto put = [&](int x, int y, BYTE r, BYTE g, BYTE b) {
      if (x < 0 || y < 0 || x >= width || y >= height) return;
      BYTE* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    const int ox = textWidth + 3, oy = std::max(1, height / 2 - 5);
    for (int i = 0; i < 10; ++i) {
      put(ox + i, oy, 220, 0, 0);
      put(ox, oy + i, 0, 160, 0);
    }
  }
  SetBitmap(rgba.data(), width, height);
}

void Ombra_Label::ShowText(const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  if (shown_ && requested_ == view) return;
  shown_ = true;
  requested_ = ks::wstring(view);
  SetText(requested_.c_str());
}

void Ombra_Label::SetFrameMark(bool on) {
  if (frameMark_ == on) return;
  frameMark_ = on;
  RenderText();
}

void Ombra_Label::SetLinkLook(bool on) {
  if (on) SetIcon(kLinkBitmapId, kOmbraModuleName);
  ShowIcon(on);
}

void Ombra_Label::SetExtraTextFlag(bool on) {
  SetFlags(on ? (GetFlags() | kHasExtraTextFlag) : (GetFlags() & ~kHasExtraTextFlag));
}

}  // namespace ombra
