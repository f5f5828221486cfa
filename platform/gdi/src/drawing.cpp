/*
 * Fills, frames and strokes simple shapes on a device context, which may be a recording or a cairo
 * surface. FillRect, FrameRect, Rectangle, LineTo and Polyline hand the shape to a Record function
 * when RecordingOf answers, and otherwise draw on the context BeginDraw gives and destroy it
 * afterwards. DrawEdge has no drawing of its own: it is built from FillRect calls and so follows
 * the same two ways. MoveToEx and LineTo share the current point kept in the device context, which
 * lets lines continue one another. Areas leave out their right and bottom edges.
 */
#include "platform/gdi/drawing.h"

#include <cmath>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/sys_colors.h"

namespace {

using namespace ks::gdi;

// A brush handle or a system colour index + 1; null when neither.
const BrushObject* ResolveBrush(HBRUSH brush) {
  // Callers may pass a colour index + 1 in place of a handle: the value 6 means colour 5. The
  // offset keeps index 0 apart from a null handle, and real handles must lie above this range.
  const auto value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= static_cast<uintptr_t>(kSystemColorCount))
    brush = GetSysColorBrush(static_cast<int>(value - 1));
  return FindAs<BrushObject>(brush, Kind::kBrush);
}

void FillArea(cairo_t* cr, double x, double y, double w, double h, const BrushObject* brush) {
  // cairo would fill a rectangle of negative width or height on its other side, so inverted ones
  // are dropped here along with empty ones.
  if (brush->hollow || w <= 0 || h <= 0) return;
  SetSourceColor(cr, brush->color);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void SetPen(cairo_t* cr, const PenObject* pen) {
  SetSourceColor(cr, pen->color);
  cairo_set_line_width(cr, pen->width);
  if (pen->style == PS_DASH || pen->style == PS_DOT) {
    // A single length serves cairo for both dash and gap: 6 on and 6 off, or 1 on and 1 off. Other
    // styles leave the context's dash untouched.
    const double dash = pen->style == PS_DASH ? 6 : 1;
    cairo_set_dash(cr, &dash, 1, 0);
  } else if (pen->style == PS_DASHDOT) {
    const double dashDot[4] = {6, 3, 1, 3};
    cairo_set_dash(cr, dashDot, 4, 0);
  }
}

// Strokes along pixel centres, so a 1-pixel pen covers whole pixels.
void StrokeLine(cairo_t* cr, const PenObject* pen, double x0, double y0, double x1, double y1) {
  if (pen->style == PS_NULL) return;
  SetPen(cr, pen);
  // Square caps add half the pen width at both ends: from 2 to 5 the path runs 2.5 to 5.5 and a
  // 1-pixel pen covers pixels 2 to 5 whole.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
  cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
  cairo_stroke(cr);
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcObject* found = FindDc(dc);
  const BrushObject* fill = ResolveBrush(brush);
  if (!found || !fill || !rect) return 0;
  if (RecordingOf(found)) {
    RecordFill(*found, *fill, rect->left, rect->top, rect->right, rect->bottom);
    return 1;
  }
  if (found->wmf) return RecordWmfFill(*found, *fill, *rect) ? 1 : 0;
  cairo_t* cr = BeginDraw(found);
  if (!cr) return 0;
  FillArea(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, fill);
  cairo_destroy(cr);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcObject* found = FindDc(dc);
  const BrushObject* fill = ResolveBrush(brush);
  if (!found || !fill || !rect) return 0;
  if (RecordingOf(found)) {
    RecordFill(*found, *fill, rect->left, rect->top, rect->right, rect->top + 1);
    RecordFill(*found, *fill, rect->left, rect->bottom - 1, rect->right, rect->bottom);
    RecordFill(*found, *fill, rect->left, rect->top, rect->left + 1, rect->bottom);
    RecordFill(*found, *fill, rect->right - 1, rect->top, rect->right, rect->bottom);
    return 1;
  }
  cairo_t* cr = BeginDraw(found);
  if (!cr) return 0;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  FillArea(cr, rect->left, rect->top, w, 1, fill);
  FillArea(cr, rect->left, rect->bottom - 1, w, 1, fill);
  FillArea(cr, rect->left, rect->top, 1, h, fill);
  FillArea(cr, rect->right - 1, rect->top, 1, h, fill);
  cairo_destroy(cr);
  return 1;
}

namespace {

// One line of an edge: `light` along the top and left sides, `dark` along
// the bottom and right ones, each side only when its flag is given.
void EdgeLine(HDC dc, const RECT& r, int light, int dark, UINT flags) {
  // Going through FillRect lets the edge be recorded as well as drawn.
  const auto fill = [dc](int colour, LONG left, LONG top, LONG right, LONG bottom) {
    const RECT side{left, top, right, bottom};
    FillRect(dc, &side, GetSysColorBrush(colour));
  };
  // The dark sides come last, so with all four flags they own the top right and bottom left corner
  // pixels.
  if (flags & BF_TOP) fill(light, r.left, r.top, r.right, r.top + 1);
  if (flags & BF_LEFT) fill(light, r.left, r.top, r.left + 1, r.bottom);
  if (flags & BF_BOTTOM) fill(dark, r.left, r.bottom - 1, r.right, r.bottom);
  if (flags & BF_RIGHT) fill(dark, r.right - 1, r.top, r.right, r.bottom);
}

// The rectangle less one pixel on each side the flags name.
RECT Inside(RECT r, UINT flags) {
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
  return r;
}

}  // namespace

// Draws up to two rings, the inner one inside the outer, then the middle in what is left. With
// both rings and all four sides, 0,0,10,10 shrinks to 2,2,8,8.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
  if (!rect || !FindDc(dc) || (flags & (BF_DIAGONAL | BF_SOFT | BF_FLAT | BF_MONO))) return FALSE;
  RECT r = *rect;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    // When both the raised and the sunken flag are given, raised wins.
    const bool raised = edge & BDR_RAISEDOUTER;
    EdgeLine(dc, r, raised ? COLOR_3DLIGHT : COLOR_BTNSHADOW, raised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT, flags);
    r = Inside(r, flags);
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    const bool raised = edge & BDR_RAISEDINNER;
    EdgeLine(dc, r, raised ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW, raised ? COLOR_BTNSHADOW : COLOR_3DLIGHT, flags);
    r = Inside(r, flags);
  }
  if (flags & BF_MIDDLE) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  // The caller's rectangle changes only on request; until here the work is done on a copy.
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DcObject* found = FindDc(dc);
  if (RecordingOf(found)) {
    RecordRectangle(*found, left, top, right, bottom);
    return TRUE;
  }
  cairo_t* cr = BeginDraw(found);
  if (!cr) return FALSE;
  // Filled first, so that the outline lies over the brush.
  FillArea(cr, left, top, right - left, bottom - top, found->brush);
  const PenObject* pen = found->pen;
  // The outline runs along right - 1 and bottom - 1, the last pixels inside. A shape one pixel
  // wide or high gets no outline.
  if (pen->style != PS_NULL && right - left > 1 && bottom - top > 1) {
    StrokeLine(cr, pen, left, top, right - 1, top);
    StrokeLine(cr, pen, right - 1, top, right - 1, bottom - 1);
    StrokeLine(cr, pen, right - 1, bottom - 1, left, bottom - 1);
    StrokeLine(cr, pen, left, bottom - 1, left, top);
  }
  cairo_destroy(cr);
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DcObject* found = FindDc(dc);
  if (!found) return FALSE;
  if (previous) *previous = found->current;
  found->current = {x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DcObject* found = FindDc(dc);
  if (RecordingOf(found)) {
    RecordLineTo(*found, found->current, POINT{x, y});
    found->current = {x, y};
    return TRUE;
  }
  cairo_t* cr = BeginDraw(found);
  if (!cr) return FALSE;
  const POINT from = found->current;
  const double dx = x - from.x, dy = y - from.y;
  const double length = std::hypot(dx, dy);
  // Whole coordinates make the length 0 or at least 1, so this only rules out a line to its own
  // start, which would divide by zero below.
  if (length >= 1) {
    // GDI leaves out the end point; stop one pixel short along the line.
    const double endX = x - dx / length, endY = y - dy / length;
    // To (3, 4) from (0, 0) the length is 5, the shortened end (2.4, 3.2), and the last pixel
    // drawn (2, 3).
    StrokeLine(cr, found->pen, from.x, from.y, std::round(endX), std::round(endY));
  }
  cairo_destroy(cr);
  // The current point is the full end, not the shortened one, so the next LineTo starts on the
  // pixel left out here.
  found->current = {x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DcObject* found = FindDc(dc);
  if (!found || !points || count < 2) return FALSE;
  if (found->pen->style == PS_NULL) return TRUE;
  if (RecordingOf(found)) {
    RecordPolyline(*found, points, count);
    return TRUE;
  }
  cairo_t* cr = BeginDraw(found);
  if (!cr) return FALSE;
  SetPen(cr, found->pen);
  const bool wide = found->pen->width > 1;
  cairo_set_line_cap(cr, wide ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, wide ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  // One path for all points, so that corners are joined and dashes run on from one segment to the
  // next.
  cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return TRUE;
}
