#include "platform/gdiplus/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

bool Finite(REAL v) { return std::isfinite(v); }

// The eccentric angle (radians) of the ellipse point seen at a polar angle.
double Eccentric(double polar, double rx, double ry) {
  return std::atan2(rx * std::sin(polar), ry * std::cos(polar));
}

}  // namespace

void GraphicsPath::Add(PointF p, BYTE type) {
  if (newFigure_) {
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
  for (INT i = 0; i < count; ++i)
    if (!Finite(points[i].X) || !Finite(points[i].Y)) return InvalidParameter;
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
  const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0);
  const double t0 = Eccentric(startAngle * deg, rx, ry);
  double t1 = Eccentric((startAngle + sweep) * deg, rx, ry);
  // Unwrap the end so the eccentric sweep runs the same way and as far.
  if (std::fabs(sweep) >= 360.0) {
    t1 = t0 + (sweep > 0 ? 2 : -2) * std::numbers::pi;
  } else {
    while (sweep > 0 && t1 < t0) t1 += 2 * std::numbers::pi;
    while (sweep < 0 && t1 > t0) t1 -= 2 * std::numbers::pi;
  }
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
  const double step = (t1 - t0) / pieces;
  const auto at = [&](double t) { return PointF{REAL(cx + rx * std::cos(t)), REAL(cy + ry * std::sin(t))}; };
  Add(at(t0), PathPointTypeLine);  // joined to the figure by a line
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
  StartFigure();
  AddArcPoints(x, y, width, height, 0, 360);
  return CloseFigure();
}

Status GraphicsPath::Transform(const REAL (&m)[6]) {
  for (PointF& p : points_) {
    const double x = p.X, y = p.Y;
    p = {REAL(x * m[0] + y * m[2] + m[4]), REAL(x * m[1] + y * m[3] + m[5])};
  }
  return Ok;
}

Status GraphicsPath::AddPath(const GraphicsPath* other, BOOL connect) {
  if (!other || other == this) return InvalidParameter;
  for (size_t i = 0; i < other->points_.size(); ++i) {
    BYTE type = other->types_[i];
    if (i == 0 && connect && !newFigure_ && (type & 0x07) == PathPointTypeStart)
      type = static_cast<BYTE>((type & ~0x07) | PathPointTypeLine);
    if ((type & 0x07) == PathPointTypeStart) newFigure_ = true;
    Add(other->points_[i], type);
    if (type & PathPointTypeCloseSubpath) newFigure_ = true;
  }
  return Ok;
}

}  // namespace Gdiplus
