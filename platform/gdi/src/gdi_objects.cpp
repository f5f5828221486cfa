/*
 * Makes, measures and deletes the pens, brushes, bitmaps and fonts that callers hold as handles. A
 * create call builds an object, hands it to Register, which owns it from then on, and returns the
 * object's address as the handle; the query and delete calls turn that handle back into the object
 * through Find. Stock objects take the same path but carry a flag that keeps DeleteObject from
 * freeing them. Calls that refuse their arguments on creation return null with the last error set.
 */
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pattern_brush.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/base/lasterror.h"
#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/src/pixel_pool.h"

namespace ks::gdi {
namespace {

// Bitmaps larger than this (in pixels per side) are refused rather than
// attempted: cairo's own limit.
constexpr int kMaxBitmapSide = 32767;

// A width of 0 or less becomes 1, so a pen is at least one pixel wide. The mask keeps the three
// colour bytes and drops the top one: 0x02FF8040 is stored as 0xFF8040.
std::unique_ptr<PenObject> MakePen(int style, int width, COLORREF color) {
  auto pen = std::make_unique<PenObject>();
  pen->style = style;
  pen->width = std::max(1, width);
  pen->color = color & 0xFFFFFF;
  return pen;
}

std::unique_ptr<BrushObject> MakeBrush(COLORREF color, bool hollow) {
  auto brush = std::make_unique<BrushObject>();
  brush->color = color & 0xFFFFFF;
  brush->hollow = hollow;
  return brush;
}

// Only the description is stored here. The face itself is opened by FontObject::Face on first use,
// so an unknown face name does not fail at creation.
std::unique_ptr<FontObject> MakeFont(const LOGFONTW& logFont) {
  auto font = std::make_unique<FontObject>();
  font->logFont = logFont;
  return font;
}

LOGFONTW DialogFont() {
  LOGFONTW lf{};
  // A negative height asks for the character height without internal leading: 8 * 96 / 72 = 10.67,
  // rounded to 11.
  lf.lfHeight = -11;  // 8 points at 96 dots per inch
  lf.lfWeight = FW_NORMAL;
  const char16_t face[] = u"MS Shell Dlg";
  // The array's end includes its terminating zero, so the zero is copied too.
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  return lf;
}

}  // namespace

// The first call, from whichever thread, registers the whole set; call_once makes other callers
// wait until the slots are filled. Indices with no `keep` line below stay null.
GdiObject* Stock(int index) {
  static GdiObject* stock[DEFAULT_GUI_FONT + 1] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    auto keep = [](int i, std::unique_ptr<GdiObject> object) {
      // With the flag set, DeleteObject reports success and leaves the object alone, so the raw
      // pointers kept in `stock` stay valid.
      object->stock = true;
      stock[i] = static_cast<GdiObject*>(Register(std::move(object)));
    };
    keep(WHITE_BRUSH, MakeBrush(RGB(255, 255, 255), false));
    keep(LTGRAY_BRUSH, MakeBrush(RGB(192, 192, 192), false));
    keep(GRAY_BRUSH, MakeBrush(RGB(128, 128, 128), false));
    keep(DKGRAY_BRUSH, MakeBrush(RGB(64, 64, 64), false));
    keep(BLACK_BRUSH, MakeBrush(RGB(0, 0, 0), false));
    keep(NULL_BRUSH, MakeBrush(0, true));
    keep(WHITE_PEN, MakePen(PS_SOLID, 1, RGB(255, 255, 255)));
    keep(BLACK_PEN, MakePen(PS_SOLID, 1, RGB(0, 0, 0)));
    keep(NULL_PEN, MakePen(PS_NULL, 1, 0));
    keep(SYSTEM_FONT, MakeFont(DialogFont()));
    keep(DEFAULT_GUI_FONT, MakeFont(DialogFont()));
  });
  // The range check covers negative and too large indices; a gap inside the range gives null from
  // the array.
  return index >= 0 && index <= DEFAULT_GUI_FONT ? stock[index] : nullptr;
}

}  // namespace ks::gdi

using namespace ks::gdi;

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HPEN>(Register(MakePen(style, width, color)));
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(Register(MakeBrush(color, false))); }

// Copies the bitmap's top left pixels into the brush, so the bitmap may be changed or deleted
// afterwards without affecting it.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObject* found = FindAs<BitmapObject>(bitmap, Kind::kBitmap);
  // The caller writes a DIB section's bits directly, so the surface can be behind them and is
  // refreshed before it is read.
  if (found && found->dib) DibToSurface(*found);
  cairo_surface_t* surface = found ? found->surface : nullptr;
  if (!surface || found->width <= 0 || found->height <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto brush = MakeBrush(0, false);
  brush->patterned = true;
  // cairo requires a flush before the pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The modulo repeats a bitmap smaller than 8 x 8: with a width of 4, column 6 reads column
      // 2. Of a larger one only the first 8 rows and columns are used. The pixel holds red above
      // green above blue while a COLORREF has red lowest, so 0xFF102030 becomes 0x302010.
      const uint32_t argb =
          *reinterpret_cast<const uint32_t*>(data + (y % found->height) * stride + (x % found->width) * 4);
      brush->pattern[y * 8 + x] = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
  // Code that looks only at `color`, such as MetafileRecording::UseBrush, sees the pattern's first
  // pixel.
  brush->color = brush->pattern[0];
  return static_cast<HBRUSH>(Register(std::move(brush)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  cairo_surface_t* surface = NewPooledSurface(width, height);
  if (!surface) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Opaque black, as a fresh screen-compatible bitmap reads back.
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto bitmap = std::make_unique<BitmapObject>();
  // The bitmap object now holds the surface and destroys it in its destructor.
  bitmap->surface = surface;
  bitmap->width = width;
  bitmap->height = height;
  return static_cast<HBITMAP>(Register(std::move(bitmap)));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Works on a copy because the caller's struct is const and its face name may fill all
  // LF_FACESIZE characters without a terminator.
  LOGFONTW copy = *font;
  copy.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(Register(MakeFont(copy)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters; `lf` starts zeroed, so the name stays terminated. A
  // null name leaves it empty.
  for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = faceName[i];
  return CreateFontIndirectW(&lf);
}

HGDIOBJ GetStockObject(int index) { return Stock(index); }

// DCs are refused here. The stock test comes before the selection test, so deleting a stock object
// succeeds even while a DC uses it.
BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* found = Find(object);
  if (!found || found->kind == Kind::kDc) return FALSE;
  if (found->stock) return TRUE;
  // Deleting an object still selected into a DC would leave the DC drawing
  // with freed memory; GDI refuses it, and so do we.
  if (found->selections > 0) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  return Unregister(object) ? TRUE : FALSE;
}

// A null buffer asks for the size needed. A buffer that is too small gets nothing and the result
// is 0, never a partial struct.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  GdiObject* found = Find(object);
  if (!found) return 0;
  if (found->kind == Kind::kBitmap) {
    if (!buffer) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    auto* bitmap = static_cast<BitmapObject*>(found);
    BITMAP info{};
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // Surface pixels take 4 bytes, so a bitmap 10 wide reports 40; a DIB section replaces this
    // with its own row size and depth.
    info.bmWidthBytes = bitmap->width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = 32;
    if (bitmap->dib) {
      info.bmWidthBytes = static_cast<LONG>(bitmap->dib->rowBytes);
      info.bmBitsPixel = static_cast<WORD>(bitmap->dib->bitCount);
      // Points into the DIB's own storage, so it is valid only as long as the bitmap exists.
      info.bmBits = bitmap->dib->bytes.data();
    }
    std::memcpy(buffer, &info, sizeof info);
    return sizeof info;
  }
  if (found->kind == Kind::kFont) {
    if (!buffer) return sizeof(LOGFONTW);
    if (size < static_cast<int>(sizeof(LOGFONTW))) return 0;
    std::memcpy(buffer, &static_cast<FontObject*>(found)->logFont, sizeof(LOGFONTW));
    return sizeof(LOGFONTW);
  }
  return 0;
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiObject* found = Find(object);
  if (!found) return 0;
  switch (found->kind) {
    case Kind::kPen: return OBJ_PEN;
    case Kind::kBrush: return OBJ_BRUSH;
    case Kind::kBitmap: return OBJ_BITMAP;
    case Kind::kFont: return OBJ_FONT;
    case Kind::kDc: {
      const auto* dc = static_cast<DcObject*>(found);
      // The recording kinds are tested first: a metafile DC has `memory` cleared and would
      // otherwise be reported as a plain OBJ_DC.
      if (dc->metafile) return OBJ_ENHMETADC;
      if (dc->wmf) return OBJ_METADC;
      return dc->memory ? OBJ_MEMDC : OBJ_DC;
    }
  }
  return 0;
}
