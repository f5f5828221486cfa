/*
 * Copies pixels between device-independent bitmap (DIB) rows and the cairo image surface that
 * drawing uses. A bitmap from CreateDIBSection holds its picture twice, as bytes the caller
 * reaches through a pointer and as the surface: DibToSurface carries the bytes to the surface, and
 * SurfaceToDib carries the surface back to the bytes. Surface pixels are 0xFFRRGGBB words stored
 * top row first, while a bottom-up DIB stores its last row first. Surface memory is touched only
 * after cairo_surface_flush, and writes to it end with cairo_surface_mark_dirty, so that cairo's
 * own view of the pixels stays true.
 */
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/base/lasterror.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/src/gdi_table.h"

// Returns the number of rows copied, or 0 for input it refuses. Rows and columns outside the
// target bitmap are dropped, and dropped rows are not counted.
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
  // Widened before the sign change, because the smallest 32-bit height has no positive 32-bit
  // counterpart.
  const int64_t height = bottomUp ? header.biHeight : -static_cast<int64_t>(header.biHeight);
  // DIB rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes give (15 + 3) / 4 * 4 = 16.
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
    // The image's top row lies on the target's top row. A bottom-up image of 10 rows on a target
    // of 4 skips i = 0 to 5 (rows 9 to 4) and writes rows 3 to 0.
    if (imageRow < 0 || imageRow >= target->height) continue;
    const uint8_t* row = source + i * rowBytes;
    auto* out = reinterpret_cast<uint32_t*>(data + imageRow * stride);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + x * bytesPerPixel;
      // Source bytes run blue, green, red, so 56 34 12 in hex becomes 0xFF123456. A fourth byte is
      // ignored and the pixel is made opaque.
      out[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    ++written;
  }
  cairo_surface_mark_dirty(target->surface);
  // The section's own bytes have to follow, or the next DibToSurface would put the old picture
  // back.
  if (target->dib) ks::gdi::SurfaceToDib(*target);
  return written;
}

namespace {

// The header's format when it is one the layer takes: uncompressed 1 bit
// (two palette colours), 24 or 32 bits, a width and a height inside the
// bitmap limit.
bool DibSectionFormat(const BITMAPINFOHEADER& header) {
  constexpr int64_t kMaxSide = 32767;
  const int64_t height = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
  const bool paletteTaken = header.biBitCount != 1 || header.biClrUsed <= 2;
  return header.biCompression == BI_RGB && paletteTaken &&
         (header.biBitCount == 1 || header.biBitCount == 24 || header.biBitCount == 32) &&
         header.biPlanes <= 1 && header.biWidth > 0 && header.biWidth <= kMaxSide && height > 0 &&
         height <= kMaxSide;
}

}  // namespace

// On success *bits points into storage owned by the bitmap's DibBits, so it is good only as long
// as that object lives. On failure it is null whenever bits itself was given.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  // A file-mapping section is not offered: the bits are the layer's own.
  if (!info || !bits || usage != DIB_RGB_COLORS || section || !DibSectionFormat(info->bmiHeader)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const int width = header.biWidth;
  // The sign change cannot overflow here, as DibSectionFormat has limited the height to kMaxSide.
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  auto* object = ks::gdi::FindAs<ks::gdi::BitmapObject>(bitmap, ks::gdi::Kind::kBitmap);
  if (!object) return nullptr;
  auto dib = std::make_unique<ks::gdi::BitmapObject::DibBits>();
  dib->bitCount = header.biBitCount;
  dib->bottomUp = header.biHeight > 0;
  // Rows are rounded up to whole 32-bit units: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8
  // bytes.
  dib->rowBytes = (static_cast<size_t>(width) * header.biBitCount + 31) / 32 * 4;
  dib->bytes.assign(dib->rowBytes * static_cast<size_t>(height), 0);  // black, as the surface starts
  if (header.biBitCount == 1) {
    const int colours = header.biClrUsed == 0 ? 2 : static_cast<int>(header.biClrUsed);
    for (int i = 0; i < colours; ++i) {
      const RGBQUAD& q = info->bmiColors[i];
      dib->palette[i] = (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
    }
    // The bits all 0 show palette entry 0; the surface starts that way too.
    ks::gdi::DibToSurface(*object);
  }
  *bits = dib->bytes.data();
  object->dib = std::move(dib);
  return bitmap;
}

void GdiFlush() { ks::gdi::FlushDibSections(); }

namespace ks::gdi {

void DibToSurface(BitmapObject& bitmap) {
  if (!bitmap.dib || !bitmap.surface) return;
  const BitmapObject::DibBits& dib = *bitmap.dib;
  const int bytesPerPixel = dib.bitCount / 8;
  cairo_surface_flush(bitmap.surface);
  unsigned char* data = cairo_image_surface_get_data(bitmap.surface);
  const int stride = cairo_image_surface_get_stride(bitmap.surface);
  for (int y = 0; y < bitmap.height; ++y) {
    // With 4 rows bottom-up, surface row 0 reads stored row 3.
    const size_t row = dib.bottomUp ? static_cast<size_t>(bitmap.height - 1 - y) : static_cast<size_t>(y);
    const uint8_t* in = dib.bytes.data() + row * dib.rowBytes;
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    if (dib.bitCount == 1) {
      // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right by 5.
      for (int x = 0; x < bitmap.width; ++x) out[x] = 0xFF000000u | dib.palette[(in[x / 8] >> (7 - x % 8)) & 1];
      continue;
    }
    for (int x = 0; x < bitmap.width; ++x, in += bytesPerPixel)
      out[x] = 0xFF000000u | (uint32_t{in[2]} << 16) | (uint32_t{in[1]} << 8) | in[0];
  }
  cairo_surface_mark_dirty(bitmap.surface);
}

namespace {

// The palette entry (0 or 1) nearer to the colour 0xRRGGBB; ties go to 0.
int NearerPaletteEntry(const uint32_t palette[2], uint32_t colour) {
  // Squared differences summed over the three channels, at most 3 * 255 * 255, which fits an int.
  int distance[2] = {0, 0};
  for (int i = 0; i < 2; ++i)
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((palette[i] >> shift) & 0xFF);
      distance[i] += d * d;
    }
  return distance[1] < distance[0] ? 1 : 0;
}

}  // namespace

// The reverse of DibToSurface. For 1-bit sections it loses colour, as each pixel becomes the
// nearer of the two palette entries.
void SurfaceToDib(BitmapObject& bitmap) {
  if (!bitmap.dib || !bitmap.surface) return;
  BitmapObject::DibBits& dib = *bitmap.dib;
  const int bytesPerPixel = dib.bitCount / 8;
  cairo_surface_flush(bitmap.surface);
  const unsigned char* data = cairo_image_surface_get_data(bitmap.surface);
  const int stride = cairo_image_surface_get_stride(bitmap.surface);
  for (int y = 0; y < bitmap.height; ++y) {
    const size_t row = dib.bottomUp ? static_cast<size_t>(bitmap.height - 1 - y) : static_cast<size_t>(y);
    uint8_t* out = dib.bytes.data() + row * dib.rowBytes;
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    if (dib.bitCount == 1) {
      // The loop below only sets bits, so old ones must be cleared first; this also zeroes the
      // row's padding.
      std::fill(out, out + dib.rowBytes, uint8_t{0});
      for (int x = 0; x < bitmap.width; ++x)
        if (NearerPaletteEntry(dib.palette, in[x] & 0xFFFFFF)) out[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      continue;
    }
    for (int x = 0; x < bitmap.width; ++x, out += bytesPerPixel) {
      // The low byte of the surface word is blue, which a DIB stores first.
      out[0] = static_cast<uint8_t>(in[x]);
      out[1] = static_cast<uint8_t>(in[x] >> 8);
      out[2] = static_cast<uint8_t>(in[x] >> 16);
      if (bytesPerPixel == 4) out[3] = 0;
    }
  }
}

}  // namespace ks::gdi
