/*
 * Builds test surfaces as indexed meshes, flattens meshes and decimator answers into plain
 * triangle lists, and measures how far two such lists lie apart. MeasureDistance bins each list
 * into a TriangleGrid, then OneSided draws area-uniform points on one list and asks the grid of
 * the other for the nearest triangle. The grid narrows the candidates cell by cell, and Closest
 * gives the exact point on each candidate. A grid refers to the caller's triangle list instead of
 * copying it, so that list must outlive the grid and stay unchanged.
 */
#include "decimator/tests/mesh_fixtures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>


namespace polythin::testing {
namespace {

Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Point Along(const Point& o, const Point& d, double t) { return {o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2]}; }

// Closest point of a triangle to p (the region tests of Ericson's
// Real-Time Collision Detection, 5.1.5).
Point Closest(const Point& p, const Tri& t) {
  const Point& a = t[0];
  const Point& b = t[1];
  const Point& c = t[2];
  const Point ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  // The tests run corners first, then edges, then the inside, and each relies on the earlier
  // regions having been ruled out, so their order matters. d1 to d6 are the projections of p, seen
  // from a, b and c, on the two edges leaving a.
  if (d1 <= 0 && d2 <= 0) return a;
  const Point bp = Sub(p, b);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  // vc, vb and va are unnormalised barycentric weights; one that is not positive puts p beyond the
  // edge opposite its corner. With a = (0,0,0), b = (2,0,0), c = (0,2,0) and p = (1,-1,0), d1 = 2,
  // d2 = d3 = d4 = -2 and vc = -8, so t = 2 / 4 and the answer is (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return Along(a, ab, d1 / (d1 - d3));
  const Point cp = Sub(p, c);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return Along(a, ac, d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return Along(b, Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const double denom = 1.0 / (va + vb + vc);
  const double v = vb * denom, w = vc * denom;
  return {a[0] + ab[0] * v + ac[0] * w, a[1] + ab[1] * v + ac[1] * w, a[2] + ab[2] * v + ac[2] * w};
}

double Area(const Tri& t) {
  const Point n = Cross(Sub(t[1], t[0]), Sub(t[2], t[0]));
  return 0.5 * std::sqrt(Dot(n, n));
}

// Triangles binned by their bounding boxes into a uniform grid of cubes.
class TriangleGrid {
 public:
  explicit TriangleGrid(const std::vector<Tri>& tris) : tris_(tris) {
    lo_ = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    Point hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Tri& t : tris)
      for (const Point& p : t)
        for (int k = 0; k < 3; ++k) lo_[k] = std::min(lo_[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    // The floor of 1e-9 keeps the cell size above zero when all the points coincide.
    const double extent = std::max({hi[0] - lo_[0], hi[1] - lo_[1], hi[2] - lo_[2], 1e-9});
    // About two triangles per occupied cell on a surface.
    const int perAxis = std::max(1, static_cast<int>(std::sqrt(double(tris.size()) / 2)));
    cell_ = extent / perAxis;
    // At most 16M cells, so a closed shape's empty inside stays cheap.
    for (;; cell_ *= 1.25) {
      // Flat directions still get at least one cell. Growing the cell by a quarter shrinks these
      // counts until their product fits the limit.
      for (int k = 0; k < 3; ++k) n_[k] = std::max(1, static_cast<int>(std::ceil((hi[k] - lo_[k]) / cell_)) + 1);
      if (double(n_[0]) * n_[1] * n_[2] <= 16e6) break;
    }
    start_.assign(size_t(n_[0]) * n_[1] * n_[2] + 1, 0);
    // A counting sort in two passes over the same boxes: the first counts the entries of each cell
    // one slot ahead, the second places them. Counts of 2, 0 and 3 become starts 0, 2, 2, 5, so
    // the third cell owns entries 2 to 4. Both passes must visit the same cells, or the entries
    // would spill into a neighbour's range.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        entries_.resize(start_.back());
      }
      // A separate write cursor per cell, so that start_ itself stays intact for the lookups.
      std::vector<uint32_t> fill =
          pass == 1 ? std::vector<uint32_t>(start_.begin(), start_.end() - 1) : std::vector<uint32_t>();
      for (uint32_t i = 0; i < tris.size(); ++i) {
        int a[3], b[3];
        for (int k = 0; k < 3; ++k) {
          const double mn = std::min({tris[i][0][k], tris[i][1][k], tris[i][2][k]});
          const double mx = std::max({tris[i][0][k], tris[i][1][k], tris[i][2][k]});
          a[k] = Index(mn, k), b[k] = Index(mx, k);
        }
        // A triangle is entered in every cell its bounding box touches, even those its plane
        // misses. Lookups may therefore test it more than once, which costs time but doesn't
        // change a minimum.
        for (int z = a[2]; z <= b[2]; ++z)
          for (int y = a[1]; y <= b[1]; ++y)
            for (int x = a[0]; x <= b[0]; ++x) {
              const size_t c = Cell(x, y, z);
              if (pass == 0)
                ++start_[c + 1];
              else
                entries_[fill[c]++] = i;
            }
      }
    }
  }

  // Searches outwards in cubic shells around the cell of p and returns HUGE_VAL only if no
  // triangle was binned. A point outside the grid starts from the nearest border cell, because
  // Index clamps.
  double Distance(const Point& p) const {
    int at[3];
    for (int k = 0; k < 3; ++k) at[k] = Index(p[k], k);
    double best = HUGE_VAL;
    // The start cell lies inside the grid, so a radius of the longest axis count reaches every
    // cell.
    const int most = std::max({n_[0], n_[1], n_[2]});
    for (int r = 0; r <= most; ++r) {
      for (int z = at[2] - r; z <= at[2] + r; ++z)
        for (int y = at[1] - r; y <= at[1] + r; ++y)
          for (int x = at[0] - r; x <= at[0] + r; ++x) {
            // Skips the inside of the cube, which smaller radii have already searched.
            if (std::max({std::abs(x - at[0]), std::abs(y - at[1]), std::abs(z - at[2])}) != r) continue;
            if (x < 0 || y < 0 || z < 0 || x >= n_[0] || y >= n_[1] || z >= n_[2]) continue;
            const size_t c = Cell(x, y, z);
            // The entries of cell c run from start_[c] up to, but not including, start_[c + 1];
            // best holds a squared distance until the return.
            for (uint32_t e = start_[c]; e < start_[c + 1]; ++e) {
              const Point d = Sub(p, Closest(p, tris_[entries_[e]]));
              best = std::min(best, Dot(d, d));
            }
          }
      // Cells not yet seen lie at least r cells away.
      if (best <= (r * cell_) * (r * cell_)) break;
    }
    return std::sqrt(best);
  }

 private:
  // The cast truncates towards zero and the clamp keeps the upper border, and points beyond it, in
  // the last cell. Binning and lookup share this mapping and must go on agreeing.
  int Index(double v, int k) const { return std::clamp(static_cast<int>((v - lo_[k]) / cell_), 0, n_[k] - 1); }
  size_t Cell(int x, int y, int z) const { return (size_t(z) * n_[1] + y) * n_[0] + x; }

  const std::vector<Tri>& tris_;
  Point lo_;
  double cell_ = 1;
  int n_[3] = {1, 1, 1};
  std::vector<uint32_t> start_, entries_;
};

// Largest and summed distances of `samples` area-uniform points of `from`.
std::pair<double, double> OneSided(const std::vector<Tri>& from, const TriangleGrid& to, int samples, uint64_t seed) {
  std::vector<double> cumulative;
  double total = 0;
  // Running sums of area: a triangle's share of the range up to total is its chance of being
  // drawn. Areas 1 and 3 give sums 1 and 4, so a draw of 0.5 picks the first and 2.0 the second.
  for (const Tri& t : from) cumulative.push_back(total += Area(t));
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double worst = 0, sum = 0;
  // A set without any area has nothing to draw from and yields zeros.
  for (int s = 0; s < samples && total > 0; ++s) {
    // The limit to the last index covers a draw that rounding brings up to total, where
    // upper_bound returns the end.
    const size_t i = std::min(
        from.size() - 1,
        size_t(std::upper_bound(cumulative.begin(), cumulative.end(), unit(random) * total) - cumulative.begin()));
    // The square root makes the points uniform over the area; a plain r1 would crowd them towards
    // the first corner.
    const double r1 = std::sqrt(unit(random)), r2 = unit(random);
    const Tri& t = from[i];
    const double u = 1 - r1, v = r1 * (1 - r2), w = r1 * r2;
    const Point p{u * t[0][0] + v * t[1][0] + w * t[2][0], u * t[0][1] + v * t[1][1] + w * t[2][1],
                  u * t[0][2] + v * t[1][2] + w * t[2][2]};
    const double d = to.Distance(p);
    worst = std::max(worst, d);
    sum += d;
  }
  return {worst, sum};
}

}  // namespace

std::vector<Tri> IndexedMesh::Soup() const {
  std::vector<Tri> out;
  auto at = [&](uint32_t i) { return Point{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]}; };
  for (size_t t = 0; t + 2 < corners.size(); t += 3)
    out.push_back({at(corners[t]), at(corners[t + 1]), at(corners[t + 2])});
  return out;
}

// Needs at least 2 rings, since both pole fans use an inner circle. The result has 2 * segments *
// (rings - 1) triangles: 30 rings of 60 segments give 3480.
IndexedMesh Sphere(int rings, int segments, double radius) {
  IndexedMesh m;
  auto add = [&](double x, double y, double z) {
    m.xyz.push_back(float(x));
    m.xyz.push_back(float(y));
    m.xyz.push_back(float(z));
    return static_cast<uint32_t>(m.xyz.size() / 3 - 1);
  };
  const uint32_t south = add(0, 0, -radius);
  std::vector<uint32_t> ring;  // rings - 1 inner circles of `segments` points
  for (int r = 1; r < rings; ++r) {
    const double phi = std::numbers::pi * r / rings - std::numbers::pi / 2;
    for (int s = 0; s < segments; ++s) {
      const double theta = 2 * std::numbers::pi * s / segments;
      ring.push_back(add(radius * std::cos(phi) * std::cos(theta), radius * std::cos(phi) * std::sin(theta),
                         radius * std::sin(phi)));
    }
  }
  const uint32_t north = add(0, 0, radius);
  // The modulo closes each circle, so the last segment shares the points of the first and leaves
  // no seam.
  auto at = [&](int r, int s) { return ring[size_t(r) * segments + (s % segments)]; };
  for (int s = 0; s < segments; ++s) m.corners.insert(m.corners.end(), {south, at(0, s + 1), at(0, s)});
  // Joins neighbouring inner circles, of which there are rings - 1; with 2 rings there is one
  // circle and this loop adds nothing.
  for (int r = 0; r + 1 < rings - 1; ++r)
    for (int s = 0; s < segments; ++s)
      m.corners.insert(m.corners.end(),
                       {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)});
  for (int s = 0; s < segments; ++s) m.corners.insert(m.corners.end(), {north, at(rings - 2, s), at(rings - 2, s + 1)});
  return m;
}

IndexedMesh HeightField(int n, const std::function<double(double, double)>& height) {
  IndexedMesh m;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) m.xyz.insert(m.xyz.end(), {float(i), float(j), float(height(i, j))});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Points are stored row by row, n + 1 to a row: for n = 40, square (0, 1) has a = 41, b =
      // 42, c = 82 and d = 83. Both triangles share the diagonal a-d and run counter-clockwise
      // seen from above.
      const uint32_t a = j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
      m.corners.insert(m.corners.end(), {a, b, d, a, d, c});
    }
  return m;
}

std::vector<Tri> Answer::Soup() const {
  std::vector<Tri> out;
  auto at = [](const float* p) { return Point{p[0], p[1], p[2]}; };
  ForEachTriangle([&](const float* a, const float* b, const float* c) { out.push_back({at(a), at(b), at(c)}); });
  return out;
}

SurfaceDistance MeasureDistance(const std::vector<Tri>& a, const std::vector<Tri>& b, int samples) {
  // An infinite distance makes an upper bound in a test fail when one side is empty, instead of
  // passing with zero.
  if (a.empty() || b.empty() || samples <= 0) return {HUGE_VAL, HUGE_VAL};
  const TriangleGrid gridA(a), gridB(b);
  // Both directions are needed: a surface that lost a piece still lies close to the full one, and
  // only samples on the full one reveal the gap.
  const auto [ab, sumAB] = OneSided(a, gridB, samples, 0x5eed0001);
  const auto [ba, sumBA] = OneSided(b, gridA, samples, 0x5eed0002);
  return {std::max(ab, ba), (sumAB + sumBA) / (2.0 * samples)};
}

}  // namespace polythin::testing
