// Knot checks, construction and evaluation of rational curves and surfaces.
// Evaluation sums the basis functions over the homogeneous control points
// (w·P, w) and divides at the end; the partials follow from the quotient
// rule: S' = (A' - w' S) / w.
#include <cmath>
#include <cstdio>

#include "platform/nurbs/nurbs.h"
#include "platform/nurbs/src/basis.h"

namespace ks::nurbs {

std::string CheckKnots(int degree, int count, const std::vector<double>& knots) {
  char buf[160];
  if (degree < 1 || degree > kMaxDegree) {
    std::snprintf(buf, sizeof buf, "degree %d outside 1..%d", degree, kMaxDegree);
    return buf;
  }
  if (count < degree + 1) {
    std::snprintf(buf, sizeof buf, "%d control points for degree %d", count, degree);
    return buf;
  }
  if (knots.size() != size_t(degree + count + 1)) {
    std::snprintf(buf, sizeof buf, "%zu knots, degree %d with %d points needs %d", knots.size(),
                  degree, count, degree + count + 1);
    return buf;
  }
  int run = 1;
  for (size_t i = 0; i < knots.size(); ++i) {
    if (!std::isfinite(knots[i])) return "knot " + std::to_string(i) + " is not finite";
    if (i == 0) continue;
    if (knots[i] < knots[i - 1]) return "knot " + std::to_string(i) + " decreases";
    run = knots[i] == knots[i - 1] ? run + 1 : 1;
    if (run > degree + 1) {
      std::snprintf(buf, sizeof buf, "knot %g repeats more than degree + 1 = %d times", knots[i],
                    degree + 1);
      return buf;
    }
  }
  if (!(knots[degree] < knots[count])) return "the domain is empty";
  return {};
}

std::vector<KnotValue> DistinctKnots(const std::vector<double>& knots) {
  std::vector<KnotValue> out;
  for (double k : knots) {
    if (!out.empty() && out.back().value == k) ++out.back().multiplicity;
    else out.push_back({k, 1});
  }
  return out;
}

bool IsClamped(int degree, const std::vector<double>& knots) {
  if (knots.size() < size_t(2 * degree + 2)) return false;
  for (int i = 1; i <= degree; ++i) {
    if (knots[i] != knots[0] || knots[knots.size() - 1 - i] != knots.back()) return false;
  }
  return true;
}

static std::string CheckPoints(const std::vector<double>& pts, size_t stride, size_t count) {
  if (pts.size() != stride * count) return "control point array does not match the count";
  for (size_t i = 0; i < count; ++i) {
    const double* p = &pts[i * stride];
    for (size_t k = 0; k < stride; ++k) {
      if (!std::isfinite(p[k])) return "control point " + std::to_string(i) + " is not finite";
    }
    if (!(p[stride - 1] > 0)) return "weight " + std::to_string(i) + " is not positive";
  }
  return {};
}

std::string CheckSurface(const Surface& s) {
  std::string e = CheckKnots(s.degreeU, s.countU, s.knotsU);
  if (!e.empty()) return "u knots: " + e;
  e = CheckKnots(s.degreeV, s.countV, s.knotsV);
  if (!e.empty()) return "v knots: " + e;
  return CheckPoints(s.points, 4, size_t(s.countU) * size_t(s.countV));
}

std::string CheckCurve(const Curve2& c) {
  std::string e = CheckKnots(c.degree, c.count, c.knots);
  if (!e.empty()) return "trim curve knots: " + e;
  e = CheckPoints(c.points, 3, size_t(c.count));
  return e.empty() ? e : "trim curve: " + e;
}

Surface Surface::FromEuclidean(int degreeU, int degreeV, int countU, int countV,
                               std::vector<double> knotsU, std::vector<double> knotsV,
                               const std::vector<double>& xyz, const std::vector<double>& weights) {
  Surface s;
  s.degreeU = degreeU;
  s.degreeV = degreeV;
  s.countU = countU;
  s.countV = countV;
  s.knotsU = std::move(knotsU);
  s.knotsV = std::move(knotsV);
  size_t n = xyz.size() / 3;
  s.points.resize(n * 4);
  for (size_t i = 0; i < n; ++i) {
    double w = i < weights.size() ? weights[i] : 1.0;
    for (int k = 0; k < 3; ++k) s.points[i * 4 + k] = xyz[i * 3 + k] * w;
    s.points[i * 4 + 3] = w;
  }
  return s;
}

Curve2 Curve2::FromEuclidean(int degree, std::vector<double> knots, const std::vector<double>& uv,
                             const std::vector<double>& weights) {
  Curve2 c;
  c.degree = degree;
  c.count = int(uv.size() / 2);
  c.knots = std::move(knots);
  c.points.resize(size_t(c.count) * 3);
  for (int i = 0; i < c.count; ++i) {
    double w = size_t(i) < weights.size() ? weights[i] : 1.0;
    c.points[i * 3] = uv[i * 2] * w;
    c.points[i * 3 + 1] = uv[i * 2 + 1] * w;
    c.points[i * 3 + 2] = w;
  }
  return c;
}

Curve2 Curve2::Segment(double u0, double v0, double u1, double v1) {
  return FromEuclidean(1, {0, 0, 1, 1}, {u0, v0, u1, v1}, {});
}

static double Clamp(double t, double lo, double hi) { return t < lo ? lo : (t > hi ? hi : t); }

SurfacePoint Evaluate(const Surface& s, double u, double v) {
  u = Clamp(u, s.uMin(), s.uMax());
  v = Clamp(v, s.vMin(), s.vMax());
  int su = FindSpan(s.degreeU, s.countU, s.knotsU, u);
  int sv = FindSpan(s.degreeV, s.countV, s.knotsV, v);
  double nu[kMaxDegree + 1], dnu[kMaxDegree + 1], nv[kMaxDegree + 1], dnv[kMaxDegree + 1];
  BasisWithDerivative(s.degreeU, su, s.knotsU, u, nu, dnu);
  BasisWithDerivative(s.degreeV, sv, s.knotsV, v, nv, dnv);
  double a[4] = {0, 0, 0, 0}, au[4] = {0, 0, 0, 0}, av[4] = {0, 0, 0, 0};
  for (int i = 0; i <= s.degreeU; ++i) {
    const double* row = &s.points[size_t(su - s.degreeU + i) * s.countV * 4];
    double r[4] = {0, 0, 0, 0}, rv[4] = {0, 0, 0, 0};
    for (int j = 0; j <= s.degreeV; ++j) {
      const double* p = row + size_t(sv - s.degreeV + j) * 4;
      for (int k = 0; k < 4; ++k) {
        r[k] += nv[j] * p[k];
        rv[k] += dnv[j] * p[k];
      }
    }
    for (int k = 0; k < 4; ++k) {
      a[k] += nu[i] * r[k];
      au[k] += dnu[i] * r[k];
      av[k] += nu[i] * rv[k];
    }
  }
  SurfacePoint out;
  for (int k = 0; k < 3; ++k) {
    out.p[k] = a[k] / a[3];
    out.su[k] = (au[k] - au[3] * out.p[k]) / a[3];
    out.sv[k] = (av[k] - av[3] * out.p[k]) / a[3];
  }
  return out;
}

static void Cross(const double a[3], const double b[3], double c[3]) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

void Normal(const Surface& s, double u, double v, double n[3]) {
  double uc = 0.5 * (s.uMin() + s.uMax()), vc = 0.5 * (s.vMin() + s.vMax());
  // Steps towards the centre, growing until the partials span a plane.
  for (double step = 0; step < 0.5; step = step == 0 ? 1e-7 : step * 8) {
    SurfacePoint sp = Evaluate(s, u + step * (uc - u), v + step * (vc - v));
    Cross(sp.su, sp.sv, n);
    double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    double a = std::sqrt(sp.su[0] * sp.su[0] + sp.su[1] * sp.su[1] + sp.su[2] * sp.su[2]);
    double b = std::sqrt(sp.sv[0] * sp.sv[0] + sp.sv[1] * sp.sv[1] + sp.sv[2] * sp.sv[2]);
    // Degenerate: one partial vanishes against the other, or they are parallel.
    double big = std::fmax(a, b);
    if (big > 0 && std::fmin(a, b) > 1e-8 * big && len > 1e-10 * a * b) {
      for (int k = 0; k < 3; ++k) n[k] /= len;
      return;
    }
  }
  n[0] = n[1] = 0;
  n[2] = 1;
}

void Evaluate(const Curve2& c, double t, double uv[2], double duv[2]) {
  t = Clamp(t, c.tMin(), c.tMax());
  int span = FindSpan(c.degree, c.count, c.knots, t);
  double n[kMaxDegree + 1], dn[kMaxDegree + 1];
  BasisWithDerivative(c.degree, span, c.knots, t, n, dn);
  double a[3] = {0, 0, 0}, d[3] = {0, 0, 0};
  for (int i = 0; i <= c.degree; ++i) {
    const double* p = &c.points[size_t(span - c.degree + i) * 3];
    for (int k = 0; k < 3; ++k) {
      a[k] += n[i] * p[k];
      d[k] += dn[i] * p[k];
    }
  }
  for (int k = 0; k < 2; ++k) {
    uv[k] = a[k] / a[2];
    if (duv) duv[k] = (d[k] - d[2] * uv[k]) / a[2];
  }
}

}  // namespace ks::nurbs
