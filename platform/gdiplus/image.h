// GDI+ images read from files: PNG (libpng), JPEG (libjpeg), BMP (a
// reader of our own), GIF (giflib, the first frame) and TIFF (libtiff, the
// first page), decoded to unpremultiplied 32-bit ARGB pixels, with the
// resolution the file records; and metafiles (EMF, and WMF converted to
// the EMF that draws it). Colour profiles are not applied.
//
//   std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(u"/tmp/a.png"));
//   if (!image || image->GetLastStatus() != Gdiplus::Ok) ...
//   REAL dpi = image->GetHorizontalResolution();   // 0 when the file has none
//
// Resolutions come from the PNG pHYs chunk (pixels per metre), the JFIF
// density (dots per inch or per centimetre), else the EXIF resolution, the
// BMP header (pixels per metre) and the TIFF resolution tags; a file that
// records none reports 0, and a caller substitutes the screen's
// resolution. The format is told by the file's first bytes, not
// its name. Files that are damaged, truncated or larger than 2^28 pixels
// give null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdiplus/color.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/pixel_format.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

class Bitmap;

enum class ImageFormat { Png, Jpeg, Bmp, Emf, Gif, Tiff };

class KS_PLATFORM_API Image {
 public:
  // Null when the file cannot be read or is no image of a known format.
  static Image* FromFile(const WCHAR* fileName);
  // The same from bytes in memory (a stream read whole).
  static Image* FromMemory(const void* bytes, size_t size);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image();

  UINT GetWidth() const { return width_; }
  UINT GetHeight() const { return height_; }
  // Dots per inch; 0 when the file records none.
  REAL GetHorizontalResolution() const { return dpiX_; }
  REAL GetVerticalResolution() const { return dpiY_; }
  Status GetLastStatus() const { return Ok; }
  ImageFormat Format() const { return format_; }
  // PixelFormat32bppARGB when the file carries alpha (a PNG with an alpha
  // channel or a transparent colour), else PixelFormat32bppRGB: the pixels
  // are opaque.
  PixelFormat GetPixelFormat() const { return pixelFormat_; }
  // Rows top-down, width pixels each (none for a metafile).
  const std::vector<ARGB>& Pixels() const { return pixels_; }
  // A new 32-bit ARGB bitmap of the picture scaled to the given size (the
  // source pixels each target pixel covers averaged when shrinking,
  // interpolated when growing), for the caller to delete; null for a
  // metafile, a zero or over 32768-pixel side, or when memory runs out.
  // GDI+ hands back an Image: here it is a Bitmap, the kind this layer saves.
  Bitmap* GetThumbnailImage(UINT thumbWidth, UINT thumbHeight) const;
  // An enhanced metafile's bytes, its size the bounds of its header in
  // pixels; whether it holds EMF+ records.
  const std::vector<uint8_t>& MetafileBytes() const { return metafile_; }
  bool HasEmfPlus() const { return emfPlus_; }

 private:
  Image() = default;
  friend struct ImageReader;
  friend class Bitmap;  // takes a decoded image's pixels over

  UINT width_ = 0, height_ = 0;
  REAL dpiX_ = 0, dpiY_ = 0;
  ImageFormat format_ = ImageFormat::Bmp;
  PixelFormat pixelFormat_ = PixelFormat32bppRGB;
  std::vector<ARGB> pixels_;
  std::vector<uint8_t> metafile_;
  bool emfPlus_ = false;
};

}  // namespace Gdiplus
