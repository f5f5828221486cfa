// A GDI+ bitmap held in memory: a width x height grid of pixels that can be
// read, written and cloned. Pixels are kept as 32-bit ARGB, not
// premultiplied, so a pixel read back is the pixel written (but while a
// Graphics draws on the bitmap: graphics.h); formats without alpha store
// every pixel opaque.
//
//   Gdiplus::Bitmap picture(16, 16, PixelFormat32bppARGB);
//   if (picture.GetLastStatus() != Gdiplus::Ok) ...   // size or memory refused
//   picture.SetPixel(0, 0, Gdiplus::Color(0, 255, 0, 255));
//   Gdiplus::Bitmap* copy = picture.Clone(0, 0, 16, 16, PixelFormat32bppARGB);
//   ...
//   delete copy;   // clones and FromHBITMAP results belong to the caller
//
// Every call is bounds checked: coordinates or rectangles outside the
// bitmap give InvalidParameter. A call that fails also records its status,
// which GetLastStatus returns (and clears), so a loop of pixel calls can be
// checked once at its end.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/handles.h"
#include "platform/gdiplus/bitmap_data.h"
#include "platform/gdiplus/color.h"
#include "platform/gdiplus/pixel_format.h"
#include "platform/gdiplus/status.h"
#include "platform/ui/window_types.h"

struct IStream;

namespace Gdiplus {

class Image;
struct EncoderParameters;
using REAL = float;

class KS_PLATFORM_API Bitmap {
 public:
  // Cleared to transparent black (opaque black for formats without alpha).
  // A size <= 0, an unsupported format or a size too large to hold leaves
  // an empty bitmap whose last status says why (InvalidParameter,
  // OutOfMemory).
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  // A 24-bit RGB bitmap with a copy of the pixels of a device-independent
  // bitmap (24 or 32 bits a pixel, rows padded to 4 bytes, from the bottom
  // for a positive height), such as a DIB section's bits after GdiFlush.
  // Any other header leaves an empty bitmap (InvalidParameter).
  Bitmap(const BITMAPINFO* info, const void* bits);
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap() = default;

  // A new 32-bit RGB bitmap with the pixels of a GDI bitmap (not selected
  // into a device context), or null for a bad handle. The palette is
  // ignored: GDI bitmaps here are 32 bits per pixel.
  static Bitmap* FromHBITMAP(HBITMAP bitmap, const void* palette = nullptr);
  // A new 32-bit ARGB bitmap with the pixels and resolution of a decoded
  // raster image (bitmap_image.cpp); null for a metafile image or when
  // memory runs out.
  static Bitmap* FromImage(const Image* image);
  // The same for a decoded image the caller gives up: its pixels move over.
  static Bitmap* FromImage(std::unique_ptr<Image> image);
  // A new 32-bit ARGB bitmap of an image file, or of a whole stream read
  // from its current position (bitmap_sources.cpp); null when it cannot be
  // read or decoded, or holds a metafile.
  static Bitmap* FromFile(const WCHAR* fileName);
  static Bitmap* FromStream(IStream* stream);
  // A new GDI bitmap of the pixels blended onto the background (its alpha
  // ignored: the result is opaque); the caller deletes it. InvalidParameter
  // for a null out, OutOfMemory or GenericError when GDI refuses.
  Status GetHBITMAP(const Color& background, HBITMAP* out);
  // A new icon of the pixels, their alpha kept (bitmap_icon.cpp); the
  // caller frees it with DestroyIcon. InvalidParameter for a null out or a
  // bitmap wider or higher than the 256 pixels an icon holds.
  Status GetHICON(HICON* out);
  // Writes the bitmap through the encoder (image_encoders.h): Ok, or
  // FileNotFound for a name that cannot be written, InvalidParameter for
  // an unknown encoder or a bad quality (recorded as the last status).
  Status Save(const WCHAR* fileName, const CLSID* encoder, const EncoderParameters* params = nullptr);
  // Dots per inch as the source recorded them (0 when it recorded none).
  REAL GetHorizontalResolution() const { return dpiX_; }
  REAL GetVerticalResolution() const { return dpiY_; }
  // The resolution the encoders record (BMP: pixels per metre, truncated);
  // InvalidParameter unless both are positive.
  Status SetResolution(REAL xdpi, REAL ydpi);
  // The rows, top-down, width pixels each.
  const std::vector<ARGB>& Pixels() const { return pixels_; }

  UINT GetWidth() const { return static_cast<UINT>(width_); }
  UINT GetHeight() const { return static_cast<UINT>(height_); }
  PixelFormat GetPixelFormat() const { return format_; }
  // The status of the last failed call (Ok when none), then cleared.
  Status GetLastStatus();

  // InvalidParameter for a null colour or a pixel outside the bitmap.
  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);
  // A new bitmap of the given format with a copy of the rectangle, or null
  // when the rectangle is empty or not inside the bitmap, the format is
  // unsupported or memory runs out (recorded in this bitmap's last status).
  Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format);
  // The rectangle (null: the whole bitmap) as rows of 32-bit ARGB pixels in
  // place (bitmap_lock.cpp); what a writer puts there stays after
  // UnlockBits (opaque for formats without alpha). Only PixelFormat32bppARGB
  // is handed out (NotImplemented for other formats); a rectangle outside
  // the bitmap, a null data or a second lock give InvalidParameter or
  // WrongState.
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
  Status UnlockBits(BitmapData* data);

 private:
  friend class Graphics;  // draws on the rows in place
  static bool Supported(PixelFormat format);
  bool Inside(INT x, INT y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  ARGB& At(INT x, INT y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  Status Record(Status status);

  INT width_ = 0;
  INT height_ = 0;
  PixelFormat format_ = PixelFormat32bppARGB;
  std::vector<ARGB> pixels_;
  Status lastStatus_ = Ok;
  REAL dpiX_ = 0, dpiY_ = 0;
  // Known to hold only opaque pixels and all-zero ones, which are the same
  // premultiplied: drawn from its own rows then, without a copy.
  bool whole_ = true;
  bool locked_ = false;
  UINT lockFlags_ = 0;
};

}  // namespace Gdiplus
