#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/src/gdi_table.h"

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  if (!bits || !info || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const int bytesPerPixel = header.biBitCount / 8;
  if (header.biCompression != BI_RGB || (header.biBitCount != 24 && header.biBitCount != 32) ||
      header.biWidth <= 0 || header.biHeight == 0)
    return 0;
  auto* target = ks::gdi::FindAs<ks::gdi::BitmapObject>(bitmap, ks::gdi::Kind::kBitmap);
  if (!target || !target->surface) return 0;
  const bool bottomUp = header.biHeight > 0;
  const int64_t height = bottomUp ? header.biHeight : -static_cast<int64_t>(header.biHeight);
  const int64_t rowBytes = (static_cast<int64_t>(header.biWidth) * bytesPerPixel + 3) / 4 * 4;
  const int width = static_cast<int>(std::min<int64_t>(header.biWidth, target->width));
  cairo_surface_flush(target->surface);
  unsigned char* data = cairo_image_surface_get_data(target->surface);
  const int stride = cairo_image_surface_get_stride(target->surface);
  const auto* source = static_cast<const uint8_t*>(bits);
  int written = 0;
  for (int64_t i = 0; i < lines && start + i < height; ++i) {
    // `bits` starts at row `start`: counted from the bottom of a bottom-up
    // DIB, from the top of a top-down one.
    const int64_t imageRow = bottomUp ? height - 1 - (start + i) : start + i;
    if (imageRow < 0 || imageRow >= target->height) continue;
    const uint8_t* row = source + i * rowBytes;
    auto* out = reinterpret_cast<uint32_t*>(data + imageRow * stride);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + x * bytesPerPixel;
      out[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    ++written;
  }
  cairo_surface_mark_dirty(target->surface);
  return written;
}
