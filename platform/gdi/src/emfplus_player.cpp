// The player's EMF+ records: objects, drawing, strings, images and the
// graphics state (transforms, save and restore, containers, clips).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/gdi/cairo_reach.h"
#include "platform/gdi/device_path.h"
#include "platform/gdi/line_caps.h"
#include "platform/gdi/picture_limits.h"
#include "platform/gdi/src/emf_player_state.h"

namespace ks {
namespace {

// Record types the switches below match beside those named in the emfplus namespace. EMF+ types
// carry the 0x4000 bit, which keeps them apart from plain EMF record types.
enum PlusType : uint16_t {
  kComment = 0x4003,
  kClear = 0x4009,
  kFillRects = 0x400A,
  kDrawRects = 0x400B,
  kFillPie = 0x4010,
  kDrawPie = 0x4011,
  kDrawBeziers = 0x4019,
  kDrawImagePoints = 0x401B,
  kSetRenderingOrigin = 0x401D,
  kSetTextContrast = 0x4020,
  kSetInterpolationMode = 0x4021,
  kSetPixelOffsetMode = 0x4022,
  kSetCompositingMode = 0x4023,
  kSetCompositingQuality = 0x4024,
  kSave = 0x4025,
  kRestore = 0x4026,
  kBeginContainer = 0x4027,
  kBeginContainerNoParams = 0x4028,
  kEndContainer = 0x4029,
  kSetPageTransform = 0x4030,
  kResetClip = 0x4031,
  kSetClipRect = 0x4032,
  kOffsetClip = 0x4035,
};

// Bits of a record's flags. kCompressed marks coordinates stored as 16-bit integers instead of
// floats, kRelative marks points stored as differences, and kContinued marks an object record that
// holds one piece of a larger object.
constexpr uint16_t kCompressed = 0x4000, kRelative = 0x0800, kContinued = 0x8000;
// An object as large as the largest bitmap a picture may be, and its head.
constexpr size_t kMaxObjectBytes = 4 * gdi::kMaxPicturePixels + (size_t(1) << 16);


// One NaN or infinity anywhere makes the sum NaN or infinite, so a single test covers the four
// fields. Finite values so large that their float sum overflows are refused as well.
bool Finite(const emfplus::RectF& r) { return std::isfinite(r.x + r.y + r.width + r.height); }

}  // namespace

// Device pixels (at the EMF+ header's resolution) per unit.
double EmfPlayerState::PlusUnitToWorld(uint32_t unit) const {
  // One factor serves both axes, taken from the horizontal resolution. At 96 dpi a point is 96 /
  // 72 = 1.333 pixels, so 72 points give 96. Unit 0 gives 1 here, and callers for which it means
  // "already in world units" test for it first.
  switch (unit) {
    case 3: return plusDpiX_ / 72.0;   // point
    case 4: return plusDpiX_;          // inch
    case 5: return plusDpiX_ / 300.0;  // document
    case 6: return plusDpiX_ / 25.4;   // millimetre
    default: return 1;                 // world, display, pixel
  }
}

// Sets cairo's matrix to world, then page, then base_; cairo_matrix_multiply applies its first
// operand first. With page unit point, scale 1 and 96 dpi, x = 72 under an identity world reaches
// base_ as 96. It is computed afresh from plus_ on each call, so call it again after a change to
// plus_ or after a step that left another matrix on cr_.
void EmfPlayerState::PlusMatrix() {
  const double page = PlusUnitToWorld(plus_.pageUnit) * plus_.pageScale;
  cairo_matrix_t p, wp, m;
  cairo_matrix_init_scale(&p, page, page);
  cairo_matrix_multiply(&wp, &plus_.world, &p);
  cairo_matrix_multiply(&m, &wp, &base_);
  SetMatrixSafely(cr_, m);
}

// Stores one object in the slot named by the low byte of the flags. Continued pieces collect in
// continued_[slot], and the first record without the flag is added whole to them and parsed as the
// complete object. True for a piece means only that it was kept, not that the object is usable
// yet.
bool EmfPlayerState::PlusObjectRecord(uint16_t flags, std::span<const uint8_t> data) {
  const uint8_t slot = flags & 0xFF;
  if (slot >= emfplus::kObjectSlots) return false;
  std::vector<uint8_t>& pending = continued_[slot];
  if (flags & kContinued) {
    uint32_t total = 0;
    // Each continued piece starts with four bytes giving the total size, so only the rest counts.
    // With a total of 100 and 60 bytes pending, a 44-byte piece just fits, while a 45-byte one is
    // refused and drops everything gathered. The total is read first so that the subtraction of 4
    // runs only on a piece that holds it.
    if (!ReadAt(data, 0, total) || total > kMaxObjectBytes || pending.size() + data.size() - 4 > total) {
      pending.clear();
      return false;
    }
    pending.insert(pending.end(), data.begin() + 4, data.end());
    return true;
  }
  PlusObject o;
  // Bits 8 to 14 hold the object type; the mask leaves out bit 15, the continued flag. Flags of
  // 0x0203 mean type 2 in slot 3.
  o.type = (flags >> 8) & 0x7F;
  o.bytes = std::move(pending);
  // A moved-from vector is only promised to be valid, so it is cleared for the next object in this
  // slot to start from nothing.
  pending.clear();
  o.bytes.insert(o.bytes.end(), data.begin(), data.end());
  const std::span<const uint8_t> b(o.bytes);
  bool ok = false;
  switch (o.type) {
    case emfplus::kObjectBrush: ok = ParseEmfPlusBrush(b, o.brush); break;
    case emfplus::kObjectPen: ok = ParseEmfPlusPen(b, o.pen); break;
    case emfplus::kObjectPath: ok = ParseEmfPlusPath(b, o.path); break;
    case emfplus::kObjectFont: ok = ParseEmfPlusFont(b, o.font); break;
    case emfplus::kObjectImage: ok = ParseEmfPlusImage(b, o.image); break;
    case emfplus::kObjectStringFormat: {
      // Copies no more than both sides hold: a short record leaves the later fields of the format
      // at their initial values, and a longer one is cut to the struct.
      const size_t n = std::min(sizeof o.format, b.size());
      std::memcpy(&o.format, b.data(), n);
      ok = b.size() >= 24;  // up to the line alignment
      break;
    }
    default: break;
  }
  // A failed parse also empties the slot, so later records that name it are refused rather than
  // drawn with the object it held before.
  if (!ok) {
    plusObjects_[slot].reset();
    return false;
  }
  plusObjects_[slot] = std::move(o);
  // The image's metafile bytes point into the stored object's own copy.
  if (plusObjects_[slot]->type == emfplus::kObjectImage) ParseEmfPlusImage(plusObjects_[slot]->bytes, plusObjects_[slot]->image);
  return true;
}

// Makes the brush cairo's source. The field is either the ARGB colour itself or a slot number, as
// the record's flags tell. Brushes other than solid and hatch return false, and the callers then
// draw nothing.
bool EmfPlayerState::PlusBrush(uint32_t field, bool isColour) {
  if (isColour) {
    SetColour(field);
    return true;
  }
  // As a slot the field is a full 32-bit value from the record, so its range is checked before it
  // indexes the array.
  if (field >= emfplus::kObjectSlots || !plusObjects_[field] || plusObjects_[field]->type != emfplus::kObjectBrush)
    return false;
  const EmfPlusBrush& b = plusObjects_[field]->brush;
  if (b.type == emfplus::kBrushHatch)
    HatchSource(b.hatch, b.color, b.background);
  else if (b.type == emfplus::kBrushSolid)
    SetColour(b.color);
  else
    return false;
  return true;
}

// Sets source, line width, cap and dashes on cr_ for the next stroke. Call it with PlusMatrix's
// matrix in place, and read the matrix back afterwards if it matters, because setting the width
// can replace it. A wrong slot returns false before anything is changed.
bool EmfPlayerState::PlusPen(uint8_t id) {
  if (id >= emfplus::kObjectSlots || !plusObjects_[id] || plusObjects_[id]->type != emfplus::kObjectPen) return false;
  const EmfPlusPen& p = plusObjects_[id]->pen;
  if (p.brush.type == emfplus::kBrushHatch)
    HatchSource(p.brush.hatch, p.brush.color, p.brush.background);
  else
    SetColour(p.brush.color);
  // A width in unit 0 is already in world units; others are converted. A 2 mm pen at 96 dpi is 2 *
  // 96 / 25.4, about 7.56. A width that is not finite is passed on as 0.
  const double width = double(p.width) * (p.unit == 0 ? 1 : PlusUnitToWorld(p.unit));
  const double w = std::isfinite(width) ? width : 0;
  LineWidth(w);
  // cairo has a single cap style for both ends of a line, so the start cap decides for the two.
  // Values other than 1 and 2 fall back to a flat end.
  const auto cap = [](int32_t c) {
    return c == 1 ? CAIRO_LINE_CAP_SQUARE : c == 2 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
  };
  cairo_set_line_cap(cr_, cap(p.startCap));
  std::vector<double> d;
  switch (p.lineStyle) {
    case emfplus::kLineDash: d = {3, 1}; break;
    case emfplus::kLineDot: d = {1, 1}; break;
    case emfplus::kLineDashDot: d = {3, 1, 1, 1}; break;
    case emfplus::kLineDashDotDot: d = {3, 1, 1, 1, 1, 1}; break;
    case emfplus::kLineCustom:
      // cairo rejects negative dash lengths by putting the whole context into an error state, so
      // unusable entries become 0 and keep their place in the on and off sequence.
      for (float v : p.dashes) d.push_back(std::isfinite(v) && v > 0 ? v : 0);
      break;
    default: break;
  }
  // Dashes are in pen widths (at least one device pixel).
  double unit = cairo_get_line_width(cr_);
  double sum = 0;
  // Scales each entry in place and totals them in the same pass: for a line width of 2, {3, 1}
  // becomes {6, 2} with a sum of 8.
  for (double& v : d) sum += (v *= unit);
  // cairo also treats a pattern of nothing but zeros as an error, so such a pattern, one that
  // overflowed and an empty one are all stroked solid. The else branch also removes dashes set
  // earlier.
  if (sum > 0 && std::isfinite(sum))
    cairo_set_dash(cr_, d.data(), int(d.size()), 0);
  else
    cairo_set_dash(cr_, nullptr, 0, 0);
  return true;
}

// Reads count points starting at offset. Relative points are refused, and one point that is not
// finite fails the whole record, so shapes built from these points have no gaps.
bool EmfPlayerState::PlusPoints(uint16_t flags, std::span<const uint8_t> data, size_t offset, size_t count,
                                std::vector<emfplus::PointF>& points) {
  if (flags & kRelative) return false;
  // EmfPlusPoints works on a record, so one is put together from the flags and data alone.
  EmfPlusRecord r;
  r.flags = flags;
  r.data = data;
  if (!EmfPlusPoints(r, offset, count, points)) return false;
  for (const auto& p : points)
    if (!std::isfinite(p.x + p.y)) return false;
  return true;
}

// Reads count rectangles from offset, 8 bytes each when compressed and 16 otherwise. A false
// return can leave rects partly filled, so callers give up on the record.
bool EmfPlayerState::PlusRects(uint16_t flags, std::span<const uint8_t> data, size_t offset, size_t count,
                               std::vector<emfplus::RectF>& rects) {
  const size_t each = (flags & kCompressed) ? 8 : 16;
  // The offset is checked first so that the subtraction cannot wrap, and the count is compared by
  // division so that a huge one cannot overflow a product. With 36 bytes, offset 4 and 16-byte
  // rectangles, at most 32 / 16 = 2 are accepted.
  if (offset > data.size() || count > (data.size() - offset) / each) return false;
  rects.resize(count);
  for (size_t k = 0; k < count; ++k) {
    if (flags & kCompressed) {
      // The bytes may lie at any alignment, hence the memcpy. Integers are finite by nature, so
      // only the float branch needs the check.
      int16_t v[4];
      std::memcpy(v, data.data() + offset + 8 * k, 8);
      rects[k] = {float(v[0]), float(v[1]), float(v[2]), float(v[3])};
    } else {
      std::memcpy(&rects[k], data.data() + offset + 16 * k, 16);
      if (!Finite(rects[k])) return false;
    }
  }
  return true;
}

namespace {

// A drawing record's shape, read from its record and then built into
// cairo's path, cut to cairo's edges when it reaches past them.
struct PlusShape {
  // The kind decides which fields count: points and closed for kLines and kBeziers, rects for
  // kRects, box with the angles and the two flags below for kArc, path for kPath.
  enum Kind { kLines, kBeziers, kRects, kArc, kPath } kind = kLines;
  std::vector<emfplus::PointF> points;
  bool closed = false;
  std::vector<emfplus::RectF> rects;
  emfplus::RectF box{};
  // Degrees, as in the record; BuildArc turns them into radians.
  double start = 0, sweep = 0;
  // A pie is joined to the centre of its box and closed; an ellipse is a full sweep that Build
  // closes, so that a pen joins its ends instead of capping them.
  bool pie = false, ellipse = false;
  // Borrowed from the object slot and not owned, so a shape must not outlive the record being
  // drawn.
  const EmfPlusPath* path = nullptr;
};

// Whether every point of the shape lands within cairo's reach under cr's
// matrix: a curve lies within its points' hull, an arc within its box.
// Points left out of a path (not finite) are left out here too.
bool ShapeWithinReach(cairo_t* cr, const PlusShape& shape) {
  const auto within = [cr](double x, double y) {
    return !std::isfinite(x + y) || gdi::WithinCairoReach(cr, x, y);
  };
  // A record's rectangles are finite.
  const auto box = [cr](const emfplus::RectF& r) {
    return gdi::RectangleWithinCairoReach(cr, r.x, r.y, r.width, r.height);
  };
  // A path object keeps its own points; the shape's list stays empty for that kind and would pass
  // the test without a look at the path.
  const auto& points = shape.kind == PlusShape::kPath ? shape.path->points : shape.points;
  switch (shape.kind) {
    case PlusShape::kRects: return std::all_of(shape.rects.begin(), shape.rects.end(), box);
    case PlusShape::kArc: return box(shape.box);
    default:
      return std::all_of(points.begin(), points.end(), [&](const emfplus::PointF& p) { return within(p.x, p.y); });
  }
}

// Replays a stored path into either sink, cairo's own path or the one cut to its edges. types is
// indexed alongside points and must be at least as long.
template <class Sink>
void BuildPlusPath(Sink& sink, const EmfPlusPath& path) {
  const auto& pts = path.points;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!std::isfinite(pts[i].x + pts[i].y)) continue;
    const uint8_t kind = path.types[i] & 0x07;
    // Without a current point there is nothing to draw a line or curve from, so the first usable
    // point opens a figure whatever its type says.
    if (kind == emfplus::kPathStart || !sink.HasCurrentPoint()) {
      sink.MoveTo(pts[i].x, pts[i].y);
    } else if (kind == emfplus::kPathBezier && i + 2 < pts.size()) {
      sink.CurveTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
      // Together with the loop's own step this consumes the three points of the curve. It must
      // come before the test for the close flag, which is carried by the curve's last point.
      i += 2;
    } else {
      sink.LineTo(pts[i].x, pts[i].y);
    }
    if (path.types[i] & emfplus::kPathClose) sink.Close();
  }
}

// Adds an elliptical arc, given in degrees, to the sink. The caller closes a full ellipse; a pie
// is closed here.
template <class Sink>
void BuildArc(Sink& sink, const emfplus::RectF& box, double start, double sweep, bool pie) {
  const double rx = box.width / 2.0, ry = box.height / 2.0;
  // Written as a negated comparison so that NaN fails it too. An empty or inverted box adds
  // nothing to the path, and the record still counts as drawn.
  if (!(rx > 0 && ry > 0) || !std::isfinite(start + sweep)) return;
  const double deg = std::numbers::pi / 180, cx = box.x + rx, cy = box.y + ry;
  sweep = std::clamp(sweep, -360.0, 360.0);
  // The angles of the ellipse are those of the drawn points, not of the
  // unit circle it is scaled from.
  const auto param = [&](double a) { return std::atan2(std::sin(a * deg) / ry, std::cos(a * deg) / rx); };
  // atan2 answers within one turn around zero, so the end can land on the wrong side of the start.
  // On a circle, start 90 and sweep 180 give pi/2 and -pi/2; the end is moved up by a full turn to
  // 3 pi/2, leaving the span of pi that was asked for.
  double a0 = param(start), a1 = param(start + sweep);
  // After a full turn both angles are the same point, so the end is set from the start and the
  // sweep's sign alone.
  if (std::fabs(sweep) >= 360) a1 = a0 + (sweep > 0 ? 2 : -2) * std::numbers::pi;
  else if (sweep > 0 && a1 <= a0) a1 += 2 * std::numbers::pi;
  else if (sweep < 0 && a1 >= a0) a1 -= 2 * std::numbers::pi;
  // From the centre, the arc is joined by a line, which is the pie's first side. A plain arc
  // starts a new subpath so that no line is drawn to it from an earlier point.
  if (pie)
    sink.MoveTo(cx, cy);
  else
    sink.NewSubPath();
  sink.Arc(cx, cy, rx, ry, a0, a1);
  if (pie) sink.Close();
}

// Turns a shape into path calls. PlusDraw runs it once under the shape's matrix, and the same code
// serves both kinds of sink.
template <class Sink>
void Build(Sink& sink, const PlusShape& shape) {
  const auto& pts = shape.points;
  switch (shape.kind) {
    case PlusShape::kLines:
    case PlusShape::kBeziers:
      // Needs at least one point; PlusDraw returns early on an empty list.
      sink.MoveTo(pts[0].x, pts[0].y);
      if (shape.kind == PlusShape::kBeziers) {
        // After the first point each curve takes three more. Nine points give curves at k = 1 and
        // k = 4, and the two left over are ignored.
        for (size_t k = 1; k + 2 < pts.size(); k += 3)
          sink.CurveTo(pts[k].x, pts[k].y, pts[k + 1].x, pts[k + 1].y, pts[k + 2].x, pts[k + 2].y);
      } else {
        for (size_t k = 1; k < pts.size(); ++k) sink.LineTo(pts[k].x, pts[k].y);
      }
      if (shape.closed) sink.Close();
      break;
    case PlusShape::kRects:
      for (const auto& r : shape.rects) sink.Rectangle(r.x, r.y, r.width, r.height);
      break;
    case PlusShape::kArc:
      BuildArc(sink, shape.box, shape.start, shape.sweep, shape.pie);
      if (shape.ellipse) sink.Close();
      break;
    case PlusShape::kPath: BuildPlusPath(sink, *shape.path); break;
  }
}

// The ends of the shape's open figures (lines, Beziers, paths), for the
// pen's custom caps: the point after the start, the start, the point
// before the end, the end.
std::vector<std::array<emfplus::PointF, 4>> OpenFigureEnds(const PlusShape& shape) {
  std::vector<std::array<emfplus::PointF, 4>> ends;
  const auto add = [&](const emfplus::PointF* p, size_t n) {
    // A single point gives no direction for a cap. With two points, the neighbour of each end is
    // the other end.
    if (n >= 2) ends.push_back({p[1], p[0], p[n - 2], p[n - 1]});
  };
  if ((shape.kind == PlusShape::kLines && !shape.closed) || shape.kind == PlusShape::kBeziers)
    add(shape.points.data(), shape.points.size());
  // Rectangles and arcs leave here with no ends, so custom caps are not drawn on them.
  if (shape.kind != PlusShape::kPath) return ends;
  const auto& pts = shape.path->points;
  const auto& types = shape.path->types;
  for (size_t start = 0; start < pts.size();) {
    // The first point belongs to the figure whatever its type, so each round moves on by at least
    // one. With five points and starts at 0 and 3, the figures are 0 to 2 and 3 to 4.
    size_t end = start + 1;
    while (end < pts.size() && (types[end] & 0x07) != emfplus::kPathStart) ++end;
    if (!(types[end - 1] & emfplus::kPathClose)) add(&pts[start], end - start);
    start = end;
  }
  return ends;
}

}  // namespace

// Draws the pen's custom caps at the ends OpenFigureEnds found, using the source that is already
// set. The ends are in world units, so PlusMatrix's matrix must be in place on entry. It leaves an
// empty current path.
void EmfPlayerState::PlusCustomCaps(const EmfPlusPen& pen, std::span<const std::array<emfplus::PointF, 4>> ends) {
  const double width = double(pen.width) * (pen.unit == 0 ? 1 : PlusUnitToWorld(pen.unit));
  if (!(width > 0) || !std::isfinite(width)) return;
  // Draws one outline of a cap. Without types the points are a single polygon, closed at its last
  // point; with them, figures start and close as the types say.
  const auto shape = [&](const std::vector<gdi::CapPoint>& points, const std::vector<uint8_t>* types, bool fill) {
    if (points.empty()) return;
    bool near = true;
    for (const auto& p : points) near = near && gdi::WithinCairoReach(cr_, p.x, p.y);
    cairo_new_path(cr_);
    gdi::BuildPath(cr_, near, fill, [&](auto& path) {
      for (size_t i = 0; i < points.size(); ++i) {
        const bool start = i == 0 || (types && ((*types)[i] & 0x07) == emfplus::kPathStart);
        if (start) path.MoveTo(points[i].x, points[i].y);
        else path.LineTo(points[i].x, points[i].y);
        if (types ? ((*types)[i] & emfplus::kPathClose) != 0 : i + 1 == points.size()) path.Close();
      }
    });
    if (fill) {
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
      cairo_fill(cr_);
    } else {
      // Setting the width may switch the matrix to device pixels, so PlusMatrix is called after
      // the stroke, before the next outline is placed in world units. The line's dashes are
      // dropped, or they would break up the cap.
      LineWidth(width);
      cairo_set_dash(cr_, nullptr, 0, 0);
      cairo_stroke(cr_);
      PlusMatrix();
    }
  };
  const auto cap = [&](const EmfPlusCustomCap& c, const emfplus::PointF& from, const emfplus::PointF& tip) {
    const gdi::CapPoint f{from.x, from.y}, t{tip.x, tip.y};
    // Cap sizes are given in pen widths. For a pen 4 wide and a cap scale of 1, an arrow width of
    // 3 becomes 12 world units.
    const double scale = width * c.widthScale;
    if (c.type == emfplus::kCapAdjustableArrow) {
      shape(gdi::ArrowHeadCorners(f, t, c.arrow.width * scale, c.arrow.height * scale, c.arrow.middleInset * scale),
            nullptr, c.arrow.fillState != 0);
      return;
    }
    const std::optional<gdi::CapPoint> d = gdi::CapDirection(f, t);
    if (!d) return;
    // A cap may have a filled part, an outline or both; an empty one is passed over by the check
    // at the top of shape. The path's address tells which of the two is being drawn.
    for (const EmfPlusPath* path : {&c.fill, &c.line}) {
      std::vector<gdi::CapPoint> placed;
      for (const auto& p : path->points) placed.push_back(gdi::PlaceCapPoint(t, *d, scale, p.x, p.y));
      shape(placed, &path->types, path == &c.fill);
    }
  };
  // Keeps the caps' fill rule, line width and dashes from reaching later drawing. The current path
  // is not part of what cairo saves, so it is cleared separately at the end.
  cairo_save(cr_);
  for (const auto& e : ends) {
    // The first of the pair gives the direction and the second the tip, so each cap points
    // outward, away from the line.
    if (pen.startCustom) cap(*pen.startCustom, e[0], e[1]);
    if (pen.endCustom) cap(*pen.endCustom, e[2], e[3]);
  }
  cairo_restore(cr_);
  cairo_new_path(cr_);
}

// Reads a fill or draw record into a PlusShape, then draws it in one common sequence: path into
// device space, clips, brush or pen, paint. Failures before Begin return at once; after it they
// are carried in ok, so that End and the path's release still run.
bool EmfPlayerState::PlusDraw(uint16_t type, uint16_t flags, std::span<const uint8_t> data) {
  const bool brushIsColour = (flags & emfplus::kFlagBrushIsColor) != 0;
  const uint8_t id = flags & 0xFF;
  uint32_t first = 0;
  PlusShape shape;
  bool fill = false;
  uint32_t brush = 0;
  uint8_t pen = id;
  cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
  switch (type) {
    case emfplus::kFillPolygon:
    case emfplus::kDrawLines:
    case kDrawBeziers: {
      fill = type == emfplus::kFillPolygon;
      // A fill has its brush in the first four bytes and the count after it; a draw starts with
      // the count. Either way the count is the four bytes just before the points.
      const size_t at = fill ? 8 : 4;
      uint32_t count = 0;
      if ((fill && !ReadAt(data, 0, brush)) || !ReadAt(data, at - 4, count)) return false;
      if (!PlusPoints(flags, data, at, count, shape.points)) return false;
      // Nothing to draw is not a failure, and Build must not be given an empty list.
      if (shape.points.empty()) return true;
      shape.kind = type == kDrawBeziers ? PlusShape::kBeziers : PlusShape::kLines;
      shape.closed = fill || (type == emfplus::kDrawLines && (flags & emfplus::kFlagClosed));
      // A polygon is filled with the winding rule only when its flag asks for it, and even-odd
      // otherwise. The other filled shapes keep the winding rule set above; strokes do not use it.
      rule = (flags & emfplus::kFlagWinding) && fill ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
      break;
    }
    case kFillRects:
    case kDrawRects: {
      fill = type == kFillRects;
      const size_t at = fill ? 8 : 4;
      uint32_t count = 0;
      if ((fill && !ReadAt(data, 0, brush)) || !ReadAt(data, at - 4, count)) return false;
      if (!PlusRects(flags, data, at, count, shape.rects)) return false;
      shape.kind = PlusShape::kRects;
      break;
    }
    case emfplus::kFillEllipse:
    case emfplus::kDrawEllipse: {
      fill = type == emfplus::kFillEllipse;
      if ((fill && !ReadAt(data, 0, brush)) || !PlusRects(flags, data, fill ? 4 : 0, 1, shape.rects)) return false;
      shape.kind = PlusShape::kArc;
      shape.box = shape.rects[0];
      shape.sweep = 360;
      shape.ellipse = true;
      break;
    }
    case kFillPie:
    case kDrawPie:
    case emfplus::kDrawArc: {
      fill = type == kFillPie;
      const size_t at = fill ? 4 : 0;
      float start = 0, sweep = 0;
      // The fixed order is brush (fills only), start, sweep, box: for a fill the angles are at 4
      // and 8 and the box at 12, for a draw each is four bytes earlier.
      if ((fill && !ReadAt(data, 0, brush)) || !ReadAt(data, at, start) || !ReadAt(data, at + 4, sweep) ||
          !PlusRects(flags, data, at + 8, 1, shape.rects))
        return false;
      shape.kind = PlusShape::kArc;
      shape.box = shape.rects[0];
      shape.start = start, shape.sweep = sweep;
      shape.pie = type != emfplus::kDrawArc;
      break;
    }
    case emfplus::kFillPath:
    case emfplus::kDrawPath: {
      fill = type == emfplus::kFillPath;
      // For path records the low byte of the flags names the path, so the brush or pen comes from
      // the data instead.
      if (!ReadAt(data, 0, first)) return false;
      if (id >= emfplus::kObjectSlots || !plusObjects_[id] || plusObjects_[id]->type != emfplus::kObjectPath)
        return false;
      shape.kind = PlusShape::kPath;
      shape.path = &plusObjects_[id]->path;
      // A large pen number is limited to 0xFF rather than cut to a byte: 0x101 would otherwise
      // turn into slot 1 and pick an unrelated object.
      if (fill) brush = first;
      else pen = uint8_t(std::min<uint32_t>(first, 0xFF));
      break;
    }
    default: return false;
  }
  // The shape's path, in device space: cairo's own for a shape within its
  // edges' reach, else one cut to them.
  PlusMatrix();
  cairo_new_path(cr_);
  const std::optional<gdi::DevicePath> far =
      gdi::BuildPath(cr_, ShapeWithinReach(cr_, shape), fill, [&shape](auto& path) { Build(path, shape); });
  // cairo hands out path coordinates in user space, so under the identity matrix the copy is in
  // device pixels. It has to be appended under the identity matrix again, as both branches below
  // do with it.
  cairo_identity_matrix(cr_);
  cairo_path_t* path = cairo_copy_path(cr_);
  Begin(plus_.clips);
  PlusMatrix();
  bool ok;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  if (fill) {
    ok = PlusBrush(brush, brushIsColour);
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    // Set after the clips, which leave the rule at winding.
    cairo_set_fill_rule(cr_, rule);
    if (ok) cairo_fill(cr_);
  } else {
    ok = PlusPen(pen);
    cairo_new_path(cr_);
    if (far) {
      // Cut again with the pen set, so that its dashes keep their phase.
      far->AppendCut(cr_, false);
    } else {
      // cairo shapes the pen by the matrix in force when stroking, while the path's points are
      // fixed when added. So the points go in under the identity matrix, and the pen's matrix is
      // put back before the stroke.
      cairo_get_matrix(cr_, &m);  // the pen may have moved to device pixels
      cairo_identity_matrix(cr_);
      cairo_append_path(cr_, path);
      cairo_set_matrix(cr_, &m);
    }
    if (ok) cairo_stroke(cr_);
    // ok must be tested first: only a successful PlusPen shows that the slot exists and holds a
    // pen.
    if (ok && (plusObjects_[pen]->pen.startCustom || plusObjects_[pen]->pen.endCustom)) {
      PlusMatrix();
      PlusCustomCaps(plusObjects_[pen]->pen, OpenFigureEnds(shape));
    }
  }
  End();
  cairo_path_destroy(path);
  // With no usable brush or pen the path was added but not painted, and must not run into the next
  // record's.
  cairo_new_path(cr_);
  return ok;
}

// Draws a string, split at line feeds, in the layout box. The data holds brush, format slot and
// length at 0, 4 and 8, the box at 12 and UTF-16 text from 28. Once Begin has run, each return
// goes through End.
bool EmfPlayerState::PlusString(uint16_t flags, std::span<const uint8_t> data) {
  uint32_t brush = 0, formatId = 0, length = 0;
  emfplus::RectF layout;
  // The box is read before the length is checked, so at least 28 bytes are known to be there when
  // 28 is subtracted. Data of 40 bytes can hold 6 characters at most.
  if (!ReadAt(data, 0, brush) || !ReadAt(data, 4, formatId) || !ReadAt(data, 8, length) || !ReadAt(data, 12, layout) ||
      !Finite(layout) || length > (data.size() - 28) / 2)
    return false;
  const uint8_t fontId = flags & 0xFF;
  if (fontId >= emfplus::kObjectSlots || !plusObjects_[fontId] || plusObjects_[fontId]->type != emfplus::kObjectFont)
    return false;
  const EmfPlusFont& font = plusObjects_[fontId]->font;
  emfplus::StringFormatData format;
  // The format is optional: a slot number out of range, empty or of another type leaves the
  // default one in use.
  if (formatId < emfplus::kObjectSlots && plusObjects_[formatId] &&
      plusObjects_[formatId]->type == emfplus::kObjectStringFormat)
    format = plusObjects_[formatId]->format;
  std::u16string text(length, u'\0');
  std::memcpy(text.data(), data.data() + 28, size_t(length) * 2);
  const double pageScale = PlusUnitToWorld(plus_.pageUnit) * plus_.pageScale;
  // PlusMatrix will multiply by the page scale again, so a size in a real unit is divided by it
  // first. For 12 points at 96 dpi and a page scale of 2, em is 16 / 2 = 8, drawn as 16 pixels. A
  // size in unit 0 is meant to follow the page scale and stays as it is.
  const double em = double(font.emSize) * (font.unit == 0 ? 1 : PlusUnitToWorld(font.unit) / pageScale);
  // A size of zero, below zero, NaN or far out of range draws nothing but counts as played.
  if (!(em > 0 && em < 1e7)) return true;
  Begin(plus_.clips);
  PlusMatrix();
  if (!PlusBrush(brush, (flags & emfplus::kFlagBrushIsColor) != 0)) {
    End();
    return false;
  }
  const PlayerFont face = PlayerFontFor(font.family, (font.style & 1) ? 700 : 400, (font.style & 2) != 0);
  if (!face.face) {
    End();
    return false;
  }
  std::vector<std::u16string_view> lines;
  // The comparison includes the end of the text, so empty text gives one empty line and "a\n"
  // gives two, which counts towards the block's height. "a\r\nb" gives "a" and "b". The views
  // point into text, which must stay unchanged until the glyphs are added.
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find(u'\n', at);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line(text.data() + at, end - at);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  const double spacing = (face.ascent + face.descent) * em, block = spacing * double(lines.size());
  // Alignments place the text within the layout box or, for an empty box,
  // about its corner, as GDI+ draws a string at a point.
  const auto placed = [](double room, double size, uint32_t align) {
    return align == 1 ? (room - size) / 2 : align == 2 ? room - size : 0.0;
  };
  // A negative height counts as an empty box. With height 0, a block of 20 and centre alignment,
  // the text starts 10 above the corner.
  const double y = layout.y + placed(std::max(0.0, double(layout.height)), block, format.lineAlign);
  cairo_new_path(cr_);
  for (size_t k = 0; k < lines.size(); ++k) {
    // The advance comes in units of the em, like the ascent and descent, and is scaled here to
    // match the layout box.
    const double advance = PlayerLineAdvance(face, lines[k]) * em;
    const double x = layout.x + placed(std::max(0.0, double(layout.width)), advance, format.alignment);
    // By its box, as a far shape: cairo would wrap glyphs past its fixed
    // point onto the surface.
    const bool near = gdi::RectangleWithinCairoReach(cr_, x, y + double(k) * spacing, advance, spacing);
    gdi::BuildPath(cr_, near, true, [&](auto& path) {
      PlayerAppendLine(path, face, lines[k], x, y + face.ascent * em + double(k) * spacing, em);
    });
  }
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
  End();
  return true;
}

// Draws a bitmap or a nested metafile onto a rectangle or a parallelogram. Both kinds of
// destination become three corners, so one matrix from the unit square serves all cases.
bool EmfPlayerState::PlusImage(uint16_t type, uint16_t flags, std::span<const uint8_t> data) {
  const uint8_t id = flags & 0xFF;
  if (id >= emfplus::kObjectSlots || !plusObjects_[id] || plusObjects_[id]->type != emfplus::kObjectImage) return false;
  emfplus::RectF src;
  if (!ReadAt(data, 8, src) || !Finite(src)) return false;
  // The destination as a parallelogram: its top-left, top-right and bottom-left corners.
  std::vector<emfplus::PointF> corners;
  if (type == emfplus::kDrawImage) {
    std::vector<emfplus::RectF> r;
    if (!PlusRects(flags, data, 24, 1, r)) return false;
    corners = {{r[0].x, r[0].y}, {r[0].x + r[0].width, r[0].y}, {r[0].x, r[0].y + r[0].height}};
  } else {
    uint32_t count = 0;
    // A parallelogram is given by exactly three points; the fourth corner follows from them.
    if (!ReadAt(data, 24, count) || count != 3 || !PlusPoints(flags, data, 28, 3, corners)) return false;
  }
  PlusObject& o = *plusObjects_[id];
  const EmfPlusImage& image = o.image;
  PlusMatrix();
  cairo_matrix_t world;
  cairo_get_matrix(cr_, &world);
  cairo_matrix_t unit;  // the unit square onto the destination
  // Sends (0, 0) to the first corner, (1, 0) to the second and (0, 1) to the third. For a
  // rectangle at (10, 20) of 100 by 50, (1, 1) lands on (110, 70).
  cairo_matrix_init(&unit, corners[1].x - corners[0].x, corners[1].y - corners[0].y, corners[2].x - corners[0].x,
                    corners[2].y - corners[0].y, corners[0].x, corners[0].y);
  if (image.type == emfplus::kImageMetafile) {
    // A metafile can hold further metafiles as images, so the depth is passed on and limited, or
    // the nesting could exhaust the stack.
    if (depth_ + 1 >= kMetafileMaxDepth) return false;
    MetafileDoc inner;
    std::string error;
    if (!ReadMetafile(image.metafile, inner, error)) return false;
    cairo_save(cr_);
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &unit, &world);
    SetMatrixSafely(cr_, m);
    Begin(plus_.clips);
    MetafileCounts counts;
    // The inner picture is played into the unit square, which the matrix has already laid over the
    // destination. Its counts are then added to the owner's, so the totals cover nested records
    // too.
    PlayMetafile(cr_, inner, {0, 0, 1, 1}, hook_, &counts, depth_ + 1);
    End();
    cairo_restore(cr_);
    owner_.counts_.played += counts.played;
    owner_.counts_.fallback += counts.fallback;
    owner_.counts_.skipped += counts.skipped;
    for (const auto& [t, n] : counts.skippedTypes) owner_.counts_.skippedTypes[t] += n;
    return true;
  }
  if (o.bytes.size() < 8) return false;
  SurfacePtr picture = PlusBitmapSurface(std::span<const uint8_t>(o.bytes).subspan(8));
  // The source size is divided by below, so it must be positive.
  if (!picture || !(src.width > 0 && src.height > 0)) return false;
  Begin(plus_.clips);
  cairo_matrix_t m;
  cairo_matrix_multiply(&m, &unit, &world);
  SetMatrixSafely(cr_, m);
  // Makes one user unit one source pixel: a source 200 wide then spans the destination's full
  // width from 0 to 200.
  cairo_scale(cr_, 1 / src.width, 1 / src.height);
  Picture(picture.get(), src.x, src.y, src.width, src.height);
  End();
  return true;
}

// Changes only the state in plus_ and its saved copies; nothing is painted. PlusMatrix or Begin
// brings the new state to cairo when a later record draws.
bool EmfPlayerState::PlusGraphicsState(uint16_t type, uint16_t flags, std::span<const uint8_t> data) {
  switch (type) {
    case emfplus::kSetWorldTransform:
    case emfplus::kMultiplyWorldTransform: {
      emfplus::Matrix x;
      if (!ReadAt(data, 0, x) || !std::isfinite(x.m11 + x.m12 + x.m21 + x.m22 + x.dx + x.dy)) return false;
      cairo_matrix_t m;
      cairo_matrix_init(&m, x.m11, x.m12, x.m21, x.m22, x.dx, x.dy);
      // Set replaces the world transform, append applies the new one after it, and the default
      // applies it before. cairo allows the result to be one of the operands.
      if (type == emfplus::kSetWorldTransform) plus_.world = m;
      else if (flags & emfplus::kFlagAppend) cairo_matrix_multiply(&plus_.world, &plus_.world, &m);
      else cairo_matrix_multiply(&plus_.world, &m, &plus_.world);
      return true;
    }
    case emfplus::kResetWorldTransform: cairo_matrix_init_identity(&plus_.world); return true;
    case emfplus::kTranslateWorldTransform:
    case emfplus::kScaleWorldTransform:
    case emfplus::kRotateWorldTransform: {
      float a = 0, b = 0;
      // A rotation has one value, so b stays 0 and the check for finite values still holds for all
      // three.
      if (!ReadAt(data, 0, a) || (type != emfplus::kRotateWorldTransform && !ReadAt(data, 4, b)) || !std::isfinite(a + b))
        return false;
      cairo_matrix_t m;
      if (type == emfplus::kTranslateWorldTransform) cairo_matrix_init_translate(&m, a, b);
      else if (type == emfplus::kScaleWorldTransform) cairo_matrix_init_scale(&m, a, b);
      else cairo_matrix_init_rotate(&m, a * std::numbers::pi / 180);
      // The order matters: with a world scale of 2, a translation by 10 moves the drawing by 20
      // when applied before it and by 10 when appended.
      if (flags & emfplus::kFlagAppend) cairo_matrix_multiply(&plus_.world, &plus_.world, &m);
      else cairo_matrix_multiply(&plus_.world, &m, &plus_.world);
      return true;
    }
    case kSetPageTransform: {
      float scale = 0;
      // Refuses unit 0, which is no page unit, and a scale that is zero, negative, NaN or huge. A
      // refused record leaves the earlier page transform in force.
      if (!ReadAt(data, 0, scale) || !(scale > 0 && scale < 1e9) || (flags & 0xFF) == 0) return false;
      plus_.pageUnit = flags & 0xFF, plus_.pageScale = scale;
      return true;
    }
    case kSave:
    case kBeginContainerNoParams:
    case kBeginContainer: {
      uint32_t index = 0;
      // A container with parameters has two rectangles of 16 bytes before its index; the others
      // start with the index.
      const size_t at = type == kBeginContainer ? 32 : 0;
      // The limit keeps a file that saves without restoring from growing the stack without end.
      if (!ReadAt(data, at, index) || plusSaved_.size() >= 4096) return false;
      // Saved before the container's transform is applied, so that its end brings back the outer
      // state.
      plusSaved_.push_back({index, plus_});
      if (type == kBeginContainer) {  // the source rectangle onto the destination, in the container's unit
        emfplus::RectF dst, src;
        ReadAt(data, 0, dst);
        ReadAt(data, 16, src);
        if (!Finite(dst) || !Finite(src) || src.width == 0 || src.height == 0) return false;
        const double u = PlusUnitToWorld((flags >> 8) & 0xFF);
        cairo_matrix_t m;
        // The source's top-left corner goes to the destination's. With a unit factor of 1, source
        // (0, 0, 100, 100) and destination (50, 0, 200, 200) give a scale of 2 and a shift of 50,
        // so x = 100 becomes 250.
        cairo_matrix_init(&m, dst.width / src.width * u, 0, 0, dst.height / src.height * u,
                          dst.x - src.x * dst.width / src.width * u, dst.y - src.y * dst.height / src.height * u);
        cairo_matrix_multiply(&plus_.world, &m, &plus_.world);
      }
      return true;
    }
    case kRestore:
    case kEndContainer: {
      uint32_t index = 0;
      if (!ReadAt(data, 0, index)) return false;
      // Saves and containers share one stack, searched from the newest entry. Restoring an outer
      // one drops it and everything saved after it: with 1, 2 and 3 saved, restoring 1 empties the
      // stack. An unknown index changes nothing.
      for (size_t k = plusSaved_.size(); k-- > 0;) {
        if (plusSaved_[k].index != index) continue;
        plus_ = plusSaved_[k].state;
        plusSaved_.resize(k);
        return true;
      }
      return false;
    }
    case kResetClip: plus_.clips.clear(); return true;
    case kSetClipRect: {
      emfplus::RectF r;
      // Combine modes 0, 1 and 4 are replace, intersect and exclude. Others, such as union, are
      // refused and leave the clips as they were.
      const uint32_t mode = (flags >> 8) & 0x0F;
      if (!ReadAt(data, 0, r) || !Finite(r) || (mode != 0 && mode != 1 && mode != 4)) return false;
      // The clip's corners are kept in device pixels, so the current transform must be on cr_
      // before they are worked out. Later changes to the world transform then leave the clip where
      // it is.
      PlusMatrix();
      if (mode == 0) plus_.clips.clear();
      plus_.clips.push_back(ClipOf(r.x, r.y, double(r.x) + r.width, double(r.y) + r.height, mode == 4));
      return true;
    }
    case kOffsetClip: {
      float dx = 0, dy = 0;
      if (!ReadAt(data, 0, dx) || !ReadAt(data, 4, dy) || !std::isfinite(dx + dy)) return false;
      PlusMatrix();
      double x = dx, y = dy;
      // Converts a distance, so the matrix's translation is left out. Under a total scale of 2 an
      // offset of 5 moves the corners by 10 pixels.
      cairo_user_to_device_distance(cr_, &x, &y);
      // Each clip holds four corners as x, y pairs, and all are shifted alike.
      for (auto& c : plus_.clips)
        for (int k = 0; k < 4; ++k) c.corners[2 * k] += x, c.corners[2 * k + 1] += y;
      return true;
    }
    default: return false;
  }
}

// Entry point for one EMF+ record. True means it was played or has no effect here; false means it
// was refused or is of an unknown kind.
bool EmfPlayerState::PlayEmfPlus(uint16_t type, uint16_t flags, std::span<const uint8_t> data) {
  switch (type) {
    case emfplus::kHeader: {
      uint32_t dpiX = 0, dpiY = 0;
      // Zero or absurd resolutions are ignored and the earlier values stay, since the unit
      // conversions are built on them.
      if (ReadAt(data, 8, dpiX) && ReadAt(data, 12, dpiY) && dpiX > 0 && dpiY > 0 && dpiX < 100000 && dpiY < 100000)
        plusDpiX_ = dpiX, plusDpiY_ = dpiY;
      return true;
    }
    case emfplus::kEndOfFile:
    case kComment:
    case kEmfPlusGetDc:
    case kSetRenderingOrigin:
    case emfplus::kSetTextRenderingHint:
    case kSetTextContrast:
    case kSetInterpolationMode:
    case kSetPixelOffsetMode:
    case kSetCompositingQuality:
      return true;  // nothing our drawing uses
    case emfplus::kSetAntiAliasMode:
      // Remembered as well as set on cr_, so the choice is known beyond the current cairo state.
      antialias_ = (flags & 1) != 0;
      cairo_set_antialias(cr_, antialias_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
      return true;
    case kSetCompositingMode: return (flags & 0xFF) == 0;  // source over; source copy is not played
    case emfplus::kObject: return PlusObjectRecord(flags, data);
    case kClear: {
      uint32_t argb = 0;
      if (!ReadAt(data, 0, argb)) return false;
      Begin(plus_.clips);
      // Clearing covers the document's whole bounds, so only the base matrix applies, not the
      // world and page transforms. The clips still limit it.
      SetMatrixSafely(cr_, base_);
      cairo_rectangle(cr_, doc_.left, doc_.top, doc_.right - doc_.left, doc_.bottom - doc_.top);
      SetColour(argb);
      cairo_fill(cr_);
      End();
      return true;
    }
    case emfplus::kDrawString: return PlusString(flags, data);
    case emfplus::kDrawImage:
    case kDrawImagePoints: return PlusImage(type, flags, data);
    case emfplus::kFillPolygon: case emfplus::kDrawLines: case kDrawBeziers: case kFillRects: case kDrawRects:
    case emfplus::kFillEllipse: case emfplus::kDrawEllipse: case kFillPie: case kDrawPie: case emfplus::kDrawArc:
    case emfplus::kFillPath: case emfplus::kDrawPath:
      return PlusDraw(type, flags, data);
    // What is left is a change of graphics state or an unknown type, for which PlusGraphicsState
    // returns false.
    default: return PlusGraphicsState(type, flags, data);
  }
}

}  // namespace ks
