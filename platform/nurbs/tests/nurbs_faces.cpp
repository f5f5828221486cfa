#include "platform/nurbs/tests/nurbs_faces.h"

#include <array>
#include <cmath>

namespace ks::nurbs::testing {

namespace {
const double kS = std::sqrt(0.5);

double Hypot3(const double p[3]) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }
}  // namespace

Curve2 Circle(double cu, double cv, double r) {
  const double x[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, y[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  std::vector<double> uv, w;
  for (int i = 0; i < 9; ++i) {
    uv.push_back(cu + r * x[i]);
    uv.push_back(cv + r * y[i]);
    w.push_back(i % 2 ? kS : 1.0);
  }
  return Curve2::FromEuclidean(2, {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1}, uv, w);
}

Loop Rectangle(double u0, double v0, double u1, double v1) {
  return {Curve2::Segment(u0, v0, u1, v0), Curve2::Segment(u1, v0, u1, v1),
          Curve2::Segment(u1, v1, u0, v1), Curve2::Segment(u0, v1, u0, v0)};
}

static std::function<bool(double, double, double)> OutsideHoles(std::vector<std::array<double, 3>> holes) {
  return [holes](double u, double v, double slack) {
    if (u < -slack || u > 1 + slack || v < -slack || v > 1 + slack) return false;
    for (auto& h : holes) {
      if (std::hypot(u - h[0], v - h[1]) < h[2] - slack) return false;
    }
    return true;
  };
}

Face Plane() {
  Face f;
  f.name = "plane";
  f.surface = Surface::FromEuclidean(1, 1, 2, 2, {0, 0, 1, 1}, {0, 0, 1, 1},
                                     {0, 0, 0, 0, 100, 0, 100, 0, 0, 100, 100, 0}, {});
  f.loops = {Rectangle(0, 0, 1, 1)};
  std::vector<std::array<double, 3>> holes = {{.25, .25, .1}, {.7, .3, .1}, {.5, .75, .1}};
  for (auto& h : holes) f.loops.push_back({Circle(h[0], h[1], h[2])});
  f.area = 10000 - 300 * M_PI;
  f.distance = [](const double p[3]) { return std::fabs(p[2]); };
  f.inRegion = OutsideHoles(holes);
  return f;
}

Face QuarterCylinder() {
  Face f;
  f.name = "cylinder";
  std::vector<double> xyz = {10, 0, 0, 10, 0, 20, 10, 10, 0, 10, 10, 20, 0, 10, 0, 0, 10, 20};
  f.surface = Surface::FromEuclidean(2, 1, 3, 2, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1}, xyz,
                                     {1, 1, kS, kS, 1, 1});
  f.area = 100 * M_PI;
  f.distance = [](const double p[3]) { return std::fabs(std::hypot(p[0], p[1]) - 10); };
  f.inRegion = OutsideHoles({});
  return f;
}

Face SphereOctant() {
  Face f;
  f.name = "sphere";
  const double cx[3] = {10, 10, 0}, cy[3] = {0, 10, 10}, pr[3] = {1, 1, 0}, pz[3] = {0, 10, 10};
  const double w[3] = {1, kS, 1};
  std::vector<double> xyz, ws;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      xyz.insert(xyz.end(), {cx[i] * pr[j], cy[i] * pr[j], pz[j]});
      ws.push_back(w[i] * w[j]);
    }
  }
  f.surface = Surface::FromEuclidean(2, 2, 3, 3, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}, xyz, ws);
  f.area = 50 * M_PI;
  f.distance = [](const double p[3]) { return std::fabs(Hypot3(p) - 10); };
  f.inRegion = OutsideHoles({});
  return f;
}

Face Bicubic() {
  Face f;
  f.name = "bicubic";
  const int n = 20;
  std::vector<double> knots = {0, 0, 0, 0};
  for (int i = 1; i < n - 3; ++i) knots.push_back(double(i) / (n - 3));
  knots.insert(knots.end(), {1, 1, 1, 1});
  std::vector<double> xyz;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double x = 100.0 * i / (n - 1), y = 100.0 * j / (n - 1);
      xyz.insert(xyz.end(), {x, y, 5 * std::sin(x / 15) * std::cos(y / 20)});
    }
  }
  f.surface = Surface::FromEuclidean(3, 3, n, n, knots, knots, xyz, {});
  f.loops = {Rectangle(0, 0, 1, 1)};
  std::vector<std::array<double, 3>> holes = {
      {.2, .2, .06}, {.8, .2, .06}, {.2, .8, .06}, {.8, .8, .06}, {.5, .5, .08}};
  for (auto& h : holes) f.loops.push_back({Circle(h[0], h[1], h[2])});
  f.area = 9666.036;
  // The surface is a graph over (x, y): the vertical offset bounds the distance.
  Surface s = f.surface;
  f.distance = [s](const double p[3]) {
    double u = p[0] / 100, v = p[1] / 100;
    // x and y are linear in u and v here (uniform poles, uniform knots inside).
    for (int it = 0; it < 8; ++it) {
      SurfacePoint sp = Evaluate(s, u, v);
      double du = (p[0] - sp.p[0]) / sp.su[0], dv = (p[1] - sp.p[1]) / sp.sv[1];
      u += du;
      v += dv;
    }
    SurfacePoint sp = Evaluate(s, u, v);
    return std::fabs(p[2] - sp.p[2]);
  };
  f.inRegion = OutsideHoles(holes);
  return f;
}

double MeshArea(const Mesh& m) {
  double a = 0;
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    const double* p = &m.positions[t * 9];
    double e1[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]}, e2[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
    double c[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    a += 0.5 * Hypot3(c);
  }
  return a;
}

double MaxChord(const Mesh& m, const Face& f) {
  double worst = 0;
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    const double* p = &m.positions[t * 9];
    double probes[4][3];
    for (int k = 0; k < 3; ++k) {
      probes[0][k] = (p[k] + p[3 + k] + p[6 + k]) / 3;
      probes[1][k] = (p[k] + p[3 + k]) / 2;
      probes[2][k] = (p[3 + k] + p[6 + k]) / 2;
      probes[3][k] = (p[6 + k] + p[k]) / 2;
    }
    for (auto& q : probes) worst = std::fmax(worst, f.distance(q));
  }
  return worst;
}

}  // namespace ks::nurbs::testing
