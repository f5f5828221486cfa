// A device-space path cut to cairo's reach.
#include "platform/gdi/device_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gdi/cairo_reach.h"

namespace ks::gdi {

namespace {

constexpr double kReach = kCairoReach;
// Off this inner square, which holds any surface, a curve's piece may
// stand for its chord: what that changes lies within the piece's hull.
constexpr double kNear = kCairoReach / 2;
// Halving a curve this often makes any finite piece a point.
constexpr int kDeepestSplit = 64;

// A vertex of a figure and the edge that reaches it: a line, or a curve
// with its two control points, or a chord standing for a curve's piece off
// the inner square (its control points kept for the piece's length).
struct Vertex {
  double x, y;
  bool curve = false;
  double c[4] = {};
  bool chord = false;
};

struct Figure {
  std::vector<Vertex> vertices;
  bool closed = false;
};

double Mid(double a, double b) { return a / 2 + b / 2; }  // no overflow near the doubles' end

// The cubic p (four points) halved at t = 1/2 (de Casteljau).
void Halve(const double p[8], double left[8], double right[8]) {
  double ab[2], bc[2], cd[2], abc[2], bcd[2], m[2];
  for (int v = 0; v < 2; ++v) {
    ab[v] = Mid(p[v], p[2 + v]), bc[v] = Mid(p[2 + v], p[4 + v]), cd[v] = Mid(p[4 + v], p[6 + v]);
    abc[v] = Mid(ab[v], bc[v]), bcd[v] = Mid(bc[v], cd[v]), m[v] = Mid(abc[v], bcd[v]);
  }
  const double l[8] = {p[0], p[1], ab[0], ab[1], abc[0], abc[1], m[0], m[1]};
  const double r[8] = {m[0], m[1], bcd[0], bcd[1], cd[0], cd[1], p[6], p[7]};
  std::copy(l, l + 8, left);
  std::copy(r, r + 8, right);
}

// The cubic p (four points) from the last vertex on, as curves within
// reach and chords off the inner square.
void Refine(const double p[8], int depth, std::vector<Vertex>& out) {
  double lowX = p[0], highX = p[0], lowY = p[1], highY = p[1];
  for (int k = 1; k < 4; ++k) {
    lowX = std::min(lowX, p[2 * k]), highX = std::max(highX, p[2 * k]);
    lowY = std::min(lowY, p[2 * k + 1]), highY = std::max(highY, p[2 * k + 1]);
  }
  if (lowX >= -kReach && highX <= kReach && lowY >= -kReach && highY <= kReach) {
    out.push_back({p[6], p[7], true, {p[2], p[3], p[4], p[5]}});
    return;
  }
  if (highX < -kNear || lowX > kNear || highY < -kNear || lowY > kNear) {
    out.push_back({p[6], p[7], false, {p[2], p[3], p[4], p[5]}, true});
    return;
  }
  if (depth == 0) {
    out.push_back({p[6], p[7]});
    return;
  }
  double left[8], right[8];
  Halve(p, left, right);
  Refine(left, depth - 1, out);
  Refine(right, depth - 1, out);
}

// The point a + t (b - a); long double keeps the differences of far
// points finite.
Vertex PointOn(const Vertex& a, const Vertex& b, long double t) {
  if (t == 0) return {a.x, a.y};
  if (t == 1) return {b.x, b.y};
  return {double(a.x + t * ((long double)b.x - a.x)), double(a.y + t * ((long double)b.y - a.y))};
}

// One side of the square: the inside is sign * coordinate[axis] <= reach.
struct Side {
  int axis;
  double sign;
  bool Inside(const Vertex& v) const { return sign * (axis == 0 ? v.x : v.y) <= kReach; }
  // Where the line from a to b crosses the side.
  Vertex Crossing(const Vertex& a, const Vertex& b) const {
    const long double pa = sign * (axis == 0 ? a.x : a.y), pb = sign * (axis == 0 ? b.x : b.y);
    Vertex at = PointOn(a, b, (kReach - pa) / (pb - pa));
    (axis == 0 ? at.x : at.y) = sign * kReach;
    return at;
  }
};

// The figure, a ring, cut by one side: the edge from the last vertex to
// the first is cut too. A curve's edge lies within reach, inside every side.
std::vector<Vertex> Cut(const std::vector<Vertex>& in, const Side& side) {
  std::vector<Vertex> out;
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& from = in[(i + n - 1) % n];
    const Vertex& to = in[i];
    const bool here = side.Inside(from), there = side.Inside(to);
    if (to.curve || (here && there)) {
      out.push_back(to);
    } else if (there) {
      out.push_back(side.Crossing(from, to));
      out.push_back({to.x, to.y});
    } else if (here) {
      out.push_back(side.Crossing(from, to));
    }
  }
  return out;
}

bool WithinSquare(const Vertex& v) { return WithinCairoReach(v.x, v.y); }

// How a stroke measures its dash pattern: cairo starts the pattern afresh
// at every figure and measures it in the user space of the matrix it
// strokes under. `period` is 0 for a solid pen (or a matrix without an
// inverse): then no phase is kept.
struct Dashing {
  double period = 0;
  cairo_matrix_t inverse{1, 0, 0, 1, 0, 0};  // device to user, without the translation

  // The user length of the device vector (dx, dy).
  double Length(double dx, double dy) const {
    cairo_matrix_transform_distance(&inverse, &dx, &dy);
    return std::hypot(dx, dy);
  }
  // The user length of the cubic p (four device points).
  double CurveLength(const double p[8]) const {
    double q[8];
    for (int k = 0; k < 8; k += 2) {
      q[k] = p[k], q[k + 1] = p[k + 1];
      cairo_matrix_transform_distance(&inverse, &q[k], &q[k + 1]);
    }
    // To a millionth of the period, or where that is past what doubles
    // hold of the length, to its 10^12th part.
    const double whole = CubicSpeedIntegral(q);
    return CubicLength(q, whole, std::max(period * 1e-6, whole * 1e-12), 12);
  }

 private:
  // The integral of the cubic's speed over [0, 1], by Gauss–Legendre
  // quadrature at five points.
  static double CubicSpeedIntegral(const double q[8]) {
    static constexpr double kNodes[5] = {0.0469100770306680, 0.2307653449471585, 0.5, 0.7692346550528415,
                                         0.9530899229693320};
    static constexpr double kWeights[5] = {0.1184634425280945, 0.2393143352496832, 0.2844444444444444,
                                           0.2393143352496832, 0.1184634425280945};
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
      const double t = kNodes[i], u = 1 - t;
      const double a = 3 * u * u, b = 6 * u * t, c = 3 * t * t;
      const double dx = a * (q[2] - q[0]) + b * (q[4] - q[2]) + c * (q[6] - q[4]);
      const double dy = a * (q[3] - q[1]) + b * (q[5] - q[3]) + c * (q[7] - q[5]);
      sum += kWeights[i] * std::hypot(dx, dy);
    }
    return sum;
  }
  // The length of q, halved until halving changes it by no more than
  // `tolerance` (`whole` its integral in one piece).
  static double CubicLength(const double q[8], double whole, double tolerance, int depth) {
    double left[8], right[8];
    Halve(q, left, right);
    const double a = CubicSpeedIntegral(left), b = CubicSpeedIntegral(right);
    if (depth == 0 || !(std::fabs(a + b - whole) > tolerance)) return a + b;
    return CubicLength(left, a, tolerance / 2, depth - 1) + CubicLength(right, b, tolerance / 2, depth - 1);
  }
};

Dashing DashingOf(cairo_t* cr) {
  Dashing d;
  const int count = cairo_get_dash_count(cr);
  if (count <= 0) return d;
  std::vector<double> dashes(static_cast<size_t>(count));
  double offset = 0;
  cairo_get_dash(cr, dashes.data(), &offset);
  double sum = 0;
  for (double v : dashes) sum += v;
  // An odd pattern repeats with its dashes and gaps swapped.
  if (count % 2) sum *= 2;
  cairo_get_matrix(cr, &d.inverse);
  d.inverse.x0 = d.inverse.y0 = 0;
  if (!(sum > 0) || !std::isfinite(sum) || cairo_matrix_invert(&d.inverse) != CAIRO_STATUS_SUCCESS) return d;
  d.period = sum;
  return d;
}

void EmitEdge(cairo_t* cr, const Vertex& v) {
  if (v.curve)
    cairo_curve_to(cr, v.c[0], v.c[1], v.c[2], v.c[3], v.x, v.y);
  else
    cairo_line_to(cr, v.x, v.y);
}

// A line segment's part within the square, as parameters t0 <= t1 of
// a + t (b - a) (Liang and Barsky); false when none of it is within.
bool PartWithinSquare(const Vertex& a, const Vertex& b, long double& t0, long double& t1) {
  t0 = 0, t1 = 1;
  const long double from[2] = {a.x, a.y}, delta[2] = {(long double)b.x - a.x, (long double)b.y - a.y};
  for (int axis = 0; axis < 2; ++axis) {
    for (const long double sign : {1.0L, -1.0L}) {
      // Inside: sign * (from + t delta) <= reach.
      const long double p = sign * delta[axis], q = kReach - sign * from[axis];
      if (p == 0) {
        if (q < 0) return false;
        continue;
      }
      const long double t = q / p;
      if (p > 0) t1 = std::min(t1, t);
      else t0 = std::max(t0, t);
      if (t0 > t1) return false;
    }
  }
  return true;
}

// How long a part's lead-in may be, in device pixels: within it, the
// lead-in's edge stays short enough for cairo to draw right.
constexpr double kLeadIn = kCairoReach / 4;

// One figure of a stroke, cut to the square. Every part of it within the
// square goes to cairo as a figure of its own, and cairo starts the dash
// pattern afresh at each: so a part starts where the pattern of the whole
// figure stands there, by a lead-in of less than one period along its
// first edge from outside the square (or off the inner square, after a
// chord), which nothing on a surface shows. Chords are not drawn: they
// lie off the inner square, and their length is not the piece's.
class StrokeCut {
 public:
  StrokeCut(cairo_t* cr, const Dashing& dashing) : cr_(cr), dashing_(dashing) {}

  void Append(const Figure& f) {
    const std::vector<Vertex>& v = f.vertices;
    const size_t n = v.size();
    size_t outside = n, chordEnd = n;
    for (size_t i = 0; i < n; ++i) {
      if (outside == n && !WithinSquare(v[i])) outside = i;
      if (chordEnd == n && v[i].chord) chordEnd = i;
    }
    if (outside == n && chordEnd == n) {
      AppendWhole(f);
      return;
    }
    if (!f.closed) {
      Walk(v, 0);
      return;
    }
    // A ring from a vertex outside the square (or else the end of a
    // chord), so that each part drawn starts where the ring enters the
    // square; its closing edge a line back to v[0].
    const size_t start = outside != n ? outside : chordEnd;
    std::vector<Vertex> chain;
    chain.reserve(n + 1);
    for (size_t i = start; i < n; ++i) chain.push_back(v[i]);
    chain.push_back({v[0].x, v[0].y});
    for (size_t i = 1; i <= start; ++i) chain.push_back(v[i]);
    double along = 0;
    for (size_t i = 1; i <= start && dashing_.period > 0; ++i) along += EdgeLength(v[i - 1], v[i]);
    Walk(chain, along);
  }

 private:
  void AppendWhole(const Figure& f) {
    const std::vector<Vertex>& v = f.vertices;
    cairo_move_to(cr_, v[0].x, v[0].y);
    for (size_t k = 1; k < v.size(); ++k) EmitEdge(cr_, v[k]);
    if (f.closed) cairo_close_path(cr_);
  }

  double EdgeLength(const Vertex& a, const Vertex& b) const {
    if (!b.curve && !b.chord) return dashing_.Length(b.x - a.x, b.y - a.y);
    const double p[8] = {a.x, a.y, b.c[0], b.c[1], b.c[2], b.c[3], b.x, b.y};
    return dashing_.CurveLength(p);
  }

  // The chain from its first vertex, `along` the pattern's length before
  // it.
  void Walk(const std::vector<Vertex>& chain, double along) {
    bool open = false;  // a part is being drawn, its last point the chain's
    for (size_t i = 1; i < chain.size(); ++i) {
      const Vertex& a = chain[i - 1];
      const Vertex& b = chain[i];
      const double length = dashing_.period > 0 ? EdgeLength(a, b) : 0;
      if (b.curve) {
        if (!open) Begin(a, CurveDirection(a, b), along);
        EmitEdge(cr_, b);
        open = true;
      } else if (b.chord) {
        open = false;
      } else {
        long double t0, t1;
        if (!PartWithinSquare(a, b, t0, t1)) {
          open = false;
        } else {
          const Vertex from = PointOn(a, b, t0), to = PointOn(a, b, t1);
          if (!open || t0 > 0) Begin(from, {b.x - a.x, b.y - a.y}, along + double(t0) * length);
          cairo_line_to(cr_, to.x, to.y);
          open = t1 == 1;
        }
      }
      along += length;
    }
  }

  static Vertex CurveDirection(const Vertex& a, const Vertex& b) {
    for (const auto& [x, y] : {std::pair{b.c[0], b.c[1]}, std::pair{b.c[2], b.c[3]}, std::pair{b.x, b.y}})
      if (x != a.x || y != a.y) return {x - a.x, y - a.y};
    return {0, 0};
  }

  // Starts a part at `at`, `along` the pattern's length into the figure,
  // its first edge heading `direction` (device).
  void Begin(const Vertex& at, const Vertex& direction, double along) {
    const double phase = dashing_.period > 0 ? std::fmod(along, dashing_.period) : 0;
    const double unit = std::hypot(direction.x, direction.y);
    if (phase > 0 && std::isfinite(phase) && unit > 0) {
      const double ux = direction.x / unit, uy = direction.y / unit;
      const double lead = phase / dashing_.Length(ux, uy);
      const Vertex from{at.x - ux * lead, at.y - uy * lead};
      if (lead <= kLeadIn && OffTheInnerSquare(at, from)) {
        cairo_move_to(cr_, from.x, from.y);
        cairo_line_to(cr_, at.x, at.y);
        return;
      }
    }
    cairo_move_to(cr_, at.x, at.y);
  }

  // Both points past one side of the inner square, so the segment between
  // them is too.
  static bool OffTheInnerSquare(const Vertex& a, const Vertex& b) {
    return (a.x > kNear && b.x > kNear) || (a.x < -kNear && b.x < -kNear) || (a.y > kNear && b.y > kNear) ||
           (a.y < -kNear && b.y < -kNear);
  }

  cairo_t* cr_;
  const Dashing& dashing_;
};

}  // namespace

DevicePath::DevicePath(cairo_t* cr) { Follow(cr); }

void DevicePath::Add(Kind kind, std::initializer_list<double> user) {
  Element e{kind, {}};
  size_t k = 0;
  for (const double* p = user.begin(); p != user.end(); p += 2, k += 2) {
    double x = p[0], y = p[1];
    cairo_matrix_transform_point(&matrix_, &x, &y);
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    e.xy[k] = x, e.xy[k + 1] = y;
  }
  // The end point last, wherever the kind keeps it.
  if (kind != Kind::kCurve && kind != Kind::kClose) e.xy[4] = e.xy[0], e.xy[5] = e.xy[1];
  elements_.push_back(e);
  hasCurrentPoint_ = true;
}

void DevicePath::MoveTo(double x, double y) { Add(Kind::kMove, {x, y}); }
void DevicePath::LineTo(double x, double y) { Add(Kind::kLine, {x, y}); }
void DevicePath::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  Add(Kind::kCurve, {x1, y1, x2, y2, x3, y3});
}
void DevicePath::Rectangle(double x, double y, double width, double height) {
  MoveTo(x, y);
  LineTo(x + width, y);
  LineTo(x + width, y + height);
  LineTo(x, y + height);
  Close();
}

void DevicePath::Close() {
  if (hasCurrentPoint_) elements_.push_back({Kind::kClose, {}});
}
void DevicePath::NewSubPath() {
  elements_.push_back({Kind::kNewSubPath, {}});
  hasCurrentPoint_ = false;
}

void DevicePath::Arc(double cx, double cy, double rx, double ry, double a0, double a1) {
  if (!std::isfinite(a0) || !std::isfinite(a1)) return;
  const auto at = [&](double a) { return std::pair{cx + rx * std::cos(a), cy + ry * std::sin(a)}; };
  const auto [x0, y0] = at(a0);
  if (hasCurrentPoint_)
    LineTo(x0, y0);
  else
    MoveTo(x0, y0);
  // Pieces of at most a quarter turn, each a cubic whose handles are
  // 4/3 tan(quarter of its angle) long.
  const double sweep = std::clamp(a1 - a0, -4 * std::numbers::pi, 4 * std::numbers::pi);
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2))));
  const double step = sweep / pieces, handle = 4.0 / 3.0 * std::tan(step / 4);
  double a = a0;
  for (int k = 0; k < pieces; ++k, a += step) {
    const double b = a + step;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    CurveTo(cx + rx * (ca - handle * sa), cy + ry * (sa + handle * ca), cx + rx * (cb + handle * sb),
            cy + ry * (sb - handle * cb), cx + rx * cb, cy + ry * sb);
  }
}

void DevicePath::AppendCut(cairo_t* cr, bool fill) const {
  // The figures, their curves refined, as cairo reads a path: a line or a
  // curve without a current point starts a figure there, and one after a
  // close starts at the closed figure's first point.
  std::vector<Figure> figures;
  bool open = false, haveStart = false;
  double startX = 0, startY = 0;
  const auto start = [&](double x, double y) {
    figures.push_back({{{x, y}}});
    startX = x, startY = y, open = haveStart = true;
  };
  for (const Element& e : elements_) {
    switch (e.kind) {
      case Kind::kNewSubPath: open = haveStart = false; continue;
      case Kind::kClose:
        if (open) figures.back().closed = true;
        open = false;
        continue;
      case Kind::kMove: start(e.xy[4], e.xy[5]); continue;
      case Kind::kLine:
        if (!open && !haveStart) {
          start(e.xy[4], e.xy[5]);
          continue;
        }
        break;
      case Kind::kCurve:
        if (!open && !haveStart) start(e.xy[0], e.xy[1]);
        break;
    }
    if (!open) start(startX, startY);
    std::vector<Vertex>& v = figures.back().vertices;
    if (e.kind == Kind::kLine) {
      v.push_back({e.xy[4], e.xy[5]});
    } else {
      const double p[8] = {v.back().x, v.back().y, e.xy[0], e.xy[1], e.xy[2], e.xy[3], e.xy[4], e.xy[5]};
      Refine(p, kDeepestSplit, v);
    }
  }

  // The stroke's dashes are measured under the matrix as it is now.
  const Dashing dashing = fill ? Dashing{} : DashingOf(cr);
  cairo_matrix_t keep;
  cairo_get_matrix(cr, &keep);
  cairo_identity_matrix(cr);
  if (!fill) {
    StrokeCut stroke(cr, dashing);
    for (const Figure& f : figures) stroke.Append(f);
    cairo_set_matrix(cr, &keep);
    return;
  }
  constexpr Side kSides[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};
  for (const Figure& f : figures) {
    std::vector<Vertex> v = f.vertices;
    for (const Side& side : kSides) v = Cut(v, side);
    if (v.empty()) continue;
    cairo_move_to(cr, v[0].x, v[0].y);
    for (size_t k = 1; k < v.size(); ++k) EmitEdge(cr, v[k]);
    if (v[0].curve) EmitEdge(cr, v[0]);
    cairo_close_path(cr);
  }
  cairo_set_matrix(cr, &keep);
}

void CairoPath::Arc(double cx, double cy, double rx, double ry, double a0, double a1) {
  cairo_matrix_t keep;
  cairo_get_matrix(cr_, &keep);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  if (a1 >= a0)
    cairo_arc(cr_, 0, 0, 1, a0, a1);
  else
    cairo_arc_negative(cr_, 0, 0, 1, a0, a1);
  cairo_set_matrix(cr_, &keep);
}

}  // namespace ks::gdi
