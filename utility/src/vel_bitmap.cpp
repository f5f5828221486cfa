#include "utility/vel_bitmap.h"

namespace {

using Gdiplus::Color;

constexpr BYTE kGreyedAlpha = 0x64;

bool SameRgb(const Color& a, const Color& b) {
  return a.GetR() == b.GetR() && a.GetG() == b.GetG() && a.GetB() == b.GetB();
}

// Opaque black when the pixel cannot be read; the failure stays in the
// bitmap's last status.
Color ReadPixel(Gdiplus::Bitmap& bitmap, INT x, INT y) {
  Color color;
  if (bitmap.GetPixel(x, y, &color) != Gdiplus::Ok) color = Color();
  return color;
}

Color Transformed(const Color& pixel, const Color& key, int mode) {
  const bool isKey = SameRgb(pixel, key);
  if (mode == kCloneTransparentKey) {
    return isKey ? Color(0, pixel.GetR(), pixel.GetG(), pixel.GetB()) : pixel;
  }
  const BYTE grey = static_cast<BYTE>((pixel.GetR() + pixel.GetG() + pixel.GetB()) / 3);
  return Color(isKey ? 0 : kGreyedAlpha, grey, grey, grey);
}

}  // namespace

Gdiplus::Bitmap* CloneBitmapTransparent(Gdiplus::Bitmap* bitmap, int mode) {
  if (!bitmap || (mode != kCloneGreyed && mode != kCloneTransparentKey)) return nullptr;
  const INT width = static_cast<INT>(bitmap->GetWidth());
  const INT height = static_cast<INT>(bitmap->GetHeight());
  Gdiplus::Bitmap* clone = bitmap->Clone(0, 0, width, height, PixelFormat32bppARGB);
  if (!clone) return nullptr;
  const Color key = ReadPixel(*clone, 0, 0);
  for (INT y = 0; y < height; ++y) {
    for (INT x = 0; x < width; ++x) clone->SetPixel(x, y, Transformed(ReadPixel(*clone, x, y), key, mode));
  }
  return clone;
}
