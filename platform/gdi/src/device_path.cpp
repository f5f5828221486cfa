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
// with its two control points.
struct Vertex {
  double x, y;
  bool curve = false;
  double c[4] = {};
};

struct Figure {
  std::vector<Vertex> vertices;
  bool closed = false;
};

double Mid(double a, double b) { return a / 2 + b / 2; }  // no overflow near the doubles' end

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
  if (depth == 0 || highX < -kNear || lowX > kNear || highY < -kNear || lowY > kNear) {
    out.push_back({p[6], p[7]});
    return;
  }
  // Halved at t = 1/2 (de Casteljau).
  double ab[2], bc[2], cd[2], abc[2], bcd[2], m[2];
  for (int v = 0; v < 2; ++v) {
    ab[v] = Mid(p[v], p[2 + v]), bc[v] = Mid(p[2 + v], p[4 + v]), cd[v] = Mid(p[4 + v], p[6 + v]);
    abc[v] = Mid(ab[v], bc[v]), bcd[v] = Mid(bc[v], cd[v]), m[v] = Mid(abc[v], bcd[v]);
  }
  const double left[8] = {p[0], p[1], ab[0], ab[1], abc[0], abc[1], m[0], m[1]};
  const double right[8] = {m[0], m[1], bcd[0], bcd[1], cd[0], cd[1], p[6], p[7]};
  Refine(left, depth - 1, out);
  Refine(right, depth - 1, out);
}

// One side of the square: the inside is sign * coordinate[axis] <= reach.
struct Side {
  int axis;
  double sign;
  bool Inside(const Vertex& v) const { return sign * (axis == 0 ? v.x : v.y) <= kReach; }
  // Where the line from a to b crosses the side; long double keeps the
  // differences of far points finite.
  Vertex Crossing(const Vertex& a, const Vertex& b) const {
    const long double pa = sign * (axis == 0 ? a.x : a.y), pb = sign * (axis == 0 ? b.x : b.y);
    const long double t = (kReach - pa) / (pb - pa);
    Vertex at{double(a.x + t * ((long double)b.x - a.x)), double(a.y + t * ((long double)b.y - a.y))};
    (axis == 0 ? at.x : at.y) = sign * kReach;
    return at;
  }
};

// The figure cut by one side. A curve's edge lies within reach, inside
// every side. As a ring, the edge from the last vertex to the first is cut
// too; as a chain, the first vertex only starts the figure.
std::vector<Vertex> Cut(const std::vector<Vertex>& in, const Side& side, bool ring) {
  std::vector<Vertex> out;
  const size_t n = in.size();
  if (n == 0) return out;
  if (!ring && side.Inside(in[0])) out.push_back({in[0].x, in[0].y});
  for (size_t i = ring ? 0 : 1; i < n; ++i) {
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

void EmitEdge(cairo_t* cr, const Vertex& v) {
  if (v.curve)
    cairo_curve_to(cr, v.c[0], v.c[1], v.c[2], v.c[3], v.x, v.y);
  else
    cairo_line_to(cr, v.x, v.y);
}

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

  cairo_matrix_t keep;
  cairo_get_matrix(cr, &keep);
  cairo_identity_matrix(cr);
  constexpr Side kSides[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};
  for (const Figure& f : figures) {
    const bool ring = fill || f.closed;
    std::vector<Vertex> v = f.vertices;
    for (const Side& side : kSides) v = Cut(v, side, ring);
    if (v.empty()) continue;
    cairo_move_to(cr, v[0].x, v[0].y);
    for (size_t k = 1; k < v.size(); ++k) EmitEdge(cr, v[k]);
    if (ring) {
      if (v[0].curve) EmitEdge(cr, v[0]);
      cairo_close_path(cr);
    }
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
