// Drawing on a raster target that is a device context: clearing, filled
// rectangles and polygons, outlines (solid or dashed, at least a device
// pixel wide), ellipses and arcs, and strings (placed by their format's
// alignments and turned with the world transform), on the DC's cairo surface (a window's
// surface or a memory DC's selected bitmap), through the world transform
// and the page unit and scale. Colours keep their alpha: a half-transparent
// brush blends over what is there.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/gdi/cairo_reach.h"
#include "platform/gdi/device_path.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/line_caps.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdiplus/font_stand_ins.h"
#include "platform/gdi/vector_text.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/src/path_ellipsis.h"
#include "platform/gdiplus/src/framed_text.h"

namespace Gdiplus {
namespace raster_detail {

// Device pixels per page unit (the reference screen's 96 dpi).
double PixelsPerUnit(Unit unit) {
  switch (unit) {
    case UnitPoint: return 96.0 / 72.0;
    case UnitInch: return 96.0;
    case UnitDocument: return 96.0 / 300.0;
    case UnitMillimeter: return 96.0 / 25.4;
    default: return 1.0;  // pixel, display
  }
}

void SetSource(cairo_t* cr, const Color& colour) {
  cairo_set_source_rgba(cr, colour.GetR() / 255.0, colour.GetG() / 255.0, colour.GetB() / 255.0,
                        colour.GetA() / 255.0);
}

// A cairo context on the DC's surface with the device transform, or null.
cairo_t* Begin(HDC dc, const Matrix& world, Unit unit, REAL scale) {
  cairo_surface_t* surface = dc ? ks::gdi::SurfaceOf(dc) : nullptr;
  if (!surface) return nullptr;
  cairo_t* cr = cairo_create(surface);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    return nullptr;
  }
  ks::gdi::ApplyDeviceTransform(dc, cr);
  REAL e[6];
  world.GetElements(e);
  const double page = PixelsPerUnit(unit) * scale;
  // device = page · (world · p)
  cairo_matrix_t m;
  cairo_matrix_init(&m, e[0] * page, e[1] * page, e[2] * page, e[3] * page, e[4] * page, e[5] * page);
  cairo_transform(cr, &m);
  return cr;
}

void End(cairo_t* cr) {
  cairo_surface_flush(cairo_get_target(cr));
  cairo_destroy(cr);
}

bool SolidColour(const Brush* brush, Color* colour) {
  if (!brush || brush->GetLastStatus() != Ok || brush->GetType() != BrushTypeSolidColor) return false;
  *colour = static_cast<const SolidBrush*>(brush)->GetColor();
  return true;
}

bool WithinReach(cairo_t* cr, const PointF* points, INT count) {
  for (INT i = 0; i < count; ++i)
    if (!ks::gdi::WithinCairoReach(cr, points[i].X, points[i].Y)) return false;
  return true;
}

// The polygon into cr's path; the device path it was cut from when it
// reaches past cairo's edges.
std::optional<ks::gdi::DevicePath> AddPolygon(cairo_t* cr, const PointF* points, INT count, bool closed,
                                              bool fill) {
  return ks::gdi::BuildPath(cr, WithinReach(cr, points, count), fill, [&](auto& path) {
    path.MoveTo(points[0].X, points[0].Y);
    for (INT i = 1; i < count; ++i) path.LineTo(points[i].X, points[i].Y);
    if (closed) path.Close();
  });
}

}  // namespace raster_detail

namespace rd = raster_detail;

Status Graphics::Clear(const Color& colour) {
  if (!dc_) return Fail(metafile_ || bitmap_ ? NotImplemented : WrongState);
  cairo_t* cr = rd::Begin(dc_, Matrix(), UnitPixel, 1.0f);
  if (!cr) return Fail(InvalidParameter);
  if (colour.GetA() != 0 && colour.GetA() != 0xFF) softPixels_ = true;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  rd::SetSource(cr, colour);
  cairo_paint(cr);
  rd::End(cr);
  return Ok;
}

Status Graphics::RasterFill(const Brush* brush, const PointF* corners, INT count) {
  Color colour;
  if (!rd::SolidColour(brush, &colour)) return Fail(brush ? NotImplemented : InvalidParameter);
  cairo_t* cr = rd::Begin(dc_, world_, pageUnit_, pageScale_);
  if (!cr) return Fail(InvalidParameter);
  softPixels_ = true;
  cairo_set_antialias(cr, smoothing_ == SmoothingModeAntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  rd::AddPolygon(cr, corners, count, true, true);
  rd::SetSource(cr, colour);
  cairo_fill(cr);
  rd::End(cr);
  return Ok;
}

namespace {

// GDI+'s named dash styles, in multiples of the pen's width.
std::vector<double> Dashes(const Pen& pen) {
  switch (pen.GetDashStyle()) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: return {pen.DashPattern().begin(), pen.DashPattern().end()};
    default: return {};
  }
}

cairo_line_cap_t Cap(LineCap cap) {
  switch (cap) {
    case LineCapRound: case LineCapRoundAnchor: return CAIRO_LINE_CAP_ROUND;
    case LineCapSquare: case LineCapSquareAnchor: return CAIRO_LINE_CAP_SQUARE;
    default: return CAIRO_LINE_CAP_BUTT;
  }
}

// Cairo's position of a device coordinate: its 24.8 fixed point.
double FixedPoint(double v) { return std::nearbyint(v * 256.0) / 256.0; }

// A direction made unit length as cairo's stroker makes it.
void UnitSlope(double* dx, double* dy) {
  if (*dx == 0) {
    *dy = *dy > 0 ? 1 : -1;
  } else if (*dy == 0) {
    *dx = *dx > 0 ? 1 : -1;
  } else {
    const double length = std::hypot(*dx, *dy);
    *dx /= length;
    *dy /= length;
  }
}

// A solid, butt-capped slanted segment from p to q filled as the
// quadrilateral cairo's stroker would make of it, corner for corner in
// fixed point, so the pixels are the same at well under half the cost.
// False, having drawn nothing, where that does not hold: a device transform
// on the surface, a vector surface, a mirroring transform, a segment
// upright or level on the device (cairo strokes those as boxes) or out of
// fixed-point range.
bool FillSegment(cairo_t* cr, PointF p, PointF q, double width) {
  cairo_surface_t* target = cairo_get_target(cr);
  double ox = 0, oy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(target, &ox, &oy);
  cairo_surface_get_device_scale(target, &sx, &sy);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || ox != 0 || oy != 0 || sx != 1 || sy != 1)
    return false;
  double px = p.X, py = p.Y, qx = q.X, qy = q.Y;
  cairo_user_to_device(cr, &px, &py);
  cairo_user_to_device(cr, &qx, &qy);
  constexpr double kRange = 1 << 20;
  if (!(std::fabs(px) < kRange && std::fabs(py) < kRange && std::fabs(qx) < kRange && std::fabs(qy) < kRange))
    return false;
  px = FixedPoint(px);
  py = FixedPoint(py);
  qx = FixedPoint(qx);
  qy = FixedPoint(qy);
  double dx = qx - px, dy = qy - py;
  if (dx == 0 || dy == 0) return false;
  // The half-width offset across the segment: turned in user space, then
  // back on the device.
  cairo_matrix_t m, inverse;
  cairo_get_matrix(cr, &m);
  inverse = m;
  if (!(m.xx * m.yy - m.xy * m.yx > 0) || cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return false;
  UnitSlope(&dx, &dy);
  cairo_matrix_transform_distance(&inverse, &dx, &dy);
  UnitSlope(&dx, &dy);
  const double half = width / 2;
  double fx = -dy * half, fy = dx * half;
  cairo_matrix_transform_distance(&m, &fx, &fy);
  fx = FixedPoint(fx);
  fy = FixedPoint(fy);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, px + fx, py + fy);
  cairo_line_to(cr, qx + fx, qy + fy);
  cairo_line_to(cr, qx - fx, qy - fy);
  cairo_line_to(cr, px - fx, py - fy);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

// The pen's width as set for a stroke: a world width, but never thinner
// than one device pixel (a width-0 pen is that pixel whatever the scale),
// and never wider on the device than cairo's reach, where its stroker goes
// wrong (a pen of 10^9 pixels draws nothing at all). Held to that, a pen
// still covers all a surface shows near its line; it is then set on the
// device, round, under the identity (`onDevice`), and the caller puts cr's
// matrix back after the stroke.
struct PenWidth {
  double width;
  bool onDevice;
};

PenWidth SetPenWidth(cairo_t* cr, const Pen& pen) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
  // At least one device pixel (a printer's, on paper).
  const double pixel = ks::gdi::DevicePixelOn(cairo_get_target(cr));
  const double width = std::max(double(pen.GetWidth()), scale > 0 ? pixel / scale : pixel);
  double ax = width, ay = 0, bx = 0, by = width;
  cairo_user_to_device_distance(cr, &ax, &ay);
  cairo_user_to_device_distance(cr, &bx, &by);
  const double across = std::hypot(ax, ay), down = std::hypot(bx, by);
  if (std::max(across, down) <= ks::gdi::kCairoReach) {
    cairo_set_line_width(cr, width);
    return {width, false};
  }
  cairo_identity_matrix(cr);
  const double held = std::min(std::min(across, down), ks::gdi::kCairoReach);
  cairo_set_line_width(cr, held);
  return {held, true};
}

// Strokes the current path with the pen, or `far` cut for it (the shape
// cut for the current path), so that its dashes keep their phase; cr's
// matrix stays as it was.
void Stroke(cairo_t* cr, const Pen& pen, const std::optional<ks::gdi::DevicePath>& far = std::nullopt) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double width = SetPenWidth(cr, pen).width;
  cairo_set_line_cap(cr, Cap(pen.GetStartCap()));
  std::vector<double> dashes = Dashes(pen);
  for (double& d : dashes) d *= width;
  cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
  rd::SetSource(cr, pen.GetColor());
  if (far) {
    cairo_new_path(cr);
    far->AppendCut(cr, false);
  }
  cairo_stroke_preserve(cr);
  cairo_set_matrix(cr, &m);
}

// Stroke for the one segment from p to q, the current path.
void StrokeSegment(cairo_t* cr, const Pen& pen, PointF p, PointF q) {
  if (pen.GetDashStyle() == DashStyleSolid && Cap(pen.GetStartCap()) == CAIRO_LINE_CAP_BUTT) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const PenWidth width = SetPenWidth(cr, pen);
    cairo_set_matrix(cr, &m);
    if (!width.onDevice) {
      // The cap Stroke leaves set, for an outlined arrow head after it.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      cairo_set_dash(cr, nullptr, 0, 0);
      rd::SetSource(cr, pen.GetColor());
      if (FillSegment(cr, p, q, width.width)) return;
    }
  }
  Stroke(cr, pen);
}

// The filled arrow of an adjustable arrow cap at `tip`, pointing away from
// `from`: `height` pen widths long and `width` pen widths across its base,
// as GDI+ draws it over the line's end; outlined with the pen's width.
void ArrowHead(cairo_t* cr, const Pen& pen, PointF from, PointF tip, const Pen::Arrow& arrow) {
  const double w = pen.GetWidth();
  const std::vector<ks::gdi::CapPoint> corners =
      ks::gdi::ArrowHeadCorners({from.X, from.Y}, {tip.X, tip.Y}, arrow.width * w, arrow.height * w, 0);
  if (corners.empty()) return;
  bool near = true;
  for (const auto& c : corners) near = near && ks::gdi::WithinCairoReach(cr, c.x, c.y);
  cairo_new_path(cr);
  cairo_set_dash(cr, nullptr, 0, 0);  // an outline is solid
  ks::gdi::BuildPath(cr, near, arrow.filled, [&](auto& path) {
    path.MoveTo(corners[0].x, corners[0].y);
    for (size_t i = 1; i < corners.size(); ++i) path.LineTo(corners[i].x, corners[i].y);
    path.Close();
  });
  rd::SetSource(cr, pen.GetColor());
  if (arrow.filled) {
    cairo_fill(cr);
    return;
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  SetPenWidth(cr, pen);
  cairo_stroke(cr);
  cairo_set_matrix(cr, &m);
}

// GDI+ measures arc angles on the ellipse itself; cairo's are the
// parameter of the unit circle stretched to it.
double Parametric(double degrees, double rx, double ry) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  return std::atan2(std::sin(a) / ry, std::cos(a) / rx);
}

cairo_t* StrokeContext(HDC dc, const Matrix& world, Unit unit, REAL scale, SmoothingMode smoothing) {
  cairo_t* cr = rd::Begin(dc, world, unit, scale);
  if (!cr) return nullptr;
  // GDI+ puts pixel centres on whole coordinates: a one-pixel line at y
  // covers row y.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  m.x0 += 0.5;
  m.y0 += 0.5;
  cairo_set_matrix(cr, &m);
  cairo_set_antialias(cr, smoothing == SmoothingModeAntiAlias || smoothing == SmoothingModeHighQuality
                              ? CAIRO_ANTIALIAS_DEFAULT
                              : CAIRO_ANTIALIAS_NONE);
  return cr;
}

}  // namespace

Status Graphics::RasterLine(const Pen& pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  const PointF points[2] = {{x1, y1}, {x2, y2}};
  return RasterPoly(&pen, nullptr, points, 2, false);
}

Status Graphics::RasterPoly(const Pen* pen, const Brush* brush, const PointF* points, INT count, bool closed) {
  Color colour;
  if (brush && !rd::SolidColour(brush, &colour)) return Fail(NotImplemented);
  cairo_t* cr = StrokeContext(dc_, world_, pageUnit_, pageScale_, smoothing_);
  if (!cr) return Fail(InvalidParameter);
  softPixels_ = true;
  const std::optional<ks::gdi::DevicePath> far = rd::AddPolygon(cr, points, count, closed, brush != nullptr);
  if (brush) {
    rd::SetSource(cr, colour);
    cairo_fill_preserve(cr);
  }
  if (pen && !brush && !closed && count == 2 && !far)
    StrokeSegment(cr, *pen, points[0], points[1]);
  else if (pen)
    Stroke(cr, *pen, far);
  if (pen && !closed && count >= 2) {
    if (pen->StartArrow()) ArrowHead(cr, *pen, points[1], points[0], *pen->StartArrow());
    if (pen->EndArrow()) ArrowHead(cr, *pen, points[count - 2], points[count - 1], *pen->EndArrow());
  }
  rd::End(cr);
  return Ok;
}

Status Graphics::RasterPath(const Pen& pen, const GraphicsPath& path) {
  const std::vector<PointF>& points = path.Points();
  const std::vector<BYTE>& types = path.Types();
  if (pen.StartArrow() || pen.EndArrow()) {
    // Each open figure gets its own arrow heads.
    for (size_t start = 0; start < points.size();) {
      size_t end = start + 1;
      while (end < points.size() && (types[end] & ~PathPointTypeCloseSubpath) != PathPointTypeStart) ++end;
      const bool closed = (types[end - 1] & PathPointTypeCloseSubpath) != 0;
      if (end - start >= 2) RasterPoly(&pen, nullptr, &points[start], static_cast<INT>(end - start), closed);
      start = end;
    }
    return Ok;
  }
  if (points.empty()) return Ok;
  cairo_t* cr = StrokeContext(dc_, world_, pageUnit_, pageScale_, smoothing_);
  if (!cr) return Fail(InvalidParameter);
  softPixels_ = true;
  const bool near = rd::WithinReach(cr, points.data(), static_cast<INT>(points.size()));
  const std::optional<ks::gdi::DevicePath> far = ks::gdi::BuildPath(cr, near, false, [&](auto& path) {
    for (size_t i = 0; i < points.size(); ++i) {
      if ((types[i] & ~PathPointTypeCloseSubpath) == PathPointTypeStart)
        path.MoveTo(points[i].X, points[i].Y);
      else
        path.LineTo(points[i].X, points[i].Y);
      if (types[i] & PathPointTypeCloseSubpath) path.Close();
    }
  });
  Stroke(cr, pen, far);
  rd::End(cr);
  return Ok;
}

Status Graphics::RasterArc(const Pen* pen, const Brush* brush, const RectF& box, REAL start, REAL sweep) {
  Color colour;
  if (brush && !rd::SolidColour(brush, &colour)) return Fail(NotImplemented);
  if (!(box.Width > 0) || !(box.Height > 0)) return Ok;  // nothing to draw, as GDI+
  cairo_t* cr = StrokeContext(dc_, world_, pageUnit_, pageScale_, smoothing_);
  if (!cr) return Fail(InvalidParameter);
  softPixels_ = true;
  const double rx = box.Width / 2.0, ry = box.Height / 2.0, cx = box.X + rx, cy = box.Y + ry;
  const double pi = 3.14159265358979323846;
  const bool whole = std::fabs(sweep) >= 360;
  double from = 0, to = 2 * pi;
  if (!whole) {
    from = Parametric(start, rx, ry);
    to = Parametric(double(start) + sweep, rx, ry);
    if (sweep >= 0)
      while (to < from) to += 2 * pi;
    else
      while (to > from) to -= 2 * pi;
  }
  // The ellipse within its box; the pen's width stays in the world's units.
  const bool near = ks::gdi::RectangleWithinCairoReach(cr, box.X, box.Y, box.Width, box.Height);
  const std::optional<ks::gdi::DevicePath> far = ks::gdi::BuildPath(cr, near, brush != nullptr, [&](auto& path) {
    path.Arc(cx, cy, rx, ry, from, to);
    if (whole) path.Close();
  });
  if (brush) {
    rd::SetSource(cr, colour);
    cairo_fill_preserve(cr);
  }
  if (pen) Stroke(cr, *pen, far);
  rd::End(cr);
  return Ok;
}

Status Graphics::SetCompositingQuality(CompositingQuality quality) {
  if (!metafile_ && !Raster()) return Fail(status_ != Ok ? status_ : WrongState);
  if (quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear) return Fail(InvalidParameter);
  compositing_ = quality;
  return Ok;
}

// A printer's points are its own dots; every other DC is a 96-dpi screen.
REAL Graphics::DeviceDpi() const {
  const int dpi = dc_ ? GetDeviceCaps(dc_, LOGPIXELSY) : 0;
  return dpi > 0 ? static_cast<REAL>(dpi) : 96.0f;
}

Status Graphics::RasterString(std::u16string_view text, const Font& font, const RectF& layout,
                              const StringFormat* format, const Brush* brush) {
  Color colour;
  if (!rd::SolidColour(brush, &colour)) return Fail(NotImplemented);
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc_);
  if (!surface) return Fail(InvalidParameter);
  softPixels_ = true;
  const double align = format ? static_cast<int>(format->GetAlignment()) * 0.5 : 0.0;
  const double lineAlign = format ? static_cast<int>(format->GetLineAlignment()) * 0.5 : 0.0;
  const PointF origin{static_cast<REAL>(layout.X + (std::isfinite(layout.Width) ? layout.Width * align : 0.0)),
                      static_cast<REAL>(layout.Y + (std::isfinite(layout.Height) ? layout.Height * lineAlign : 0.0))};
  // The origin goes through the whole transform; the glyphs turn with the
  // transform's x axis and take the size its scale gives them.
  REAL e[6];
  world_.GetElements(e);
  const double page = rd::PixelsPerUnit(pageUnit_) * pageScale_;
  const double x = (e[0] * origin.X + e[2] * origin.Y + e[4]) * page;
  const double y = (e[1] * origin.X + e[3] * origin.Y + e[5]) * page;
  const double turn = std::atan2(static_cast<double>(e[1]), static_cast<double>(e[0]));
  // The world transform scales every font; a font in world units also goes
  // through the page unit.
  const double worldScale = std::sqrt(std::fabs(e[0] * e[3] - e[1] * e[2]));
  const double em = font.GetUnit() == UnitWorld ? font.GetSize() * worldScale * page
                                                : font.EmPixels(DeviceDpi()) * worldScale;
  // Glyphs beyond a few thousand pixels are no text anyone reads; they
  // would only ask for a mask of that size.
  if (!(em > 0) || !(em <= 4096) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(turn))
    return Fail(InvalidParameter);
  LOGFONTW lf{};
  lf.lfHeight = -std::max(1L, std::lround(em));
  lf.lfWeight = (font.GetStyle() & FontStyleBold) ? 700 : 400;
  lf.lfItalic = (font.GetStyle() & FontStyleItalic) ? 1 : 0;
  // Outside families draw with the faces standing in for them.
  const std::u16string family = FaceForFamily(font.FamilyName());
  if (family.empty()) return Fail(FontFamilyNotFound);
  std::copy_n(family.begin(), std::min<size_t>(family.size(), LF_FACESIZE - 1), lf.lfFaceName);
  std::string error;
  std::shared_ptr<const ks::gdi::FontFace> face = ks::gdi::FontFace::Shared(lf, &error);
  if (!face) return Fail(FontFamilyNotFound);
  // A framed family's codes become frames and signs; the others' become
  // the signs they show.
  const bool framed = IsFramedFamily(font.FamilyName());
  const FramedText frames = framed ? LayOutFramedText(text, *face, std::max(1L, std::lround(em))) : FramedText{};
  std::u16string shown = framed ? std::u16string() : TextForFamily(font.FamilyName(), text);
  // A line wider than the layout rectangle (in the text's own frame) is
  // shortened when the format asks for a path ellipsis.
  const double room = std::isfinite(layout.Width) ? layout.Width * worldScale * page : 0.0;
  if (!framed && format && format->GetTrimming() == StringTrimmingEllipsisPath && room > 0)
    shown = PathEllipsis(shown, room, [&](std::u16string_view line) { return face->Measure(line).width; });
  if (!framed) text = shown;
  // The text's box in its own (turned) frame, its origin where the
  // alignments put it.
  const ks::gdi::TextExtent extent = framed ? frames.Extent() : face->Measure(text);
  const double left = -extent.width * align, top = -extent.height * lineAlign;
  const int width = extent.width + 2, height = (framed ? frames.InkHeight() : extent.height) + 2;
  if (width <= 2 || height <= 2) return Ok;
  if (ks::gdi::IsVectorSurface(surface)) {
    cairo_t* cr = cairo_create(surface);
    ks::gdi::ApplyDeviceTransform(dc_, cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    rd::SetSource(cr, colour);
    if (framed)
      DrawFramedVector(cr, frames, *face, left, top);
    else
      ks::gdi::DrawVectorText(cr, *face, text, left, top);
    rd::End(cr);
    return Ok;
  }
  // The coverage of the text's box, then the brush through it.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return Fail(OutOfMemory);
  }
  const int stride = cairo_image_surface_get_stride(mask);
  std::vector<uint8_t> coverage(static_cast<size_t>(width) * height, 0);
  if (framed)
    DrawFramedText(frames, *face, coverage.data(), width, height, 0, 0);
  else
    face->Draw(text, coverage.data(), width, height, 0, 0);
  cairo_surface_flush(mask);
  uint8_t* rows = cairo_image_surface_get_data(mask);
  for (int r = 0; r < height; ++r) std::copy_n(&coverage[static_cast<size_t>(r) * width], width, rows + r * stride);
  cairo_surface_mark_dirty(mask);
  cairo_t* cr = cairo_create(surface);
  rd::SetSource(cr, colour);
  if (turn == 0) {
    // Upright text lands on whole pixels, as crisp as it was drawn.
    cairo_mask_surface(cr, mask, std::round(x + left), std::round(y + top));
  } else {
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_mask_surface(cr, mask, left, top);
  }
  rd::End(cr);
  cairo_surface_destroy(mask);
  return Ok;
}

}  // namespace Gdiplus
