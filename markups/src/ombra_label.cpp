#include "markups/src/ombra_label.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

void Ombra_Label::RenderText() {
  ++renders_;
  GL_TextLabel::RenderText();
  if (!frameMark_ || !m_pixels) return;
  const int width = m_pixelWidth, height = m_pixelHeight, wide = width + kFrameMarkWidth;
  std::vector<BYTE> pixels(static_cast<size_t>(wide) * height * 4);
  const GL_Color& fill = m_fillColor;
  auto put = [&](int x, int y, BYTE r, BYTE g, BYTE b) {
    if (x < 0 || y < 0 || x >= wide || y >= height) return;
    BYTE* p = pixels.data() + (static_cast<size_t>(y) * wide + x) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
  };
  for (int y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * wide * 4, m_pixels.get() + static_cast<size_t>(y) * width * 4,
                static_cast<size_t>(width) * 4);
    for (int x = width; x < wide; ++x)
      put(x, y, BYTE(fill.Red() * 255), BYTE(fill.Green() * 255), BYTE(fill.Blue() * 255));
  }
  // The axis mark: a red X axis and a green Y axis from a corner, rows bottom-up.
  const int ox = width + 3, oy = std::max(2, height / 2 - 5);
  for (int i = 0; i < 10; ++i) {
    put(ox + i, oy, 220, 0, 0);
    put(ox, oy + i, 0, 160, 0);
  }
  SetBitmap(pixels.data(), wide, height);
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
