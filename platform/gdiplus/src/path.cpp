/*
 * Builds a path as two parallel vectors, one of points and one of type bytes, whose entries must
 * stay in step. The Add methods append through one routine, which turns the next point into a
 * figure's start when newFigure_ is set; starting or closing a figure sets that flag. Arcs and
 * splines are stored as cubic Beziers, three points each, that begin at the point already stored
 * before them. Flattening replaces those triples with lines, and the outline hit test measures
 * distances on such a flat form.
 */
#include "platform/gdiplus/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

bool Finite(REAL v) { return std::isfinite(v); }

// The eccentric angle (radians) of the ellipse point seen at a polar angle.
double Eccentric(double polar, double rx, double ry) {
  // The ellipse point at eccentric angle t is (rx cos t, ry sin t), so tan t = rx sin(polar) / (ry
  // cos(polar)). With rx 2 and ry 1, a polar angle of 45 degrees gives about 63.4. The result lies
  // within half a turn of zero, so callers must unwrap it.
  return std::atan2(rx * std::sin(polar), ry * std::cos(polar));
}

}  // namespace

void GraphicsPath::Add(PointF p, BYTE type) {
  if (newFigure_) {
    // The start kind replaces the requested one, but a close flag on the point survives.
    type = static_cast<BYTE>(PathPointTypeStart | (type & PathPointTypeCloseSubpath));
    newFigure_ = false;
  }
  points_.push_back(p);
  types_.push_back(type);
}

Status GraphicsPath::StartFigure() {
  newFigure_ = true;
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  // Closing flags the last point and adds none. On an empty path, or straight after another close,
  // there is no open figure to flag.
  if (!types_.empty() && !newFigure_) types_.back() |= PathPointTypeCloseSubpath;
  newFigure_ = true;
  return Ok;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  const PointF points[2] = {{x1, y1}, {x2, y2}};
  return AddLines(points, 2);
}

Status GraphicsPath::AddLines(const PointF* points, INT count) {
  if (!points || count <= 0) return InvalidParameter;
  // All points are checked before the first is added, so a bad one leaves the path unchanged.
  for (INT i = 0; i < count; ++i)
    if (!Finite(points[i].X) || !Finite(points[i].Y)) return InvalidParameter;
  // An open figure is continued: the first point is joined to the previous one by a line.
  for (INT i = 0; i < count; ++i) Add(points[i], PathPointTypeLine);
  return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  StartFigure();
  const Status s = AddLines(points, count);
  if (s != Ok) return s;
  return CloseFigure();
}

void GraphicsPath::AddArcPoints(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  const double rx = width / 2.0, ry = height / 2.0, cx = x + rx, cy = y + ry;
  const double deg = std::numbers::pi / 180.0;
  // More than a full turn is cut to one, so a sweep of 450 draws as 360.
  const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0);
  const double t0 = Eccentric(startAngle * deg, rx, ry);
  // A wrapped end angle needs the correction below: on a circle, start 170 and sweep 20 end at
  // 190, which comes back as -170 until a turn is added.
  double t1 = Eccentric((startAngle + sweep) * deg, rx, ry);
  // Unwrap the end so the eccentric sweep runs the same way and as far.
  if (std::fabs(sweep) >= 360.0) {
    // Start and end coincide after a full turn, so the difference is set outright instead of
    // coming out near zero.
    t1 = t0 + (sweep > 0 ? 2 : -2) * std::numbers::pi;
  } else {
    while (sweep > 0 && t1 < t0) t1 += 2 * std::numbers::pi;
    while (sweep < 0 && t1 > t0) t1 -= 2 * std::numbers::pi;
  }
  // One Bezier per quarter turn or part of one: 270 degrees takes 3, 100 takes 2. The small
  // subtraction keeps rounding noise from adding a piece at exact multiples of 90, and a zero
  // sweep still gets one.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
  const double step = (t1 - t0) / pieces;
  const auto at = [&](double t) { return PointF{REAL(cx + rx * std::cos(t)), REAL(cy + ry * std::sin(t))}; };
  Add(at(t0), PathPointTypeLine);  // joined to the figure by a line
  // The usual control length for approximating an arc by a cubic, about 0.5523 for a quarter turn.
  // A negative step makes it negative, which turns the tangents around for backward sweeps.
  const double k = 4.0 / 3.0 * std::tan(step / 4.0);
  for (int i = 0; i < pieces; ++i) {
    const double a = t0 + i * step, b = a + step;
    const PointF p0 = at(a), p3 = at(b);
    Add({REAL(p0.X - k * rx * std::sin(a)), REAL(p0.Y + k * ry * std::cos(a))}, PathPointTypeBezier);
    Add({REAL(p3.X + k * rx * std::sin(b)), REAL(p3.Y - k * ry * std::cos(b))}, PathPointTypeBezier);
    Add(p3, PathPointTypeBezier);
  }
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (!Finite(x) || !Finite(y) || !Finite(width) || !Finite(height) || !Finite(startAngle) || !Finite(sweepAngle) ||
      width <= 0 || height <= 0)
    return InvalidParameter;
  AddArcPoints(x, y, width, height, startAngle, sweepAngle);
  return Ok;
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
  if (!Finite(x) || !Finite(y) || !Finite(width) || !Finite(height) || width <= 0 || height <= 0)
    return InvalidParameter;
  // Unlike AddArc, which joins the open figure, an ellipse is a figure of its own: one start point
  // and four Beziers, 13 points in all.
  StartFigure();
  AddArcPoints(x, y, width, height, 0, 360);
  return CloseFigure();
}

void GraphicsPath::AddCardinal(const PointF* points, INT count, REAL tension, bool closed) {
  // Neighbours past the ends wrap on a closed curve and repeat the end point on an open one: with
  // 4 points, index -1 means 3 or 0. The added count is needed because the remainder of a negative
  // index is negative.
  const auto at = [&](INT i) {
    if (closed) return points[((i % count) + count) % count];
    return points[std::clamp(i, 0, count - 1)];
  };
  // A third of the tension, since a cubic's control point lies a third of the tangent away from
  // its end. Tension 0 puts the controls on the points and gives straight segments.
  const double k = tension / 3.0;
  Add(points[0], PathPointTypeLine);
  // A closed curve has one more segment, leading back to the first point.
  const INT segments = closed ? count : count - 1;
  for (INT i = 0; i < segments; ++i) {
    const PointF a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    Add({REAL(b.X + k * (c.X - a.X)), REAL(b.Y + k * (c.Y - a.Y))}, PathPointTypeBezier);
    Add({REAL(c.X - k * (d.X - b.X)), REAL(c.Y - k * (d.Y - b.Y))}, PathPointTypeBezier);
    Add(c, PathPointTypeBezier);
  }
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension) {
  if (!points || count < 2 || !Finite(tension)) return InvalidParameter;
  for (INT i = 0; i < count; ++i)
    if (!Finite(points[i].X) || !Finite(points[i].Y)) return InvalidParameter;
  AddCardinal(points, count, tension, false);
  return Ok;
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count, REAL tension) {
  if (!points || count < 3 || !Finite(tension)) return InvalidParameter;
  for (INT i = 0; i < count; ++i)
    if (!Finite(points[i].X) || !Finite(points[i].Y)) return InvalidParameter;
  StartFigure();
  AddCardinal(points, count, tension, true);
  return CloseFigure();
}

namespace {

// Appends the lines of the Bezier p0..p3 that stay within `flatness` of it.
void FlattenBezier(PointF p0, PointF p1, PointF p2, PointF p3, double flatness, int depth, std::vector<PointF>& out) {
  // The control points' distance from the chord bounds the curve's.
  const double dx = p3.X - p0.X, dy = p3.Y - p0.Y, length = std::hypot(dx, dy);
  const auto off = [&](PointF q) {
    // When both ends coincide there is no chord to measure from, so the distance to that shared
    // point is used.
    return length > 0 ? std::fabs((q.X - p0.X) * dy - (q.Y - p0.Y) * dx) / length : std::hypot(q.X - p0.X, q.Y - p0.Y);
  };
  // Only the end point is emitted; the caller already holds p0. The depth limit bounds one Bezier
  // to 65,536 lines.
  if (depth >= 16 || std::max(off(p1), off(p2)) <= flatness) {
    out.push_back(p3);
    return;
  }
  const auto mid = [](PointF a, PointF b) { return PointF{(a.X + b.X) / 2, (a.Y + b.Y) / 2}; };
  // Halving by repeated midpoints: m lies on the curve at its middle parameter and is shared by
  // both halves, which are emitted in order.
  const PointF a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3), ab = mid(a, b), bc = mid(b, c), m = mid(ab, bc);
  FlattenBezier(p0, a, ab, m, flatness, depth + 1, out);
  FlattenBezier(m, bc, c, p3, flatness, depth + 1, out);
}

double SegmentDistance(PointF p, PointF a, PointF b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0;
  // Clamping keeps the nearest point on the segment: from (13, 4) to the segment (0, 0)-(10, 0), t
  // falls from 1.3 to 1 and the distance is 5.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

}  // namespace

Status GraphicsPath::Flatten(REAL flatness) {
  if (!Finite(flatness) || flatness <= 0) return InvalidParameter;
  std::vector<PointF> points;
  std::vector<BYTE> types;
  for (size_t i = 0; i < points_.size(); ++i) {
    const BYTE kind = types_[i] & 0x07;
    // A curve starts at the last point already emitted, so it needs one, as well as its full three
    // entries.
    if (kind == PathPointTypeBezier && i + 2 < points_.size() && !points.empty()) {
      std::vector<PointF> lines;
      FlattenBezier(points.back(), points_[i], points_[i + 1], points_[i + 2], flatness, 0, lines);
      for (const PointF& q : lines) {
        points.push_back(q);
        types.push_back(PathPointTypeLine);
      }
      // The close flag moves from the triple's last point to the last line made from it; at least
      // one line is always produced.
      types.back() |= types_[i + 2] & PathPointTypeCloseSubpath;
      i += 2;
      continue;
    }
    points.push_back(points_[i]);
    // A Bezier entry that could not be expanded becomes a line and keeps its 0x80 flag, so no
    // curve kinds remain afterwards.
    types.push_back(kind == PathPointTypeBezier ? static_cast<BYTE>(PathPointTypeLine | (types_[i] & 0x80))
                                                : types_[i]);
  }
  points_ = std::move(points);
  types_ = std::move(types);
  return Ok;
}

namespace {

// Whether p lies within `reach` of the outline of flat points (lines only).
bool NearFlatOutline(const std::vector<PointF>& points, const std::vector<BYTE>& types, PointF p, double reach) {
  size_t start = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if ((types[i] & 0x07) == PathPointTypeStart) start = i;
    if (i > start && SegmentDistance(p, points[i - 1], points[i]) <= reach) return true;
    // Tests the start as a dot, so a figure of a single point can be hit too.
    if (i == start && SegmentDistance(p, points[i], points[i]) <= reach) return true;
    if ((types[i] & PathPointTypeCloseSubpath) && i > start && SegmentDistance(p, points[i], points[start]) <= reach)
      return true;
  }
  return false;
}

}  // namespace

BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, REAL penWidth) const {
  // Half the pen lies on each side of the line, so width 4 reaches 2. A negative width counts as
  // 0, where only points exactly on the outline hit.
  const double reach = std::max(0.0, double(penWidth)) / 2;
  const PointF p{x, y};
  // A path of lines is its own flattening: tested in place.
  const bool curved = std::any_of(types_.begin(), types_.end(),
                                  [](BYTE t) { return (t & 0x07) == PathPointTypeBezier; });
  if (!curved) return NearFlatOutline(points_, types_, p, reach);
  // Flattening rewrites its path, so this const method works on a copy.
  GraphicsPath flat(mode_);
  flat.points_ = points_;
  flat.types_ = types_;
  flat.Flatten(0.25f);
  return NearFlatOutline(flat.points_, flat.types_, p, reach);
}

Status GraphicsPath::Transform(const REAL (&m)[6]) {
  for (PointF& p : points_) {
    // Both old coordinates are saved because each new one needs both. The matrix {2, 0, 0, 2, 5,
    // 0} takes (1, 1) to (7, 2).
    const double x = p.X, y = p.Y;
    p = {REAL(x * m[0] + y * m[2] + m[4]), REAL(x * m[1] + y * m[3] + m[5])};
  }
  return Ok;
}

Status GraphicsPath::AddPath(const GraphicsPath* other, BOOL connect) {
  // Adding a path to itself is refused: the loop would chase a point list that grows with every
  // step.
  if (!other || other == this) return InvalidParameter;
  for (size_t i = 0; i < other->points_.size(); ++i) {
    BYTE type = other->types_[i];
    // Connecting turns the other path's first start into a line from the open figure's last point,
    // keeping its flag bits.
    if (i == 0 && connect && !newFigure_ && (type & 0x07) == PathPointTypeStart)
      type = static_cast<BYTE>((type & ~0x07) | PathPointTypeLine);
    if ((type & 0x07) == PathPointTypeStart) newFigure_ = true;
    Add(other->points_[i], type);
    // Whatever follows a closed point, even after this call, begins a new figure.
    if (type & PathPointTypeCloseSubpath) newFigure_ = true;
  }
  return Ok;
}

}  // namespace Gdiplus
