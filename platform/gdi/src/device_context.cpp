/*
 * Manages device contexts and the state they carry, and moves pixels between their surfaces. A DC
 * starts with stock objects selected, and SelectObject swaps them while keeping a selection count
 * on each object, which bitmap sharing and deletion depend on. Drawing calls resolve the handle
 * first, then branch: a metafile DC records the operation, while others write to a surface. BitBlt
 * is the hub for block transfers, using direct memory access where it can and a cairo pass
 * otherwise. Direct access is bracketed by a flush before and a dirty mark after any write.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <utility>

#include "platform/base/lasterror.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/src/pixel_pool.h"
#include "platform/gdi/src/row_copy.h"
#include "platform/gdi/pattern_brush.h"
#include "platform/gdi/surface_dc.h"

namespace ks::gdi {
namespace {

// Moves one selection from the old object to the new, and either may be null. Selecting the object
// already in the slot leaves its count as it was: 1 drops to 0 and returns to 1.
template <class T>
void Reselect(T*& slot, T* object) {
  if (slot) --slot->selections;
  slot = object;
  if (slot) ++slot->selections;
}

// Fills the pen, brush and font slots through Reselect so that the stock objects are counted too.
// BitBlt reads the brush without a null check and relies on this. The bitmap slot is left to
// CreateCompatibleDC.
std::unique_ptr<DcObject> NewDc() {
  auto dc = std::make_unique<DcObject>();
  Reselect(dc->pen, static_cast<PenObject*>(Stock(BLACK_PEN)));
  Reselect(dc->brush, static_cast<BrushObject*>(Stock(WHITE_BRUSH)));
  Reselect(dc->font, static_cast<FontObject*>(Stock(DEFAULT_GUI_FONT)));
  return dc;
}

// Reads one pixel of an ARGB32 surface as COLORREF (unpremultiplied).
COLORREF ReadPixel(cairo_surface_t* surface, int x, int y) {
  // Pending cairo drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  const uint32_t a = argb >> 24;
  // Undoes the alpha premultiplication with rounding: v = 64 at a = 128 gives (16320 + 64) / 128 =
  // 128. Alpha 0 would divide by zero, so it reads as black, and the minimum holds a channel
  // larger than its alpha to 255.
  auto channel = [a](uint32_t v) { return a == 0 ? 0u : std::min(255u, (v * 255 + a / 2) / a); };
  return RGB(channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF));
}

// Cairo reports a width and height of 0 for a surface that is not an image, so no point counts as
// inside one.
bool Inside(cairo_surface_t* surface, int x, int y) {
  return surface && x >= 0 && y >= 0 && x < cairo_image_surface_get_width(surface) &&
         y < cairo_image_surface_get_height(surface);
}

// An image whose device pixels are its pixels: no device offset or scale.
bool PlainImage(cairo_surface_t* s) {
  if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  double ox = 0, oy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(s, &ox, &oy);
  cairo_surface_get_device_scale(s, &sx, &sy);
  return ox == 0 && oy == 0 && sx == 1 && sy == 1;
}

// SRCCOPY between two raster images of one pixel format, without the
// cairo pass: the source block lying wholly in its image, the destination
// block cut to its own. False leaves the copy to cairo (a printer's scale,
// a block reaching beyond the source, which cairo copies as clear pixels).
bool PlainCopy(const DcObject& dst, const DcObject& src, int x, int y, int width, int height, int sourceX,
               int sourceY) {
  cairo_surface_t* to = dst.Surface();
  cairo_surface_t* from = src.Surface();
  // A surface copied onto itself is refused here because BitBlt handles that with a snapshot.
  if (dst.printer || !to || !from || to == from || width <= 0 || height <= 0) return false;
  if (!PlainImage(to) || !PlainImage(from)) return false;
  const cairo_format_t format = cairo_image_surface_get_format(to);
  // Equal formats let the bytes move without conversion, and both accepted formats take four bytes
  // a pixel, which the offsets below assume.
  if (format != cairo_image_surface_get_format(from) || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
    return false;
  // In 64 bits: the block's corners may lie anywhere an int reaches.
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  // With x = -10, width = 50 and a target 30 wide, left is 0 and right is min(40, 30) = 30. The
  // source start then moves by the same cut, to sourceX + 10.
  const int64_t right = std::min<int64_t>(int64_t(x) + width, cairo_image_surface_get_width(to));
  const int64_t bottom = std::min<int64_t>(int64_t(y) + height, cairo_image_surface_get_height(to));
  if (right <= left || bottom <= top) return true;  // nothing of the block lands on the image
  const int64_t fromLeft = left - x + int64_t(sourceX), fromTop = top - y + int64_t(sourceY);
  if (fromLeft < 0 || fromTop < 0 || fromLeft + (right - left) > cairo_image_surface_get_width(from) ||
      fromTop + (bottom - top) > cairo_image_surface_get_height(from))
    return false;
  // The source is flushed so its finished drawing is in memory, and the target so that no pending
  // drawing lands over the copied rows.
  cairo_surface_flush(from);
  cairo_surface_flush(to);
  uint8_t* toData = cairo_image_surface_get_data(to);
  const uint8_t* fromData = cairo_image_surface_get_data(from);
  if (!toData || !fromData) return false;
  const size_t toStride = size_t(cairo_image_surface_get_stride(to));
  const size_t fromStride = size_t(cairo_image_surface_get_stride(from));
  CopyRows(toData + size_t(top) * toStride + size_t(left) * 4, toStride,
           fromData + size_t(fromTop) * fromStride + size_t(fromLeft) * 4, fromStride, size_t(right - left) * 4,
           size_t(bottom - top));
  // Cairo has to be told of pixels changed behind its back, or it may go on using what it cached.
  cairo_surface_mark_dirty_rectangle(to, int(left), int(top), int(right - left), int(bottom - top));
  return true;
}

// A block transfer into a metafile DC: the pixels copied, or the
// rectangle filled; an inverted area has no record.
BOOL RecordBlt(DcObject& dc, int x, int y, int width, int height, DcObject* source, int sourceX, int sourceY,
               DWORD rop) {
  switch (rop) {
    case SRCCOPY:
      // BitBlt has already resolved the source for SRCCOPY, so it is not null here. For the other
      // operations it is null and must not be touched.
      if (RecordPixels(dc, *source, x, y, width, height, sourceX, sourceY, width, height)) return TRUE;
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    case PATCOPY: RecordFill(dc, *dc.brush, x, y, x + width, y + height); return TRUE;
    case BLACKNESS:
    case WHITENESS: {
      // A temporary brush carries the colour, so the one selected in the DC plays no part and
      // stays selected.
      BrushObject paint;
      paint.color = rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255);
      RecordFill(dc, paint, x, y, x + width, y + height);
      return TRUE;
    }
    default: SetLastError(ERROR_NOT_SUPPORTED); return FALSE;
  }
}

}  // namespace

// The DC takes a reference of its own, and the caller still has to release the one it holds.
HDC CreateSurfaceDC(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  auto dc = NewDc();
  dc->external = cairo_surface_reference(surface);
  return static_cast<HDC>(Register(std::move(dc)));
}

// No reference is added here, so a caller that keeps the surface must take its own.
cairo_surface_t* SurfaceOf(HDC dc) {
  DcObject* found = FindDc(dc);
  return found ? found->Surface() : nullptr;
}

// Both sides must be 1 to 32767, the largest an image surface can be. The surface is painted white
// whatever it held when the pool handed it over. The caller gives its reference back through
// ReleaseSurface.
cairo_surface_t* CreateWindowSurface(int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  cairo_surface_t* surface = NewPooledSurface(width, height);
  if (!surface) return nullptr;
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

void ReleaseSurface(cairo_surface_t* surface) {
  if (surface) cairo_surface_destroy(surface);
}

void ApplyDeviceTransform(HDC dc, cairo_t* cr) {
  if (const DcObject* found = FindDc(dc)) ApplyDeviceTransform(*found, cr);
}

}  // namespace ks::gdi

using namespace ks::gdi;

// The handle passed in is ignored. The new DC holds a 1 by 1 bitmap from the start, so there is a
// bitmap for SelectObject to return when the first real one goes in. It is also remembered in
// ownBitmap, which lets DeleteDC dispose of it even when another bitmap is selected by then.
HDC CreateCompatibleDC(HDC) {
  auto dc = NewDc();
  dc->memory = true;
  HBITMAP initial = CreateCompatibleBitmap(nullptr, 1, 1);
  dc->ownBitmap = FindAs<BitmapObject>(initial, Kind::kBitmap);
  Reselect(dc->bitmap, dc->ownBitmap);
  return static_cast<HDC>(Register(std::move(dc)));
}

BOOL DeleteDC(HDC dc) {
  DcObject* found = FindDc(dc);
  if (!found) return FALSE;
  // Read before Unregister, since the DC is not to be touched after it.
  BitmapObject* own = found->ownBitmap;
  // Drawing still held in the surface is written back to the DIB's bits while the DC can still
  // name its bitmap.
  if (found->bitmap && found->bitmap->dib) SurfaceToDib(*found->bitmap);
  Unregister(dc);
  // The initial bitmap may have been selected into another memory DC in the meantime, and then it
  // must outlive this one.
  if (own && own->selections == 0) Unregister(own);
  return TRUE;
}

// Returns the object that was selected before, which the caller can select again to restore the
// state. Null means failure: an unknown handle, a DC passed as the object, or a bitmap that may
// not go into this DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DcObject* found = FindDc(dc);
  GdiObject* selected = Find(object);
  if (!found || !selected) return nullptr;
  HGDIOBJ previous = nullptr;
  switch (selected->kind) {
    case Kind::kPen:
      previous = found->pen;
      Reselect(found->pen, static_cast<PenObject*>(selected));
      break;
    case Kind::kBrush:
      previous = found->brush;
      Reselect(found->brush, static_cast<BrushObject*>(selected));
      break;
    case Kind::kFont:
      previous = found->font;
      Reselect(found->font, static_cast<FontObject*>(selected));
      break;
    case Kind::kBitmap: {
      auto* bitmap = static_cast<BitmapObject*>(selected);
      // A bitmap can be selected into one memory DC at a time.
      if (!found->memory || (bitmap->selections > 0 && found->bitmap != bitmap)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      previous = found->bitmap;
      // Both transfers run before Reselect, while the slot still names the bitmap that is leaving.
      // They are skipped when the same bitmap is selected again, because reloading its bits would
      // overwrite what was drawn since.
      if (found->bitmap != bitmap) {
        // A DIB section leaving keeps what was drawn; one coming shows its bits.
        if (found->bitmap && found->bitmap->dib) SurfaceToDib(*found->bitmap);
        if (bitmap->dib) DibToSurface(*bitmap);
      }
      Reselect(found->bitmap, bitmap);
      break;
    }
    case Kind::kDc:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
  DcObject* found = FindDc(dc);
  if (!found) return nullptr;
  switch (kind) {
    case OBJ_PEN: return found->pen;
    case OBJ_BRUSH: return found->brush;
    case OBJ_FONT: return found->font;
    case OBJ_BITMAP: return found->bitmap;
    default: return nullptr;
  }
}

int SetBkMode(HDC dc, int mode) {
  DcObject* found = FindDc(dc);
  // The failure value 0 is neither TRANSPARENT nor OPAQUE, so it can't be taken for a previous
  // mode.
  if (!found || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(found->bkMode, mode);
}
int GetBkMode(HDC dc) {
  DcObject* found = FindDc(dc);
  return found ? found->bkMode : 0;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
  DcObject* found = FindDc(dc);
  // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, so the return
  // value stays unambiguous. SetTextColor does the same.
  return found ? std::exchange(found->bkColor, color & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc) {
  DcObject* found = FindDc(dc);
  return found ? found->bkColor : CLR_INVALID;
}
COLORREF SetTextColor(HDC dc, COLORREF color) {
  DcObject* found = FindDc(dc);
  return found ? std::exchange(found->textColor, color & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) {
  DcObject* found = FindDc(dc);
  return found ? found->textColor : CLR_INVALID;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  // A null source will do for the pattern and fill operations, as BitBlt looks the source up only
  // for SRCCOPY.
  return BitBlt(dc, x, y, width, height, nullptr, 0, 0, rop);
}

namespace {

// The brush's colour at a surface pixel.
COLORREF BrushAt(const BrushObject& brush, int x, int y) {
  // The 8 by 8 pattern is anchored at the surface's origin, not the block's, so neighbouring fills
  // join without a seam. Pixel (10, 3) takes entry 3 * 8 + 2 = 26.
  return brush.patterned ? brush.pattern[(y & 7) * 8 + (x & 7)] : brush.color;
}

// PATCOPY of a pattern brush and PATINVERT, pixel by pixel on the
// surface's own memory (an image surface, opaque pixels written).
BOOL BrushPixels(DcObject& dc, int x, int y, int width, int height, DWORD rop) {
  cairo_surface_t* surface = dc.Surface();
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return FALSE;
  // A negative extent is turned round: x = 10 with width -4 becomes x = 6 with width 4, covering
  // pixels 6 to 9.
  if (width < 0) x += width, width = -width;
  if (height < 0) y += height, height = -height;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, cairo_image_surface_get_width(surface));
  const int y1 = std::min(y + height, cairo_image_surface_get_height(surface));
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int py = y0; py < y1; ++py) {
    auto* row = reinterpret_cast<uint32_t*>(data + py * stride);
    for (int px = x0; px < x1; ++px) {
      const COLORREF c = BrushAt(*dc.brush, px, py);
      // COLORREF keeps red in the low byte while the pixel keeps it in bits 16 to 23, so 0x0000FF
      // becomes 0xFF0000.
      const uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      // Only the colour bits are inverted and alpha is forced to full: 0xFFFF0000 with a green
      // brush, 0x00FF00, gives 0xFFFFFF00. The same PATINVERT a second time restores the colour.
      row[px] = 0xFF000000u | (rop == PATINVERT ? ((row[px] & 0xFFFFFF) ^ rgb) : rgb);
    }
  }
  cairo_surface_mark_dirty(surface);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  DcObject* dst = FindDc(target);
  if (!dst) return FALSE;
  DcObject* src = nullptr;
  // Only SRCCOPY needs a source, so for the other operations src stays null.
  if (rop == SRCCOPY && !(src = FindDc(source))) return FALSE;
  // PATINVERT passes for a surface but not for a metafile recording.
  if (rop != SRCCOPY && rop != PATCOPY && rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS &&
      !(rop == PATINVERT && !RecordingOf(dst))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (RecordingOf(dst)) return RecordBlt(*dst, x, y, width, height, src, sourceX, sourceY, rop);
  // These cases never reach the switch below, so its PATCOPY branch deals with plain colours only.
  // A hollow brush paints nothing and still succeeds.
  if (rop == PATINVERT || (rop == PATCOPY && dst->brush->patterned))
    return dst->brush->hollow ? TRUE : BrushPixels(*dst, x, y, width, height, rop);
  // False here means only that the direct copy does not apply, not that the transfer failed.
  if (rop == SRCCOPY && PlainCopy(*dst, *src, x, y, width, height, sourceX, sourceY)) return TRUE;
  cairo_t* cr = BeginDraw(dst);
  if (!cr) return FALSE;
  cairo_rectangle(cr, x, y, width, height);
  // The paint calls below have no bounds of their own, so the clip is what confines them to the
  // block.
  cairo_clip(cr);
  switch (rop) {
    case SRCCOPY: {
      cairo_surface_t* from = src->Surface();
      if (!from || from == dst->Surface()) {
        // Copying a surface onto itself goes through a snapshot.
        cairo_surface_t* copy = from ? cairo_surface_create_similar_image(from, CAIRO_FORMAT_ARGB32,
                                                                           cairo_image_surface_get_width(from),
                                                                           cairo_image_surface_get_height(from))
                                     : nullptr;
        if (!copy) {
          cairo_destroy(cr);
          return FALSE;
        }
        cairo_t* c2 = cairo_create(copy);
        cairo_set_source_surface(c2, from, 0, 0);
        cairo_paint(c2);
        cairo_destroy(c2);
        // The offset puts source pixel (sourceX, sourceY) at (x, y): with x = 100 and sourceX = 30
        // the picture's origin lies at 70. The context holds its own reference to the snapshot, so
        // ours can be dropped at once.
        cairo_set_source_surface(cr, copy, x - sourceX, y - sourceY);
        cairo_surface_destroy(copy);
      } else {
        cairo_set_source_surface(cr, from, x - sourceX, y - sourceY);
      }
      // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      break;
    }
    case PATCOPY:
      if (!dst->brush->hollow) {
        SetSourceColor(cr, dst->brush->color);
        cairo_paint(cr);
      }
      break;
    case DSTINVERT:
      cairo_set_source_rgb(cr, 1, 1, 1);
      // The difference from white is the inverse of each colour channel: 200 becomes 255 - 200 =
      // 55.
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      cairo_paint(cr);
      break;
    case BLACKNESS:
    case WHITENESS:
      SetSourceColor(cr, rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255));
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      break;
  }
  cairo_destroy(cr);
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DcObject* found = FindDc(dc);
  cairo_surface_t* surface = found ? found->Surface() : nullptr;
  // An unknown DC, a missing surface and a point outside the image all give CLR_INVALID.
  return Inside(surface, x, y) ? ReadPixel(surface, x, y) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DcObject* found = FindDc(dc);
  // A recording is handled before the bounds test, and the pixel becomes a fill one unit on each
  // side.
  if (RecordingOf(found)) {
    BrushObject dot;
    dot.color = color & 0xFFFFFF;
    RecordFill(*found, dot, x, y, x + 1, y + 1);
    return dot.color;
  }
  cairo_surface_t* surface = found ? found->Surface() : nullptr;
  if (!Inside(surface, x, y)) return CLR_INVALID;
  cairo_t* cr = BeginDraw(found);
  SetSourceColor(cr, color);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, x, y, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  return color & 0xFFFFFF;
}

BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  DcObject* dst = FindDc(target);
  DcObject* src = FindDc(source);
  if (!dst || !src) return FALSE;
  if (RecordingOf(dst)) {
    if (rop == SRCCOPY && width != 0 && height != 0 &&
        RecordPixels(*dst, *src, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight))
      return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  cairo_surface_t* from = src->Surface();
  // Source extents must be positive because they size the picture and divide the scale, whereas a
  // negative target extent is accepted.
  if (rop != SRCCOPY || width == 0 || height == 0 || sourceWidth <= 0 || sourceHeight <= 0 || !from ||
      IsVectorSurface(from)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The source rectangle as its own opaque picture: a copy also when the
  // two DCs share a surface.
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sourceWidth, sourceHeight);
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(picture);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  cairo_t* copy = cairo_create(picture);
  // The negative offset brings the source rectangle's corner to the picture's origin. Where the
  // rectangle reaches past the source the picture is black, since its format has no alpha.
  cairo_set_source_surface(copy, from, -sourceX, -sourceY);
  cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
  cairo_paint(copy);
  cairo_destroy(copy);
  cairo_t* cr = BeginDraw(dst);
  if (!cr) {
    cairo_surface_destroy(picture);
    return FALSE;
  }
  cairo_translate(cr, x, y);
  // A negative target extent mirrors the picture: width -20 from a source 10 wide scales by -2, so
  // the image runs from x back to x - 20.
  cairo_scale(cr, static_cast<double>(width) / sourceWidth, static_cast<double>(height) / sourceHeight);
  // Under the translation and scale, this rectangle in source units covers exactly the target
  // block.
  cairo_rectangle(cr, 0, 0, sourceWidth, sourceHeight);
  cairo_clip(cr);
  cairo_set_source_surface(cr, picture, 0, 0);
  // Nearest sampling repeats or drops whole pixels, so no blended colours appear at the edges.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(picture);
  return TRUE;
}
