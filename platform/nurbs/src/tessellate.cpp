// The face's triangulation. The domain is cut into a tensor grid whose
// columns and rows are cut until every cell is within the chord (edge
// midpoints, diagonal midpoint and triangle centroids against the surface)
// and the normal-angle limit; because the grid is a tensor product, cells
// meet edge to edge. The trim contours are then split at every grid line, so
// each contour segment lies in one cell and each point where a contour meets
// a cell edge is a vertex of both cells: no T-junctions. Cells untouched by
// a contour are inside or outside as a whole (two triangles or none); cut
// cells are triangulated with their boundary points by GLU's tessellator.
// Last, the split points are taken out of the boundary again (CutMesh), so
// the boundary holds the contours' own samples only and a face on another
// surface sharing the edge meets it point for point.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/nurbs/nurbs.h"
#include "platform/nurbs/src/cut_mesh.h"
#include "platform/nurbs/src/region.h"

namespace ks::nurbs {

namespace {

std::mutex gToleranceLock;
Tolerance gTolerance;

constexpr size_t kMaxIntervals = 4096;  // per direction

struct Vec {
  double x, y, z;
};
Vec ToVec(const double p[3]) { return {p[0], p[1], p[2]}; }
double Dist(Vec a, Vec b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
Vec Lerp3(Vec a, Vec b, Vec c) { return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3}; }
Vec Mid(Vec a, Vec b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec At(const Surface& s, double u, double v) { return ToVec(Evaluate(s, u, v).p); }
Vec NormalAt(const Surface& s, double u, double v) {
  double n[3];
  Normal(s, u, v, n);
  return ToVec(n);
}

std::vector<double> Breaks(const std::vector<double>& knots, double lo, double hi) {
  std::vector<double> out;
  for (const KnotValue& k : DistinctKnots(knots)) {
    if (k.value >= lo && k.value <= hi) out.push_back(k.value);
  }
  return out;
}

// Cuts interval i into parts[i] equal pieces.
void Split(std::vector<double>& grid, const std::vector<int>& parts) {
  std::vector<double> out;
  for (size_t i = 0; i + 1 < grid.size(); ++i) {
    for (int k = 0; k < parts[i]; ++k) out.push_back(grid[i] + (grid[i + 1] - grid[i]) * k / parts[i]);
  }
  out.push_back(grid.back());
  grid.swap(out);
}

// Pieces needed to bring a chord error e down to `chord` (it falls with the square of the step).
int PiecesFor(double e, double chord) {
  if (!(e > chord)) return 1;
  return int(std::fmin(64.0, std::ceil(std::sqrt(e / chord) * 1.05)));
}

// Cuts columns and rows until every cell passes the chord and angle tests: a
// cell's edge errors call on their own direction, the diagonal and centroid
// errors on the direction whose edges err more.
void RefineGrid(const Surface& s, double chord, double cosLimit, std::vector<double>& us,
                std::vector<double>& vs) {
  for (;;) {
    size_t nu = us.size(), nv = vs.size();
    std::vector<Vec> p(nu * nv), n(nu * nv);
    for (size_t i = 0; i < nu; ++i) {
      for (size_t j = 0; j < nv; ++j) {
        p[i * nv + j] = At(s, us[i], vs[j]);
        n[i * nv + j] = NormalAt(s, us[i], vs[j]);
      }
    }
    std::vector<int> mu(nu - 1, 1), mv(nv - 1, 1);
    bool any = false;
    for (size_t i = 0; i + 1 < nu; ++i) {
      for (size_t j = 0; j + 1 < nv; ++j) {
        double u0 = us[i], u1 = us[i + 1], v0 = vs[j], v1 = vs[j + 1];
        Vec p00 = p[i * nv + j], p10 = p[(i + 1) * nv + j], p01 = p[i * nv + j + 1],
            p11 = p[(i + 1) * nv + j + 1];
        double um = 0.5 * (u0 + u1), vm = 0.5 * (v0 + v1);
        double eu = std::fmax(Dist(At(s, um, v0), Mid(p00, p10)), Dist(At(s, um, v1), Mid(p01, p11)));
        double ev = std::fmax(Dist(At(s, u0, vm), Mid(p00, p01)), Dist(At(s, u1, vm), Mid(p10, p11)));
        double ed = std::fmax(
            Dist(At(s, um, vm), Mid(p00, p11)),
            std::fmax(Dist(At(s, u0 + (u1 - u0) * 2 / 3, v0 + (v1 - v0) / 3), Lerp3(p00, p10, p11)),
                      Dist(At(s, u0 + (u1 - u0) / 3, v0 + (v1 - v0) * 2 / 3), Lerp3(p00, p11, p01))));
        int pu = PiecesFor(eu, chord), pv = PiecesFor(ev, chord);
        if (pu == 1 && pv == 1 && ed > chord) (eu >= ev ? pu : pv) = PiecesFor(ed, chord);
        if (Dot(n[i * nv + j], n[(i + 1) * nv + j]) < cosLimit ||
            Dot(n[i * nv + j + 1], n[(i + 1) * nv + j + 1]) < cosLimit)
          pu = std::max(pu, 2);
        if (Dot(n[i * nv + j], n[i * nv + j + 1]) < cosLimit ||
            Dot(n[(i + 1) * nv + j], n[(i + 1) * nv + j + 1]) < cosLimit)
          pv = std::max(pv, 2);
        mu[i] = std::max(mu[i], pu);
        mv[j] = std::max(mv[j], pv);
        any = any || pu > 1 || pv > 1;
      }
    }
    if (!any) return;
    size_t addU = 0, addV = 0;
    for (int k : mu) addU += k - 1;
    for (int k : mv) addV += k - 1;
    if (nu + addU > kMaxIntervals) std::fill(mu.begin(), mu.end(), 1), addU = 0;
    if (nv + addV > kMaxIntervals) std::fill(mv.begin(), mv.end(), 1), addV = 0;
    if (addU + addV == 0) return;
    Split(us, mu);
    Split(vs, mv);
  }
}

// A triangle's distance from the surface: its centroid and edge midpoints
// against the surface points at the same (u, v).
double TriangleChord(const Surface& s, const UV& a, const UV& b, const UV& c) {
  Vec pa = At(s, a.u, a.v), pb = At(s, b.u, b.v), pc = At(s, c.u, c.v);
  auto at = [&](double wa, double wb, double wc) {
    return At(s, wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v);
  };
  double e = Dist(at(1.0 / 3, 1.0 / 3, 1.0 / 3), Lerp3(pa, pb, pc));
  e = std::fmax(e, Dist(at(0.5, 0.5, 0), Mid(pa, pb)));
  e = std::fmax(e, Dist(at(0, 0.5, 0.5), Mid(pb, pc)));
  return std::fmax(e, Dist(at(0.5, 0, 0.5), Mid(pa, pc)));
}

// Splits every contour segment at the grid lines it crosses; `crossing`
// marks the points added.
Polygon SplitAtGrid(const Polygon& poly, const std::vector<double>& us, const std::vector<double>& vs,
                    std::vector<char>& crossing) {
  Polygon out;
  crossing.clear();
  std::vector<std::pair<double, UV>> cuts;
  for (size_t i = 0; i < poly.size(); ++i) {
    UV a = poly[i], b = poly[(i + 1) % poly.size()];
    out.push_back(a);
    crossing.push_back(0);
    cuts.clear();
    double ulo = std::min(a.u, b.u), uhi = std::max(a.u, b.u);
    auto first = std::upper_bound(us.begin(), us.end(), ulo);
    for (auto it = first; it != us.end() && *it < uhi; ++it) {
      double t = (*it - a.u) / (b.u - a.u);
      cuts.push_back({t, {*it, a.v + (*it - a.u) * (b.v - a.v) / (b.u - a.u)}});
    }
    double vlo = std::min(a.v, b.v), vhi = std::max(a.v, b.v);
    for (auto it = std::upper_bound(vs.begin(), vs.end(), vlo); it != vs.end() && *it < vhi; ++it) {
      double t = (*it - a.v) / (b.v - a.v);
      cuts.push_back({t, {a.u + (*it - a.v) * (b.u - a.u) / (b.v - a.v), *it}});
    }
    std::sort(cuts.begin(), cuts.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& c : cuts) out.push_back(c.second), crossing.push_back(1);
  }
  return out;
}

// Interval indices [first, last] of `grid` whose closed range holds x (last < first: none).
std::pair<int, int> Intervals(const std::vector<double>& grid, double x) {
  int n = int(grid.size()) - 1;
  if (x < grid.front() || x > grid.back()) return {0, -1};
  int k = int(std::upper_bound(grid.begin(), grid.end(), x) - grid.begin()) - 1;
  if (k >= n) return {n - 1, n - 1};
  if (grid[k] == x && k > 0) return {k - 1, k};
  return {k, k};
}

// Winding of a polygon around (u, v) by horizontal crossings left of u.
int Winding(const Polygon& poly, double u, double v) {
  int w = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const UV& a = poly[i];
    const UV& b = poly[(i + 1) % poly.size()];
    if ((a.v <= v) == (b.v <= v)) continue;
    double x = a.u + (v - a.v) * (b.u - a.u) / (b.v - a.v);
    if (x < u) w += b.v > a.v ? -1 : 1;  // counter-clockwise winds +1
  }
  return w;
}

// Sutherland–Hodgman clip of a polygon to one side of an axis line.
Polygon ClipSide(const Polygon& in, bool alongU, double line, bool keepAbove) {
  Polygon out;
  auto coord = [&](const UV& p) { return alongU ? p.u : p.v; };
  auto inside = [&](const UV& p) { return keepAbove ? coord(p) >= line : coord(p) <= line; };
  for (size_t i = 0; i < in.size(); ++i) {
    const UV& s = in[i];
    const UV& e = in[(i + 1) % in.size()];
    bool si = inside(s), ei = inside(e);
    if (si != ei) {
      double t = (line - coord(s)) / (coord(e) - coord(s));
      UV x = alongU ? UV{line, s.v + t * (e.v - s.v)} : UV{s.u + t * (e.u - s.u), line};
      out.push_back(x);
    }
    if (ei) out.push_back(e);
  }
  return out;
}

Polygon ClipToCell(Polygon p, double u0, double u1, double v0, double v1) {
  p = ClipSide(p, true, u0, true);
  p = ClipSide(p, true, u1, false);
  p = ClipSide(p, false, v0, true);
  p = ClipSide(p, false, v1, false);
  return p;
}

// Twice the signed area of (a, b, c) in (u, v); zero for the slivers the emitter drops.
double TwiceTriangleArea(const UV& a, const UV& b, const UV& c) {
  return (b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v);
}
bool Same(const UV& a, const UV& b) { return a.u == b.u && a.v == b.v; }

// GLU's monotone triangulation closes a run of collinear boundary points with
// zero-area triangles. Dropping those would leave their middle points on the
// edge of the triangle across (a T-junction, and a boundary sample lost), so
// each sliver is replaced by splitting that triangle at its middle point.
// Slivers stacked on one line resolve over several passes; one with no
// neighbour left (all its points on the cell's boundary) is dropped.
void SplitSlivers(std::vector<UV>& tris) {
  using Tri = std::array<UV, 3>;
  std::vector<Tri> good, slivers;
  for (size_t k = 0; k + 2 < tris.size(); k += 3) {
    Tri t{tris[k], tris[k + 1], tris[k + 2]};
    (TwiceTriangleArea(t[0], t[1], t[2]) == 0 ? slivers : good).push_back(t);
  }
  if (slivers.empty()) return;
  auto len2 = [](const UV& a, const UV& b) { return (a.u - b.u) * (a.u - b.u) + (a.v - b.v) * (a.v - b.v); };
  for (bool progress = true; progress && !slivers.empty();) {
    progress = false;
    std::vector<Tri> left;
    for (const Tri& s : slivers) {
      int e = 0;  // the long edge s[e]-s[e+1]; the middle point is the third corner
      for (int k = 1; k < 3; ++k)
        if (len2(s[k], s[(k + 1) % 3]) > len2(s[e], s[(e + 1) % 3])) e = k;
      const UV &a = s[e], &b = s[(e + 1) % 3], &mid = s[(e + 2) % 3];
      if (Same(mid, a) || Same(mid, b)) continue;  // a repeated point: nothing to keep
      size_t g = 0;
      int edge = -1;
      for (; g < good.size() && edge < 0; ++g) {
        for (int k = 0; k < 3; ++k) {
          const UV &x = good[g][k], &y = good[g][(k + 1) % 3];
          if ((Same(x, a) && Same(y, b)) || (Same(x, b) && Same(y, a))) edge = k;
        }
      }
      if (edge < 0) {
        left.push_back(s);
        continue;
      }
      Tri t = good[--g];
      Tri halves[2] = {{t[edge], mid, t[(edge + 2) % 3]}, {mid, t[(edge + 1) % 3], t[(edge + 2) % 3]}};
      good[g] = good.back();
      good.pop_back();
      for (const Tri& h : halves) (TwiceTriangleArea(h[0], h[1], h[2]) == 0 ? left : good).push_back(h);
      progress = true;
    }
    slivers.swap(left);
  }
  tris.clear();
  for (const Tri& t : good) tris.insert(tris.end(), t.begin(), t.end());
}

struct CutCell {
  std::vector<int> contours;
};

struct Key {
  uint64_t u, v;
  bool operator==(const Key& o) const { return u == o.u && v == o.v; }
};
struct KeyHash {
  size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.u * 0x9E3779B97F4A7C15ull ^ k.v); }
};

// Evaluates each distinct (u, v) once and writes the triangles out.
class Emitter {
 public:
  Emitter(const Surface& s, Mesh& m) : s_(s), m_(m) {}
  void Triangle(UV a, UV b, UV c) {
    double area = TwiceTriangleArea(a, b, c);
    if (area == 0) return;
    if (area < 0) std::swap(b, c);
    for (const UV& p : {a, b, c}) {
      const Vertex& x = Get(p);
      m_.positions.insert(m_.positions.end(), x.p, x.p + 3);
      m_.normals.insert(m_.normals.end(), x.n, x.n + 3);
      m_.uvs.insert(m_.uvs.end(), {p.u, p.v, 0.0});
    }
  }

 private:
  struct Vertex {
    double p[3], n[3];
  };
  const Vertex& Get(const UV& q) {
    Key k;
    std::memcpy(&k.u, &q.u, 8);
    std::memcpy(&k.v, &q.v, 8);
    auto it = cache_.find(k);
    if (it != cache_.end()) return it->second;
    Vertex x;
    SurfacePoint sp = Evaluate(s_, q.u, q.v);
    std::memcpy(x.p, sp.p, sizeof x.p);
    Normal(s_, q.u, q.v, x.n);
    return cache_.emplace(k, x).first->second;
  }
  const Surface& s_;
  Mesh& m_;
  std::unordered_map<Key, Vertex, KeyHash> cache_;
};

double ControlDiagonal(const Surface& s) {
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (size_t i = 0; i + 3 < s.points.size(); i += 4) {
    for (int k = 0; k < 3; ++k) {
      double x = s.points[i + k] / s.points[i + 3];
      lo[k] = std::min(lo[k], x);
      hi[k] = std::max(hi[k], x);
    }
  }
  return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                   (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

bool Run(const Surface& s, const std::vector<Loop>& loops, Mesh& out, std::string& error) {
  error = CheckSurface(s);
  if (!error.empty()) return false;
  Tolerance tol = GetTolerance();
  double chord = tol.chord > 0 ? tol.chord : tol.chordRelative * ControlDiagonal(s);
  if (!(chord > 0)) {
    error = "the chord tolerance is not positive";
    return false;
  }
  double cosLimit = tol.angleDegrees >= 180 ? -2 : std::cos(tol.angleDegrees * M_PI / 180);
  double u0 = s.uMin(), u1 = s.uMax(), v0 = s.vMin(), v1 = s.vMax();

  std::vector<Polygon> contours;
  if (loops.empty()) {
    contours.push_back({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
  } else {
    std::vector<Polygon> sampled;
    double join = 1e-7 * std::max(u1 - u0, v1 - v0);
    if (!SampleLoops(s, loops, chord, join, sampled, error)) return false;
    if (!ResolveRegion(sampled, contours, error)) return false;
  }

  std::vector<double> us = Breaks(s.knotsU, u0, u1), vs = Breaks(s.knotsV, v0, v1);
  RefineGrid(s, chord, cosLimit, us, vs);
  size_t nu = us.size() - 1, nv = vs.size() - 1;

  // Contours split at the grid; points on grid lines feed the cells' edges.
  std::vector<std::vector<double>> onU(us.size()), onV(vs.size());
  std::vector<int> cutIndex(nu * nv, -1);
  std::vector<CutCell> cuts;
  auto touch = [&](size_t cell, int contour) {
    if (cutIndex[cell] < 0) {
      cutIndex[cell] = int(cuts.size());
      cuts.push_back({});
    }
    std::vector<int>& list = cuts[cutIndex[cell]].contours;
    if (list.empty() || list.back() != contour) list.push_back(contour);
  };
  auto touchPoint = [&](UV p, int contour) {
    auto [i0, i1] = Intervals(us, p.u);
    auto [j0, j1] = Intervals(vs, p.v);
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j) touch(size_t(i) * nv + j, contour);
  };
  std::vector<std::vector<char>> crossings(contours.size());
  for (size_t c = 0; c < contours.size(); ++c) {
    Polygon& poly = contours[c];
    poly = SplitAtGrid(poly, us, vs, crossings[c]);
    // Untrimmed, the grid's points are the boundary's only samples: they stay.
    if (loops.empty()) crossings[c].assign(poly.size(), 0);
    for (size_t k = 0; k < poly.size(); ++k) {
      const UV& a = poly[k];
      const UV& b = poly[(k + 1) % poly.size()];
      auto iu = std::lower_bound(us.begin(), us.end(), a.u);
      if (iu != us.end() && *iu == a.u && a.v >= v0 && a.v <= v1) onU[iu - us.begin()].push_back(a.v);
      auto iv = std::lower_bound(vs.begin(), vs.end(), a.v);
      if (iv != vs.end() && *iv == a.v && a.u >= u0 && a.u <= u1) onV[iv - vs.begin()].push_back(a.u);
      touchPoint(a, int(c));
      touchPoint({0.5 * (a.u + b.u), 0.5 * (a.v + b.v)}, int(c));
    }
  }
  for (auto* lines : {&onU, &onV}) {
    for (auto& l : *lines) {
      std::sort(l.begin(), l.end());
      l.erase(std::unique(l.begin(), l.end()), l.end());
    }
  }
  auto between = [](const std::vector<double>& l, double lo, double hi) {
    return std::make_pair(std::upper_bound(l.begin(), l.end(), lo), std::lower_bound(l.begin(), l.end(), hi));
  };

  // The triangles go straight into `out` (Tessellate takes them out again
  // on failure), with room for two a cell to begin with.
  for (std::vector<double>* v : {&out.positions, &out.normals, &out.uvs}) {
    const size_t need = v->size() + 18 * nu * nv;
    if (v->capacity() < need) v->reserve(std::max(need, 2 * v->capacity()));
  }
  Emitter emit(s, out);
  CutMesh cutMesh;
  std::vector<UV> tris;
  std::vector<std::pair<double, int>> row;
  for (size_t j = 0; j < nv; ++j) {
    // Crossings of the row's centre line, for the cells' winding numbers.
    double vc = 0.5 * (vs[j] + vs[j + 1]);
    row.clear();
    for (const Polygon& poly : contours) {
      for (size_t k = 0; k < poly.size(); ++k) {
        const UV& a = poly[k];
        const UV& b = poly[(k + 1) % poly.size()];
        if ((a.v <= vc) == (b.v <= vc)) continue;
        row.push_back({a.u + (vc - a.v) * (b.u - a.u) / (b.v - a.v), b.v > a.v ? -1 : 1});
      }
    }
    std::sort(row.begin(), row.end());
    size_t next = 0;
    int winding = 0;
    for (size_t i = 0; i < nu; ++i) {
      double uc = 0.5 * (us[i] + us[i + 1]);
      while (next < row.size() && row[next].first < uc) winding += row[next++].second;
      UV c00{us[i], vs[j]}, c10{us[i + 1], vs[j]}, c11{us[i + 1], vs[j + 1]}, c01{us[i], vs[j + 1]};
      int cut = cutIndex[i * nv + j];
      if (cut < 0) {
        if (winding >= 1) {
          emit.Triangle(c00, c10, c11);
          emit.Triangle(c00, c11, c01);
        }
        continue;
      }
      // Winding of the contours that do not touch the cell: all or nothing over it.
      int rest = winding;
      for (int c : cuts[cut].contours) rest -= Winding(contours[c], uc, vc);
      if (rest < 0 || rest > 1) {
        error = "the trim region is inconsistent";
        return false;
      }
      Polygon cell{c00};
      auto [b0, b1] = between(onV[j], us[i], us[i + 1]);
      for (auto it = b0; it < b1; ++it) cell.push_back({*it, vs[j]});
      cell.push_back(c10);
      auto [r0, r1] = between(onU[i + 1], vs[j], vs[j + 1]);
      for (auto it = r0; it < r1; ++it) cell.push_back({us[i + 1], *it});
      cell.push_back(c11);
      auto [t0, t1] = between(onV[j + 1], us[i], us[i + 1]);
      for (auto it = t1; it > t0; --it) cell.push_back({*(it - 1), vs[j + 1]});
      cell.push_back(c01);
      auto [l0, l1] = between(onU[i], vs[j], vs[j + 1]);
      for (auto it = l1; it > l0; --it) cell.push_back({us[i], *(it - 1)});
      std::vector<Polygon> clipped;
      for (int c : cuts[cut].contours) {
        Polygon p = ClipToCell(contours[c], us[i], us[i + 1], vs[j], vs[j + 1]);
        if (p.size() >= 3) clipped.push_back(std::move(p));
      }
      tris.clear();
      if (!TriangulateCut(cell, 1 + rest, clipped, tris, error)) return false;
      SplitSlivers(tris);
      for (size_t k = 0; k + 2 < tris.size(); k += 3) cutMesh.Triangle(tris[k], tris[k + 1], tris[k + 2]);
    }
  }
  for (size_t c = 0; c < contours.size(); ++c) cutMesh.Contour(contours[c], crossings[c]);
  cutMesh.RemoveCrossings(chord, [&](const UV& a, const UV& b, const UV& c) { return TriangleChord(s, a, b, c); });
  cutMesh.ForEachTriangle([&](const UV& a, const UV& b, const UV& c) { emit.Triangle(a, b, c); });
  return true;
}

}  // namespace

Tolerance GetTolerance() {
  std::lock_guard<std::mutex> lock(gToleranceLock);
  return gTolerance;
}

void SetTolerance(const Tolerance& t) {
  std::lock_guard<std::mutex> lock(gToleranceLock);
  gTolerance = t;
}

bool Tessellate(const Surface& s, const std::vector<Loop>& loops, Mesh& out, std::string* error) {
  // What a failed run appended is cut off again, so `out` stays as it was.
  const size_t kept[3] = {out.positions.size(), out.normals.size(), out.uvs.size()};
  const auto restore = [&] {
    out.positions.resize(kept[0]);
    out.normals.resize(kept[1]);
    out.uvs.resize(kept[2]);
  };
  std::string e;
  bool ok = false;
  try {
    ok = Run(s, loops, out, e);
  } catch (...) {
    restore();
    throw;
  }
  if (!ok) restore();
  if (error) *error = ok ? std::string() : e;
  return ok;
}

}  // namespace ks::nurbs
