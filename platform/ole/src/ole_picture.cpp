// The OLE picture object: a picture file's bytes, kept whole for
// SaveAsFile, and the GDI object they decode to (a bitmap, an icon with a
// bitmap of its pixels for drawing, or an enhanced metafile).
#include "platform/ole/ole_picture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/base/path.h"
#include "platform/base/wholefile.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/refcounted.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/gdi/wmf_dc.h"
#include "platform/gdi/wmf_reader.h"
#include "platform/gdiplus/image.h"
#include "platform/ole/compound_file.h"
#include "platform/ui/cursor_icon.h"

namespace ks::ole {
namespace {

// Larger than any picture a document or command bar carries: refused
// before it is read.
constexpr uint64_t kMaxPictureBytes = 256ull << 20;
// HIMETRIC units are hundredths of a millimetre, and an inch is 25.4 mm.
constexpr LONG kHimetricPerInch = 2540;
// Stands in wherever a picture states no usable resolution.
constexpr LONG kScreenDpi = 96;

// Rounds to the nearest unit: 100 pixels at 96 per inch give (254000 + 48) / 96 = 2646. The
// arithmetic is 64-bit so that large sizes do not overflow before the division. perInch must not
// be 0.
LONG ToHimetric(int64_t units, int64_t perInch) {
  return static_cast<LONG>((units * kHimetricPerInch + perInch / 2) / perInch);
}

// Each char goes through uint8_t because a signed char of 0x80 or more would smear ones over the
// higher bytes. The caller must have checked that at + 3 is inside the string.
uint32_t PictureLe32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
         (static_cast<uint8_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
uint16_t PictureLe16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

enum class PictureFormat { Unknown, Raster, Icon, PlaceableWmf, Emf };

// Judges by content alone, never by a file name. The length tests keep the header reads here
// inside the string, and the 22 bytes asked of a placeable metafile also cover those in DecodeWmf.
// A metafile without the placeable header ends as Unknown.
PictureFormat FormatOf(const std::string& b) {
  const auto starts = [&](std::string_view sig) { return b.size() >= sig.size() && b.compare(0, sig.size(), sig) == 0; };
  if (starts("BM") || starts("\x89PNG\r\n\x1a\n") || starts("\xFF\xD8\xFF") || starts("GIF87a") || starts("GIF89a"))
    return PictureFormat::Raster;
  // The word at byte 2 must be 1, so a cursor file, which has 2 there, is not taken for an icon.
  // At least one image has to be listed.
  if (b.size() >= 6 && PictureLe16(b, 0) == 0 && PictureLe16(b, 2) == 1 && PictureLe16(b, 4) > 0) return PictureFormat::Icon;
  if (b.size() >= 22 && PictureLe32(b, 0) == 0x9AC6CDD7u) return PictureFormat::PlaceableWmf;
  if (b.size() >= 88 && PictureLe32(b, 0) == 1 && PictureLe32(b, 40) == 0x464D4520u) return PictureFormat::Emf;
  return PictureFormat::Unknown;
}

// What the bytes decode to; the picture owns the handles.
struct Decoded {
  // Set last by the decoders, after the handles. A failed decode can therefore leave handles
  // behind with no type, and FreeDecoded goes by the handles.
  SHORT type = PICTYPE_NONE;
  HBITMAP bitmap = nullptr;  // a bitmap picture, or an icon's pixels for drawing
  HICON icon = nullptr;
  HENHMETAFILE metafile = nullptr;
  LONG pixelWidth = 0, pixelHeight = 0;
  LONG himetricWidth = 0, himetricHeight = 0;
  // Points into the bitmap's own memory, so it is valid only as long as the bitmap is.
  const void* bits = nullptr;  // the bitmap's top-down 32-bit pixels, for a metafile DC
};

// A top-down 32-bit bitmap of unpremultiplied ARGB pixels, blended onto white.
HBITMAP BitmapOfPixels(LONG width, LONG height, const std::vector<uint32_t>& argb, const void** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down, the order of the decoded pixels.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return bitmap;
  *pixels = bits;
  auto* out = static_cast<uint32_t*>(bits);
  // The count comes from argb, so it must not exceed width * height or the loop would run past the
  // section.
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint32_t p = argb[i], a = p >> 24;
    // Adds white in proportion to the missing alpha, with 127 for rounding. A channel of 200 at
    // alpha 128 gives (25600 + 32385 + 127) / 255 = 227; alpha 0 gives 255 and alpha 255 leaves
    // the channel unchanged.
    const auto blend = [&](int shift) { return (((p >> shift) & 0xFF) * a + 255 * (255 - a) + 127) / 255 << shift; };
    out[i] = 0xFF000000u | blend(16) | blend(8) | blend(0);
  }
  return bitmap;
}

// The pixel size a PNG, GIF or BMP header states, read before decoding:
// a few bytes may claim a canvas of millions of pixels, which the decoder
// would fill and this layer copy (a JPEG's size is left to its decoder).
bool StatedSizeFits(const void* bytes, size_t size) {
  // 8192 x 8192 is exactly the limit and still passes; at 4 bytes a pixel that is 256 MiB.
  constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;
  const std::string_view b(static_cast<const char*>(bytes), size);
  const auto be32 = [&](size_t at) {
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (static_cast<uint8_t>(b[at + 1]) << 16) |
           (static_cast<uint8_t>(b[at + 2]) << 8) | static_cast<uint8_t>(b[at + 3]);
  };
  const auto le = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
  };
  uint64_t w = 0, h = 0;
  if (b.size() >= 24 && b.substr(0, 4) == "\x89PNG") {
    w = be32(16), h = be32(20);
  } else if (b.size() >= 10 && b.substr(0, 3) == "GIF") {
    w = le(6, 2), h = le(8, 2);
  } else if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    w = le(18, 4), h = le(22, 4);
    // BMP sizes are signed, and a negative height marks a top-down image: -600 counts as 600.
    // Widening before abs keeps the most negative 32-bit value from overflowing.
    w = static_cast<uint32_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(w))));
    h = static_cast<uint32_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(h))));
  }
  // Both factors are below 2^32, so the product fits 64 bits. Any other format leaves them at 0
  // and passes on to the decoder.
  return w * h <= kMaxPicturePixels;
}

// Handles go into d as soon as they are made, so on a later failure the caller has to run
// FreeDecoded. That is what MakePicture does.
HRESULT DecodeRaster(const void* bytes, size_t size, Decoded& d, SHORT type) {
  if (!StatedSizeFits(bytes, size)) return CTL_E_INVALIDPICTURE;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromMemory(bytes, size));
  if (!image || image->Pixels().empty()) return CTL_E_INVALIDPICTURE;
  d.pixelWidth = static_cast<LONG>(image->GetWidth());
  d.pixelHeight = static_cast<LONG>(image->GetHeight());
  // A resolution below 1 means none was given, and 96 takes its place.
  const auto dpi = [](float v) { return v >= 1 ? static_cast<int64_t>(v + 0.5f) : int64_t{kScreenDpi}; };
  // Icons are measured at 96 whatever the image states: 32 pixels become 847 HIMETRIC units.
  const int64_t dpiX = type == PICTYPE_ICON ? kScreenDpi : dpi(image->GetHorizontalResolution());
  const int64_t dpiY = type == PICTYPE_ICON ? kScreenDpi : dpi(image->GetVerticalResolution());
  d.himetricWidth = ToHimetric(d.pixelWidth, dpiX);
  d.himetricHeight = ToHimetric(d.pixelHeight, dpiY);
  d.bitmap = BitmapOfPixels(d.pixelWidth, d.pixelHeight, image->Pixels(), &d.bits);
  if (!d.bitmap) return E_OUTOFMEMORY;
  if (type == PICTYPE_ICON) {
    // The icon gets the original pixels with their alpha, while d.bitmap holds the same ones
    // already blended onto white.
    d.icon = ks::ui::CreateIconFromPixels(d.pixelWidth, d.pixelHeight, image->Pixels().data());
    if (!d.icon) return E_OUTOFMEMORY;
  }
  d.type = type;
  return S_OK;
}

// An icon file: its largest image (then the deepest), a PNG or a DIB whose
// height counts the mask; the DIB is read as the BMP file it makes.
HRESULT DecodeIcon(const std::string& b, Decoded& d) {
  const size_t count = PictureLe16(b, 4);
  // The directory is a 6-byte header and 16 bytes for each image, so 3 images need 54 bytes. This
  // covers the reads in the loop below.
  if (b.size() < 6 + 16 * count) return CTL_E_INVALIDPICTURE;
  size_t best = count;
  uint64_t bestArea = 0;
  unsigned bestDepth = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 6 + 16 * i;
    // The size fields are single bytes, in which 0 stands for 256.
    const uint64_t w = static_cast<uint8_t>(b[at]) ? static_cast<uint8_t>(b[at]) : 256;
    const uint64_t h = static_cast<uint8_t>(b[at + 1]) ? static_cast<uint8_t>(b[at + 1]) : 256;
    const unsigned depth = PictureLe16(b, at + 6);
    // Of two 32 x 32 images with 8 and 32 bits the second wins; on a full tie the first stays. The
    // smallest area is 1, so the first entry always replaces the starting value of best.
    if (w * h > bestArea || (w * h == bestArea && depth > bestDepth)) {
      best = i, bestArea = w * h, bestDepth = depth;
    }
  }
  const size_t at = 6 + 16 * best;
  const uint64_t length = PictureLe32(b, at + 8), offset = PictureLe32(b, at + 12);
  // The 40 bytes are a full bitmap header and cover the fixed offsets read below. Comparing length
  // with what remains after offset keeps the image inside the file.
  if (length < 40 || offset > b.size() || length > b.size() - offset) return CTL_E_INVALIDPICTURE;
  const std::string image = b.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
  if (image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return DecodeRaster(image.data(), image.size(), d, PICTYPE_ICON);
  const uint32_t headerSize = PictureLe32(image, 0);
  const uint32_t height = PictureLe32(image, 8);
  const unsigned depth = PictureLe16(image, 14);
  const uint32_t colours = PictureLe32(image, 32);
  // The limit on depth also keeps the shift below within range, and the one on headerSize keeps
  // the header inside the image.
  if (headerSize < 40 || headerSize > image.size() || depth == 0 || depth > 32 || colours > 256)
    return CTL_E_INVALIDPICTURE;
  // A colour count of 0 means the full palette for the depth: 8 bits give 256 entries, or 1024
  // bytes. Above 8 bits there is none unless the header counts one.
  const uint64_t palette = 4ull * (colours ? colours : depth <= 8 ? (1u << depth) : 0);
  std::string bmp = "BM";
  const auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i));
  };
  put32(static_cast<uint32_t>(14 + image.size()));
  put32(0);
  // Where the pixels start, counted from the file's beginning. With a 40-byte header and a
  // 256-colour palette that is 14 + 40 + 1024 = 1078.
  put32(static_cast<uint32_t>(14 + headerSize + palette));
  bmp += image;
  // A 32 x 32 icon states a height of 64, image and mask together, so the half is 32. Dividing as
  // a signed number keeps a negative, top-down height negative.
  const uint32_t half = static_cast<uint32_t>(static_cast<int32_t>(height) / 2);
  std::memcpy(bmp.data() + 14 + 8, &half, 4);  // the XOR image alone, without the mask
  std::memset(bmp.data() + 14 + 20, 0, 4);     // its size recomputed by the reader
  // The rebuilt file begins with BM, so StatedSizeFits checks its real size too, which may differ
  // from the one in the icon's directory.
  return DecodeRaster(bmp.data(), bmp.size(), d, PICTYPE_ICON);
}

HRESULT DecodeEmf(const void* bytes, size_t size, Decoded& d, SHORT type) {
  if (size > UINT32_MAX) return CTL_E_INVALIDPICTURE;
  // The handle is stored before the header is checked; each refusal below leaves it in d for the
  // caller to free.
  d.metafile = SetEnhMetaFileBits(static_cast<UINT>(size), static_cast<const BYTE*>(bytes));
  if (!d.metafile) return CTL_E_INVALIDPICTURE;
  ENHMETAHEADER header{};
  if (GetEnhMetaFileHeader(d.metafile, sizeof header, &header) == 0) return CTL_E_INVALIDPICTURE;
  // The header's rectangles come from the file: taken as 64-bit values and
  // refused past any real picture's size.
  constexpr int64_t kMaxExtent = int64_t{1} << 24;
  // The bounds include their last pixel, hence the + 1: 0 to 99 is 100 pixels. The frame below is
  // taken as a plain difference.
  const int64_t pixelWidth = int64_t{header.bounds.right} - header.bounds.left + 1;
  const int64_t pixelHeight = int64_t{header.bounds.bottom} - header.bounds.top + 1;
  int64_t himetricWidth = int64_t{header.frame.right} - header.frame.left;
  int64_t himetricHeight = int64_t{header.frame.bottom} - header.frame.top;
  if (himetricWidth <= 0 || himetricHeight <= 0) {  // no frame: the bounds at the screen's resolution
    himetricWidth = ToHimetric(pixelWidth, kScreenDpi);
    himetricHeight = ToHimetric(pixelHeight, kScreenDpi);
  }
  // The pixel limits matter for the fallback as well: ToHimetric narrows its result, so an absurd
  // width could come out looking reasonable, but its pixel size is still refused here.
  if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > kMaxExtent || pixelHeight > kMaxExtent ||
      himetricWidth <= 0 || himetricHeight <= 0 || himetricWidth > kMaxExtent || himetricHeight > kMaxExtent)
    return CTL_E_INVALIDPICTURE;
  d.pixelWidth = static_cast<LONG>(pixelWidth);
  d.pixelHeight = static_cast<LONG>(pixelHeight);
  d.himetricWidth = static_cast<LONG>(himetricWidth);
  d.himetricHeight = static_cast<LONG>(himetricHeight);
  d.type = type;
  return S_OK;
}

// A placeable WMF: its box at its units per inch gives the size; the EMF
// that draws it is what renders.
HRESULT DecodeWmf(const std::string& b, Decoded& d) {
  const auto box = [&](size_t at) { return static_cast<int16_t>(PictureLe16(b, at)); };
  // The corners may be stored in either order, so only the distance between them counts.
  const int64_t width = std::abs(int64_t{box(10)} - box(6)), height = std::abs(int64_t{box(12)} - box(8));
  const int64_t perInch = PictureLe16(b, 14);
  // perInch divides below, and a zero side would leave Render with nothing to divide by.
  if (!width || !height || !perInch) return CTL_E_INVALIDPICTURE;
  std::vector<uint8_t> emf;
  std::string error;
  if (!ks::WmfToEmf(std::span(reinterpret_cast<const uint8_t*>(b.data()), b.size()), emf, error))
    return CTL_E_INVALIDPICTURE;
  // The type says PICTYPE_METAFILE, yet the handle kept in d is that of the converted enhanced
  // metafile.
  if (const HRESULT hr = DecodeEmf(emf.data(), emf.size(), d, PICTYPE_METAFILE); FAILED(hr)) return hr;
  // Must follow DecodeEmf, which fills in the size from the converted file's header. The placeable
  // box replaces it: 1440 units at 1440 per inch are 2540.
  d.himetricWidth = ToHimetric(width, perInch);
  d.himetricHeight = ToHimetric(height, perInch);
  return S_OK;
}

HRESULT Decode(const std::string& bytes, Decoded& d) {
  switch (FormatOf(bytes)) {
    case PictureFormat::Raster:
      return DecodeRaster(bytes.data(), bytes.size(), d, PICTYPE_BITMAP);
    case PictureFormat::Icon:
      return DecodeIcon(bytes, d);
    case PictureFormat::PlaceableWmf:
      return DecodeWmf(bytes, d);
    case PictureFormat::Emf:
      return DecodeEmf(bytes.data(), bytes.size(), d, PICTYPE_ENHMETAFILE);
    case PictureFormat::Unknown:
      break;
  }
  return CTL_E_INVALIDPICTURE;
}

// Copes with a half-filled Decoded, and the reset at the end makes a second call harmless.
void FreeDecoded(Decoded& d) {
  if (d.bitmap) DeleteObject(d.bitmap);
  if (d.icon) DestroyIcon(d.icon);
  if (d.metafile) DeleteEnhMetaFile(d.metafile);
  d = Decoded{};
}

// Owns the handles in d_ from construction until the destructor. The methods hand them out without
// giving them up, so they are dead after the last Release.
class OlePicture final : public RefCounted<IPicture, Dual<IPictureDisp, IPicture>> {
 public:
  OlePicture(std::string bytes, const Decoded& decoded) : bytes_(std::move(bytes)), d_(decoded) {}
  ~OlePicture() override {
    // A bitmap still selected into a DC cannot be deleted, so the caller's DC gets its former
    // object back before FreeDecoded runs.
    if (curDc_ && d_.bitmap) SelectObject(curDc_, previous_);
    FreeDecoded(d_);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Both interfaces derive from IUnknown. The identity pointer is always the IPicture one, so
    // clients can compare it.
    if (riid == IidOf<IUnknown>() || riid == IidOf<IPicture>()) {
      *ppv = static_cast<IPicture*>(this);
    } else if (riid == IidOf<IPictureDisp>() || riid == IidOf<IDispatch>()) {
      *ppv = static_cast<IPictureDisp*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* handle) override {
    if (!handle) return E_POINTER;
    // For an icon this is the HICON; the bitmap made for drawing it stays internal.
    const void* h = d_.type == PICTYPE_BITMAP ? static_cast<const void*>(d_.bitmap)
                    : d_.type == PICTYPE_ICON ? static_cast<const void*>(d_.icon)
                                              : static_cast<const void*>(d_.metafile);
    *handle = reinterpret_cast<uintptr_t>(h);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* palette) override {
    if (!palette) return E_POINTER;
    *palette = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) override {
    if (!type) return E_POINTER;
    *type = d_.type;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* width) override {
    if (!width) return E_POINTER;
    *width = d_.himetricWidth;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* height) override {
    if (!height) return E_POINTER;
    *height = d_.himetricHeight;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                                   OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                                   const RECT*) override {
    // The source extents and the picture's size are divisors further down.
    if (!dc || cxSrc == 0 || cySrc == 0 || d_.himetricWidth <= 0 || d_.himetricHeight <= 0) return E_INVALIDARG;
    if (cx == 0 || cy == 0) return S_OK;
    if (d_.metafile) return RenderMetafile(dc, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc);
    // To the nearest pixel: HIMETRIC sizes are rounded from pixels.
    const auto scale = [](int64_t v, int64_t pixels, int64_t himetric) {
      // Half the divisor is added away from zero, so that negative extents round like positive
      // ones. For 100 pixels stored as 2646 units, the full width gives (264600 + 1323) / 2646 =
      // 100.
      const int64_t scaled = v * pixels;
      return static_cast<int>((scaled >= 0 ? scaled + himetric / 2 : scaled - himetric / 2) / himetric);
    };
    // HIMETRIC y grows upwards from the bottom edge; pixel rows grow downwards.
    int sx = scale(xSrc, d_.pixelWidth, d_.himetricWidth);
    int sw = scale(cxSrc, d_.pixelWidth, d_.himetricWidth);
    // The usual call for a whole picture passes ySrc as its height and cySrc as minus its height.
    // That gives sy = 0 and a positive sh: the top row first, upright.
    int sy = scale(int64_t{d_.himetricHeight} - ySrc, d_.pixelHeight, d_.himetricHeight);
    int sh = scale(-int64_t{cySrc}, d_.pixelHeight, d_.himetricHeight);
    if (sw == 0 || sh == 0) return S_OK;  // less than a pixel of the picture
    // A mirrored source is drawn as the upright one onto a mirrored target.
    if (sw < 0) sx += sw, sw = -sw, x += cx, cx = -cx;
    // With ySrc 0 and a positive cySrc, a 100-pixel picture arrives as sy 100, sh -100. It becomes
    // sy 0, sh 100, and a target at y 10 with height 50 becomes y 60 with height -50, drawn
    // upwards.
    if (sh < 0) sy += sh, sh = -sh, y += cy, cy = -cy;
    // A Windows-metafile DC records no StretchBlt: the pixels go in as a DIB.
    if (GetObjectType(dc) == OBJ_METADC && d_.bits) return RenderIntoMetafileDc(dc, x, y, cx, cy, sx, sy, sw, sh);
    // A bitmap can be selected into only one DC at a time, so while SelectPicture has it in a
    // caller's DC, that DC has to be the source.
    HDC source = curDc_;
    HDC made = nullptr;
    HGDIOBJ old = nullptr;
    if (!source) {
      made = source = CreateCompatibleDC(dc);
      if (!made) return E_OUTOFMEMORY;
      old = SelectObject(made, d_.bitmap);
    }
    const BOOL drawn = StretchBlt(dc, x, y, cx, cy, source, sx, sy, sw, sh, SRCCOPY);
    if (made) {
      // The picture's bitmap must be out of the temporary DC before that is deleted, or it could
      // not be selected elsewhere.
      SelectObject(made, old);
      DeleteDC(made);
    }
    return drawn ? S_OK : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE set_hPal(OLE_HANDLE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CurDC(HDC* dc) override {
    if (!dc) return E_POINTER;
    *dc = curDc_;
    return S_OK;
  }
  // Selects the bitmap into `dcIn` (nothing for a null one), taking it out
  // of the DC it was in; the DC it was in comes back in `dcOut`.
  HRESULT STDMETHODCALLTYPE SelectPicture(HDC dcIn, HDC* dcOut, OLE_HANDLE* bitmapOut) override {
    if (d_.type != PICTYPE_BITMAP) return E_FAIL;
    if (dcOut) *dcOut = curDc_;
    // The bitmap has to leave its old DC before the new one can take it. This order also makes it
    // work when dcIn is the DC it was already in.
    if (curDc_) SelectObject(curDc_, previous_);
    curDc_ = nullptr;
    previous_ = nullptr;
    if (dcIn) {
      previous_ = SelectObject(dcIn, d_.bitmap);
      // After a failed selection curDc_ and previous_ are both null, so the destructor and Render
      // treat the bitmap as free.
      if (!previous_) return E_FAIL;
      curDc_ = dcIn;
    }
    if (bitmapOut) *bitmapOut = reinterpret_cast<uintptr_t>(d_.bitmap);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_KeepOriginalFormat(BOOL* keep) override {
    if (!keep) return E_POINTER;
    *keep = keepOriginal_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_KeepOriginalFormat(BOOL keep) override {
    // The flag is only stored and reported back; SaveAsFile writes the original bytes either way.
    keepOriginal_ = keep ? TRUE : FALSE;
    return S_OK;
  }
  // The picture keeps no drawing derived from its handle, so there is nothing to renew.
  HRESULT STDMETHODCALLTYPE PictureChanged() override { return S_OK; }

  // The file the picture was loaded from, byte for byte.
  HRESULT STDMETHODCALLTYPE SaveAsFile(IStream* stream, BOOL, LONG* size) override {
    if (size) *size = 0;
    if (!stream) return E_POINTER;
    for (size_t done = 0; done < bytes_.size();) {
      const ULONG n = static_cast<ULONG>(std::min<size_t>(bytes_.size() - done, 1u << 20));
      ULONG written = 0;
      if (const HRESULT hr = stream->Write(bytes_.data() + done, n, &written); FAILED(hr)) return hr;
      // A stream may report success and still take less than it was given; that counts as a full
      // medium. *size then stays 0, since it is set only after the last byte.
      if (written != n) return STG_E_MEDIUMFULL;
      done += n;
    }
    // Fits a LONG because both loaders refuse more than 256 MiB.
    if (size) *size = static_cast<LONG>(bytes_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Attributes(DWORD* attributes) override {
    if (!attributes) return E_POINTER;
    *attributes = d_.metafile ? PICTURE_SCALABLE | PICTURE_TRANSPARENT : d_.icon ? PICTURE_TRANSPARENT : 0;
    return S_OK;
  }

 private:
  HRESULT RenderIntoMetafileDc(HDC dc, LONG x, LONG y, LONG cx, LONG cy, int sx, int sy, int sw, int sh) {
    // Has to describe the pixels just as BitmapOfPixels laid them out: 32 bits and, through the
    // negative height, top row first.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = d_.pixelWidth;
    info.bmiHeader.biHeight = -d_.pixelHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return StretchDIBits(dc, x, y, cx, cy, sx, sy, sw, sh, d_.bits, &info, DIB_RGB_COLORS, SRCCOPY) ? S_OK : E_FAIL;
  }

  // The whole picture placed so that the source rectangle lands on the target.
  HRESULT RenderMetafile(HDC dc, LONG x, LONG y, LONG cx, LONG cy, LONG xSrc, LONG ySrc, LONG cxSrc, LONG cySrc) {
    // Scales the full size by target over source and shifts it. For the right half of a picture
    // 2540 wide (xSrc and cxSrc 1270) onto x 0, cx 100, left is -100 and right 100. Vertically,
    // ySrc equal to the height with cySrc minus the height puts the top at y and the bottom at y +
    // cy.
    const int64_t w = d_.himetricWidth, h = d_.himetricHeight;
    RECT whole{};
    whole.left = static_cast<LONG>(x - int64_t{xSrc} * cx / cxSrc);
    whole.right = static_cast<LONG>(whole.left + w * cx / cxSrc);
    whole.top = static_cast<LONG>(y - (h - ySrc) * cy / -int64_t{cySrc});
    whole.bottom = static_cast<LONG>(whole.top + h * cy / -int64_t{cySrc});
    return PlayEnhMetaFile(dc, d_.metafile, &whole) ? S_OK : E_FAIL;
  }

  std::string bytes_;
  Decoded d_;
  // Set together with previous_ or not at all; the picture borrows this DC, which must outlive the
  // selection.
  HDC curDc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  BOOL keepOriginal_ = TRUE;
};

// The handles belong to this function until the OlePicture is constructed, and to the picture from
// then on. They are freed here only on the paths where no picture exists.
HRESULT MakePicture(std::string bytes, REFIID riid, void** object) {
  Decoded decoded;
  if (const HRESULT hr = Decode(bytes, decoded); FAILED(hr)) {
    FreeDecoded(decoded);
    return hr;
  }
  auto* picture = new (std::nothrow) OlePicture(std::move(bytes), decoded);
  if (!picture) {
    FreeDecoded(decoded);
    return E_OUTOFMEMORY;
  }
  const HRESULT hr = picture->QueryInterface(riid, object);
  // Drops the starting reference. After a successful query the caller's is the only one left;
  // after a refused riid this destroys the picture and its handles.
  picture->Release();
  return hr;
}

}  // namespace
}  // namespace ks::ole

HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!stream) return E_POINTER;
  // Without a size it reads to the end of the stream. The extra byte lets a picture that is too
  // large be noticed and refused, not cut off at the limit.
  uint64_t wanted = size > 0 ? static_cast<uint64_t>(size) : ks::ole::kMaxPictureBytes + 1;
  std::string bytes;
  std::vector<char> chunk(64 * 1024);
  while (bytes.size() < wanted) {
    // The last request is cut to what is still wanted, so data after the picture stays unread: a
    // size of 70000 is asked for as 65536 and then 4464 bytes.
    const ULONG n = static_cast<ULONG>(std::min<uint64_t>(chunk.size(), wanted - bytes.size()));
    ULONG got = 0;
    if (const HRESULT hr = stream->Read(chunk.data(), n, &got); FAILED(hr)) return hr;
    // Short reads, S_FALSE included, just go round again; only 0 bytes ends the loop. A stream
    // shorter than size is decoded from what it held.
    if (got == 0) break;
    bytes.append(chunk.data(), got);
    if (bytes.size() > ks::ole::kMaxPictureBytes) return CTL_E_INVALIDPICTURE;
  }
  return ks::ole::MakePicture(std::move(bytes), riid, object);
}

HRESULT OleLoadPicturePath(LPOLESTR pathOrUrl, IUnknown*, DWORD, DWORD, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!pathOrUrl || !*pathOrUrl) return E_INVALIDARG;
  ks::wstring_view text = ks::WView(pathOrUrl);
  if (text.size() >= 5 && ks::WCompareNoCase(text.substr(0, 5), u"file:") == 0) {
    text.remove_prefix(5);
    while (text.size() >= 2 && text[0] == u'/' && text[1] == u'/') text.remove_prefix(1);
  } else if (const size_t colon = text.find(u"://"); colon != ks::wstring_view::npos) {
    // Nothing is fetched from a network; any other text containing :// is refused before it can be
    // taken for a path.
    return INET_E_UNKNOWN_PROTOCOL;
  }
  std::string local;
  if (ks::ToLocalPath(text, local) != ERROR_SUCCESS) return CTL_E_FILENOTFOUND;
  struct stat info {};
  // Folders, pipes and devices are turned away here; reading a pipe could block for good.
  if (stat(local.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return CTL_E_FILENOTFOUND;
  // Checked before reading, so an oversized file is never loaded into memory.
  if (static_cast<uint64_t>(info.st_size) > ks::ole::kMaxPictureBytes) return CTL_E_INVALIDPICTURE;
  std::string bytes;
  if (!ks::ReadWholeFile(local, bytes)) return CTL_E_PATHFILEACCESSERROR;
  return ks::ole::MakePicture(std::move(bytes), riid, object);
}
