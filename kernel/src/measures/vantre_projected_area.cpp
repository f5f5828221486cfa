/*
 * Measures the area that triangles cover when projected on XY, by counting grid cells.
 * ProjectedAreaXY drops edge-on triangles, sorts the rest by lowest y and sweeps the rows, asking
 * ProjectedSpan for the columns of each active triangle. The spans of a row are merged before
 * counting, so overlapping triangles count once. Both functions share one VantreAreaGrid, whose
 * rows and columns round the same way.
 */
#include "kernel/src/measures/vantre_projected_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Only the last tenth of a cell rounds up: with min 0, extent 10 and n 10, 3.5 gives ceil(2.6) = 3
// and 3.95 gives ceil(3.05) = 4. Clamping happens before the cast because converting an
// out-of-range double to int is undefined; -1 and n + 1 remain possible results.
int Cell(double v, double min, double extent, int n) {
  const double c = std::ceil((v - min) * n / extent - double(0.9f));
  return static_cast<int>(std::clamp(c, -1.0, double(n) + 1.0));
}

}  // namespace

int VantreAreaGrid::Row(double y) const { return Cell(y, minY, ey, n); }
int VantreAreaGrid::Column(double x) const { return Cell(x, minX, ex, n); }

namespace vantre {

bool ProjectedSpan(const VantreMeshVector* t, int r, double Y, const VantreAreaGrid& g, int& lo, int& hi) {
  int top = 0, bottom = 0;
  for (int i = 1; i < 3; ++i) {
    if (t[i].y > t[top].y) top = i;
    if (t[i].y < t[bottom].y) bottom = i;
  }
  if (top == bottom) return false;  // all corners at one y
  // The three indices add up to 3, so top 2 and bottom 0 leave 1.
  const int middle = 3 - top - bottom;
  const int rowTop = g.Row(t[top].y), rowMiddle = g.Row(t[middle].y), rowBottom = g.Row(t[bottom].y);
  int a, b;
  if (r == rowMiddle && rowBottom == r) {
    a = g.Column(t[bottom].x);
    b = g.Column(t[middle].x);
    const int topColumn = g.Column(t[top].x);
    if (rowTop == rowMiddle && topColumn < b) b = topColumn;
  } else if (r == rowTop && rowMiddle == r) {
    a = g.Column(t[middle].x);
    b = g.Column(t[top].x);
  } else {
    int found = 0;
    int columns[2] = {0, 0};
    for (int e = 0; e < 3 && found < 2; ++e) {
      const VantreMeshVector& p = t[e];
      const VantreMeshVector& q = t[(e + 1) % 3];
      const double lower = std::min(p.y, q.y), upper = std::max(p.y, q.y);
      // The half-open range counts a corner shared by a rising pair of edges once: at Y = 2, an
      // edge over 0..2 is skipped and one over 2..4 is taken. A level edge never passes.
      if (!(Y >= lower && Y < upper)) continue;
      const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
      double x;
      if (std::fabs(dx) <= g.tolerance) {
        x = p.x;
      } else if (std::fabs(dy) <= g.tolerance) {
        continue;
      } else {
        // The tests above keep near-zero dx and dy out of these divisions. From (0, 0) to (4, 2)
        // with Y = 1, m is 0.5, c is 0 and x is 2.
        const double m = dy / dx, c = p.y - m * p.x;
        x = (Y - c) / m;
      }
      columns[found++] = g.Column(x);
    }
    if (found < 2) return false;
    a = columns[0];
    b = columns[1];
  }
  lo = std::min(a, b);
  hi = std::max(a, b);
  // A span that starts and ends in the same column marks nothing.
  return lo < hi;
}

double ProjectedAreaXY(std::span<const VantreMeshVector> corners, const VantreBBox& box, float resolution,
                       float tolerance) {
  if (box.IsEmpty()) return 0.0;
  const double ex = double(box.maxX) - box.minX, ey = double(box.maxY) - box.minY;
  if (!(ex > 0) || !(ey > 0)) return 0.0;
  const double cells = std::ceil(double(resolution) * 1000.0);
  // Written as a negated comparison so that NaN is refused too; the upper bound keeps n within int
  // and limits the row buffer.
  if (!(cells >= 1) || cells > 1e6) return 0.0;
  const VantreAreaGrid g{box.minX, box.minY, ex, ey, static_cast<int>(cells), tolerance};
  const int n = g.n;

  // Triangles facing z, by their lowest y.
  struct Entry {
    size_t first;  // index of the first corner
    double low, high;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    const VantreMeshVector normal = VantreMeshVector::FaceNormal(corners[i], corners[i + 1], corners[i + 2]);
    if (!(std::fabs(normal.z) > tolerance)) continue;
    const double low = std::min({corners[i].y, corners[i + 1].y, corners[i + 2].y});
    const double high = std::max({corners[i].y, corners[i + 1].y, corners[i + 2].y});
    entries.push_back({i, low, high});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.low < b.low; });

  std::vector<int> delta(n + 2, 0);
  // Holds pointers into entries, which must not grow or be reordered once the sweep starts.
  std::vector<const Entry*> active;
  size_t next = 0;
  double total = 0;
  for (int r = 0; r <= n; ++r) {
    const double Y = g.minY + (r + 0.5) * ey / n;
    while (next < entries.size() && entries[next].low <= Y) active.push_back(&entries[next++]);
    // Runs after the additions, so a triangle lying wholly between two scanlines enters and leaves
    // in the same row.
    std::erase_if(active, [&](const Entry* e) { return e->high < Y; });
    std::fill(delta.begin(), delta.end(), 0);
    for (const Entry* e : active) {
      int lo, hi;
      if (!ProjectedSpan(&corners[e->first], r, Y, g, lo, hi)) continue;
      // Columns can be -1 or n + 1, which would index outside delta.
      lo = std::clamp(lo, 0, n);
      hi = std::clamp(hi, 0, n);
      if (lo >= hi) continue;
      // Spans [2, 5) and [4, 7) add 1 at 2 and 4 and subtract 1 at 5 and 7; the running depth is
      // then positive for columns 2 to 6, five cells.
      ++delta[lo];
      --delta[hi];
    }
    int depth = 0;
    for (int c = 0; c < n; ++c) {
      depth += delta[c];
      if (depth > 0) ++total;
    }
  }
  return (ex / n) * (ey / n) * total;
}

}  // namespace vantre
