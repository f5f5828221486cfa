/*
 * Thresholds a bitmap in place through one locked 32-bit view, after the page is drawn into the
 * raster and before that raster goes to the printer.
 */
#include "viewer2d/src/printing/plv_black_and_white.h"

namespace plover {

bool PlvConvertToBlackAndWhite(Gdiplus::Bitmap& bitmap, bool dark) {
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(nullptr, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                      &data) != Gdiplus::Ok)
    return false;
  auto* row = static_cast<unsigned char*>(data.Scan0);
  // Stride counts bytes and may include padding or be negative, so rows advance on a byte pointer.
  for (UINT y = 0; y < data.Height; ++y, row += data.Stride) {
    auto* pixel = reinterpret_cast<Gdiplus::ARGB*>(row);
    for (UINT x = 0; x < data.Width; ++x) {
      const Gdiplus::ARGB p = pixel[x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const int luminance = static_cast<int>(0.587 * g + 0.299 * r + 0.114 * b);
      // Pure yellow has luminance 225, so it prints black on a light page.
      const bool white = dark ? luminance <= 30 : luminance > 250;
      pixel[x] = (p & 0xFF000000u) | (white ? 0x00FFFFFFu : 0u);
    }
  }
  bitmap.UnlockBits(&data);
  return true;
}

}  // namespace plover
