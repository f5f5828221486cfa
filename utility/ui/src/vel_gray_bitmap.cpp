/*
 * Makes a copy of a bitmap in which the colour of the top left pixel becomes transparent, and
 * unless keyOnly is set turns the rest into faint grey.
 */
#include "utility/ui/vel_gray_bitmap.h"

#include <memory>

Gdiplus::Bitmap* MakeGrayBitmap(Gdiplus::Bitmap* bitmap, bool keyOnly) {
  if (!bitmap) return nullptr;
  const INT width = static_cast<INT>(bitmap->GetWidth()), height = static_cast<INT>(bitmap->GetHeight());
  std::unique_ptr<Gdiplus::Bitmap> copy(bitmap->Clone(0, 0, width, height, PixelFormat32bppARGB));
  if (!copy || copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::Color key(0xFF000000);
  if (copy->GetPixel(0, 0, &key) != Gdiplus::Ok) key = Gdiplus::Color(0xFF000000);
  const auto sameColour = [&](const Gdiplus::Color& c) {
    return c.GetR() == key.GetR() && c.GetG() == key.GetG() && c.GetB() == key.GetB();
  };
  for (INT y = 0; y < height; ++y) {
    for (INT x = 0; x < width; ++x) {
      Gdiplus::Color c;
      if (copy->GetPixel(x, y, &c) != Gdiplus::Ok) continue;
      const bool isKey = sameColour(c);
      if (keyOnly) {
        if (isKey) copy->SetPixel(x, y, Gdiplus::Color(0, c.GetR(), c.GetG(), c.GetB()));
        continue;
      }
      // A plain average: red 30, green 60 and blue 90 give level 60. Non-key pixels get alpha
      // 0x64, 100 of 255.
      const BYTE level = static_cast<BYTE>((c.GetR() + c.GetG() + c.GetB()) / 3);
      copy->SetPixel(x, y, Gdiplus::Color(isKey ? 0 : 0x64, level, level, level));
    }
  }
  // The caller owns the copy and must delete it; the source bitmap is left unchanged.
  return copy.release();
}
