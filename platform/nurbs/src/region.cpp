#include "platform/nurbs/src/region.h"

#include <GL/glu.h>

#include <cmath>
#include <array>
#include <deque>
#include <memory>

namespace ks::nurbs {

namespace {

double Dist(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// Distance of p from the segment [a, b].
double SegmentDistance(const double p[3], const double a[3], const double b[3]) {
  double ab[3], ap[3], l2 = 0, t = 0;
  for (int k = 0; k < 3; ++k) {
    ab[k] = b[k] - a[k];
    ap[k] = p[k] - a[k];
    l2 += ab[k] * ab[k];
    t += ab[k] * ap[k];
  }
  t = l2 > 0 ? std::fmax(0.0, std::fmin(1.0, t / l2)) : 0;
  double q[3] = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  return Dist(p, q);
}

void Image(const Surface& s, const Curve2& c, double t, UV& uv, double p[3]) {
  double q[2];
  Evaluate(c, t, q);
  uv = {q[0], q[1]};
  SurfacePoint sp = Evaluate(s, q[0], q[1]);
  for (int k = 0; k < 3; ++k) p[k] = sp.p[k];
}

constexpr int kMaxSteps = 12;  // at most 4096 steps per knot span

// Samples of one curve: every distinct knot span cut into 2^k equal steps.
std::vector<UV> SampleCurve(const Surface& s, const Curve2& c, double chord) {
  std::vector<double> breaks;
  for (const KnotValue& k : DistinctKnots(c.knots)) {
    if (k.value >= c.tMin() && k.value <= c.tMax()) breaks.push_back(k.value);
  }
  int k = 0;
  for (; k < kMaxSteps; ++k) {
    int steps = 1 << k;
    bool fine = true;
    for (size_t b = 0; b + 1 < breaks.size() && fine; ++b) {
      double h = (breaks[b + 1] - breaks[b]) / steps;
      UV uv;
      double p0[3], p1[3], pm[3];
      Image(s, c, breaks[b], uv, p0);
      for (int i = 0; i < steps && fine; ++i) {
        double t0 = breaks[b] + i * h;
        double t1 = i + 1 == steps ? breaks[b + 1] : t0 + h;
        Image(s, c, t1, uv, p1);
        for (double f : {0.25, 0.5, 0.75}) {
          Image(s, c, t0 + f * (t1 - t0), uv, pm);
          if (SegmentDistance(pm, p0, p1) > chord) fine = false;
        }
        for (int q = 0; q < 3; ++q) p0[q] = p1[q];
      }
    }
    if (fine) break;
  }
  std::vector<UV> out;
  int steps = 1 << k;
  for (size_t b = 0; b + 1 < breaks.size(); ++b) {
    double h = (breaks[b + 1] - breaks[b]) / steps;
    for (int i = 0; i < steps; ++i) {
      double q[2];
      Evaluate(c, breaks[b] + i * h, q);
      out.push_back({q[0], q[1]});
    }
  }
  double q[2];
  Evaluate(c, breaks.back(), q);
  out.push_back({q[0], q[1]});
  return out;
}

bool Near(const UV& a, const UV& b, double tol) {
  return std::fabs(a.u - b.u) <= tol && std::fabs(a.v - b.v) <= tol;
}

}  // namespace

bool SampleLoops(const Surface& s, const std::vector<Loop>& loops, double chord, double join,
                 std::vector<Polygon>& out, std::string& error) {
  for (const Loop& loop : loops) {
    Polygon poly;
    for (const Curve2& c : loop) {
      error = CheckCurve(c);
      if (!error.empty()) return false;
      std::vector<UV> pts = SampleCurve(s, c, chord);
      size_t first = !poly.empty() && Near(poly.back(), pts.front(), join) ? 1 : 0;
      poly.insert(poly.end(), pts.begin() + first, pts.end());
    }
    if (poly.size() > 1 && Near(poly.back(), poly.front(), join)) poly.pop_back();
    if (poly.size() >= 3) out.push_back(std::move(poly));
  }
  return true;
}

namespace {

// One tessellator run: owns the vertex storage GLU points into.
struct TessRun {
  GLUtesselator* tess = gluNewTess();
  std::deque<UV> store;  // stable addresses for vertex data
  std::deque<std::array<double, 3>> coords;
  bool failed = false;
  // Boundary mode: contours; triangle mode: corners in threes.
  std::vector<Polygon>* contours = nullptr;
  std::vector<UV>* tris = nullptr;
  std::vector<UV> current;

  ~TessRun() {
    if (tess) gluDeleteTess(tess);
  }
  void Vertex(const UV& p) {
    store.push_back(p);
    coords.push_back({p.u, p.v, 0});
    gluTessVertex(tess, coords.back().data(), &store.back());
  }
};

void OnBegin(GLenum, void* run) { static_cast<TessRun*>(run)->current.clear(); }
void OnVertex(void* data, void* run) {
  static_cast<TessRun*>(run)->current.push_back(*static_cast<UV*>(data));
}
void OnEnd(void* data) {
  TessRun* run = static_cast<TessRun*>(data);
  if (run->contours) {
    if (run->current.size() >= 3) run->contours->push_back(run->current);
  } else {
    size_t n = run->current.size() / 3 * 3;
    run->tris->insert(run->tris->end(), run->current.begin(), run->current.begin() + n);
  }
  run->current.clear();
}
void OnEdgeFlag(GLboolean, void*) {}  // asks GLU for plain triangles
void OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  TessRun* run = static_cast<TessRun*>(data);
  run->store.push_back({coords[0], coords[1]});
  *out = &run->store.back();
}
void OnError(GLenum, void* data) { static_cast<TessRun*>(data)->failed = true; }

using Callback = _GLUfuncptr;

void Setup(TessRun& run, GLdouble rule, bool boundary) {
  gluTessCallback(run.tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(OnBegin));
  gluTessCallback(run.tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(OnVertex));
  gluTessCallback(run.tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(OnEnd));
  gluTessCallback(run.tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(OnCombine));
  gluTessCallback(run.tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(OnError));
  if (!boundary) {
    gluTessCallback(run.tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(OnEdgeFlag));
  }
  gluTessProperty(run.tess, GLU_TESS_WINDING_RULE, rule);
  gluTessProperty(run.tess, GLU_TESS_BOUNDARY_ONLY, boundary ? GL_TRUE : GL_FALSE);
  gluTessNormal(run.tess, 0, 0, 1);
}

void AddContour(TessRun& run, const Polygon& poly) {
  gluTessBeginContour(run.tess);
  for (const UV& p : poly) run.Vertex(p);
  gluTessEndContour(run.tess);
}

}  // namespace

bool ResolveRegion(const std::vector<Polygon>& loops, std::vector<Polygon>& contours,
                   std::string& error) {
  TessRun run;
  if (!run.tess) {
    error = "no tessellator";
    return false;
  }
  run.contours = &contours;
  Setup(run, GLU_TESS_WINDING_ODD, true);
  gluTessBeginPolygon(run.tess, &run);
  for (const Polygon& p : loops) AddContour(run, p);
  gluTessEndPolygon(run.tess);
  if (run.failed) error = "the trim loops could not be resolved";
  return !run.failed;
}

bool TriangulateCut(const Polygon& cell, int cellCopies, const std::vector<Polygon>& contours,
                    std::vector<UV>& tris, std::string& error) {
  TessRun run;
  if (!run.tess) {
    error = "no tessellator";
    return false;
  }
  run.tris = &tris;
  size_t before = tris.size();
  Setup(run, GLU_TESS_WINDING_ABS_GEQ_TWO, false);
  gluTessBeginPolygon(run.tess, &run);
  for (int i = 0; i < cellCopies; ++i) AddContour(run, cell);
  for (const Polygon& p : contours) AddContour(run, p);
  gluTessEndPolygon(run.tess);
  if (run.failed) {
    tris.resize(before);
    error = "a trimmed cell could not be triangulated";
    return false;
  }
  return true;
}

}  // namespace ks::nurbs
