/*
 * Builds 32-bit pixel arrays from a size, from an uncompressed DIB or from a GDI bitmap handle,
 * and reads, writes and copies their pixels. Pixels are stored top row first, one ARGB value each
 * whatever the format; a format without alpha has its alpha forced to 255. Failures pass through
 * Record into lastStatus_, which callers check after construction because constructors return
 * nothing. Writes also maintain whole_, which drops once a partly transparent value is stored.
 */
#include "platform/gdiplus/bitmap.h"

#include <new>

#include "platform/gdi/device_context.h"
#include "platform/gdi/picture_limits.h"
#include "platform/gdi/gdi_objects.h"

namespace Gdiplus {

namespace {

// Larger bitmaps are refused as OutOfMemory rather than attempted: 2^28
// pixels is 1 GiB of ARGB, far beyond any picture the suite builds.
constexpr size_t kMaxPixels = ks::gdi::kMaxPicturePixels;

constexpr ARGB kOpaque = 0xFF000000;

// A COLORREF holds red in its low byte, ARGB holds it above green and blue: 0x000000FF becomes
// 0xFFFF0000.
ARGB FromColorRef(COLORREF color) {
  return Color::MakeARGB(0xFF, static_cast<BYTE>(color), static_cast<BYTE>(color >> 8),
                         static_cast<BYTE>(color >> 16));
}

}  // namespace

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  if (width <= 0 || height <= 0 || !Supported(format)) {
    Record(InvalidParameter);
    return;
  }
  // Widened before multiplying, since 65536 x 65536 would overflow an INT.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (count > kMaxPixels) {
    Record(OutOfMemory);
    return;
  }
  try {
    // Alpha formats start fully transparent, the others opaque black.
    pixels_.assign(count, IsAlphaPixelFormat(format) ? 0 : kOpaque);
  } catch (const std::bad_alloc&) {
    Record(OutOfMemory);
    return;
  }
  width_ = width;
  height_ = height;
  format_ = format;
}

// Delegating to a 1 x 1 bitmap sets the 24-bit format; that placeholder pixel is dropped on every
// path below, so a failure leaves an empty 0 x 0 bitmap.
Bitmap::Bitmap(const BITMAPINFO* info, const void* bits) : Bitmap(1, 1, PixelFormat24bppRGB) {
  const BITMAPINFOHEADER* h = info ? &info->bmiHeader : nullptr;
  const bool taken = h && bits && h->biWidth > 0 && h->biHeight != 0 && h->biCompression == BI_RGB &&
                     (h->biBitCount == 24 || h->biBitCount == 32);
  if (!taken) {
    pixels_.clear();
    width_ = height_ = 0;
    Record(InvalidParameter);
    return;
  }
  const INT width = h->biWidth;
  const INT height = h->biHeight > 0 ? h->biHeight : -h->biHeight;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  pixels_.clear();
  width_ = height_ = 0;
  if (count > kMaxPixels) {
    Record(OutOfMemory);
    return;
  }
  try {
    pixels_.resize(count);
  } catch (const std::bad_alloc&) {
    Record(OutOfMemory);
    return;
  }
  width_ = width;
  height_ = height;
  const size_t step = h->biBitCount / 8;
  // DIB rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12 bytes
  // for 9 of data.
  const size_t stride = (static_cast<size_t>(width) * h->biBitCount + 31) / 32 * 4;
  const auto* source = static_cast<const BYTE*>(bits);
  for (INT y = 0; y < height; ++y) {
    // A positive biHeight means the bottom row comes first, so output row 0 reads source row
    // height - 1.
    const BYTE* row = source + stride * static_cast<size_t>(h->biHeight > 0 ? height - 1 - y : y);
    ARGB* out = &pixels_[static_cast<size_t>(y) * width];
    // Source bytes run blue, green, red; the fourth byte of a 32-bit pixel is ignored.
    for (INT x = 0; x < width; ++x, row += step) out[x] = Color::MakeARGB(0xFF, row[2], row[1], row[0]);
  }
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi) {
  // Written as negations so that NaN is refused too.
  if (!(xdpi > 0) || !(ydpi > 0)) return Record(InvalidParameter);
  dpiX_ = xdpi;
  dpiY_ = ydpi;
  return Ok;
}

bool Bitmap::Supported(PixelFormat format) {
  return format == PixelFormat32bppARGB || format == PixelFormat32bppRGB || format == PixelFormat24bppRGB;
}

Status Bitmap::Record(Status status) {
  if (status != Ok) lastStatus_ = status;
  return status;
}

// Reading resets the status to Ok, so each failure is reported once; successful calls in between
// don't clear it.
Status Bitmap::GetLastStatus() {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (!color || !Inside(x, y)) return Record(InvalidParameter);
  color->SetValue(At(x, y));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (!Inside(x, y)) return Record(InvalidParameter);
  const ARGB value = IsAlphaPixelFormat(format_) ? color.GetValue() : (color.GetValue() | kOpaque);
  At(x, y) = value;
  // 0x80FF0000 lies below kOpaque and clears the flag; overwriting that pixel later doesn't set it
  // again.
  whole_ = whole_ && (value == 0 || value >= kOpaque);
  return Ok;
}

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) {
  // Compared as differences so that huge rectangles cannot overflow.
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x > width_ - width || y > height_ - height ||
      !Supported(format)) {
    Record(InvalidParameter);
    return nullptr;
  }
  auto* copy = new (std::nothrow) Bitmap(width, height, format);
  if (!copy || copy->GetLastStatus() != Ok) {
    delete copy;
    // The arguments were checked above, so what remains is a size or memory failure.
    Record(OutOfMemory);
    return nullptr;
  }
  // As SetPixel would store them, a row at a time: a picture's copy is
  // millions of pixels.
  const bool alpha = IsAlphaPixelFormat(format);
  bool whole = copy->whole_;
  for (INT row = 0; row < height; ++row) {
    const ARGB* from = &At(x, y + row);
    ARGB* to = &copy->At(0, row);
    for (INT column = 0; column < width; ++column) {
      const ARGB value = alpha ? from[column] : from[column] | kOpaque;
      to[column] = value;
      whole = whole && (value == 0 || value >= kOpaque);
    }
  }
  copy->whole_ = whole;
  return copy;
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP source, const void*) {
  BITMAP info{};
  if (GetObjectType(source) != OBJ_BITMAP || GetObjectW(source, sizeof info, &info) != sizeof info) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = dc ? SelectObject(dc, source) : nullptr;
  Bitmap* result = nullptr;
  if (old) {
    result = new (std::nothrow) Bitmap(info.bmWidth, info.bmHeight, PixelFormat32bppRGB);
    if (result && result->GetLastStatus() != Ok) {
      delete result;
      result = nullptr;
    }
    for (INT row = 0; result && row < info.bmHeight; ++row) {
      for (INT column = 0; column < info.bmWidth; ++column) {
        result->At(column, row) = FromColorRef(::GetPixel(dc, column, row));
      }
    }
    // The source must leave the DC before the DC is deleted; the handle stays the caller's.
    SelectObject(dc, old);
  }
  if (dc) DeleteDC(dc);
  return result;
}

}  // namespace Gdiplus
