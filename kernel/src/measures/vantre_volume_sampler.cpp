#include "kernel/src/measures/vantre_volume_sampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Unit normals with |z| at most this stand edge-on to the rays.
constexpr double kFlatNormal = 1e-6;
// An edge value within this of zero counts as on the edge (inside).
constexpr double kEdgeSlack = 1e-16;
// Consecutive crossings closer than this are one crossing.
constexpr double kSameCrossing = 1e-18;

struct SampleAxis {
  double min = 0;
  double step = 0;
  long count = 0;
  // Ray k stands at min + step / 2 + k * step.
  double At(long k) const { return min + step * 0.5 + double(k) * step; }
  // The rays whose position lies in [lo, hi]: first and last, empty when first > last.
  void Span(double lo, double hi, long& first, long& last) const {
    const double a = std::ceil((lo - min - step * 0.5) / step);
    const double b = std::floor((hi - min - step * 0.5) / step);
    first = a < 0 ? 0 : a > double(count) ? count : long(a);
    last = b < 0 ? -1 : b > double(count - 1) ? count - 1 : long(b);
  }
};

// Rays along one axis of extent e: step e / (resolution * 100) at most 1,
// offsets step/2, step/2 + step, ... while below e.
bool MakeAxis(double min, double extent, float resolution, SampleAxis& axis) {
  if (!(extent > 0.0) || !std::isfinite(extent)) return false;
  double step = std::min(extent / (double(resolution) * 100.0), 1.0);
  if (!(step > 0.0)) return false;
  if (extent / step > double(kMaxVolumeRaysPerAxis)) step = extent / double(kMaxVolumeRaysPerAxis);
  long count = long(std::ceil((extent - step * 0.5) / step));
  while (count > 0 && step * 0.5 + double(count - 1) * step >= extent) --count;
  while (step * 0.5 + double(count) * step < extent) ++count;
  axis = {min, step, count};
  return count > 0;
}

struct Prepared {
  double x[3], y[3], z[3];
  double nx, ny, nz;  // plane normal (not unit)
  double orientation; // sign of the XY winding
  long firstRow, lastRow, firstCol, lastCol;
};

// z of the triangle's plane above (px, py) when the point lies inside its
// XY projection (an edge value within kEdgeSlack of zero passes).
bool Cross(const Prepared& t, double px, double py, double& z) {
  for (int k = 0; k < 3; ++k) {
    const int n = (k + 1) % 3;
    const double e = (t.x[n] - t.x[k]) * (py - t.y[k]) - (t.y[n] - t.y[k]) * (px - t.x[k]);
    if (std::fabs(e) > kEdgeSlack && e * t.orientation < 0) return false;
  }
  z = t.z[0] - (t.nx * (px - t.x[0]) + t.ny * (py - t.y[0])) / t.nz;
  return true;
}

}  // namespace

VantreVolumeSample SampleVolume(std::span<const VantreMeshVector> corners, const VantreBBox& box, float resolution) {
  VantreVolumeSample result;
  SampleAxis ax, ay;
  if (box.IsEmpty() || !MakeAxis(box.minX, double(box.maxX) - box.minX, resolution, ax) ||
      !MakeAxis(box.minY, double(box.maxY) - box.minY, resolution, ay))
    return result;

  std::vector<Prepared> tris;
  tris.reserve(corners.size() / 3);
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    Prepared t{};
    for (int k = 0; k < 3; ++k) {
      t.x[k] = corners[i + k].x;
      t.y[k] = corners[i + k].y;
      t.z[k] = corners[i + k].z;
    }
    const double ux = t.x[1] - t.x[0], uy = t.y[1] - t.y[0], uz = t.z[1] - t.z[0];
    const double vx = t.x[2] - t.x[0], vy = t.y[2] - t.y[0], vz = t.z[2] - t.z[0];
    t.nx = uy * vz - uz * vy;
    t.ny = uz * vx - ux * vz;
    t.nz = ux * vy - uy * vx;
    const double length = std::sqrt(t.nx * t.nx + t.ny * t.ny + t.nz * t.nz);
    if (!(length > 0.0) || std::fabs(t.nz / length) <= kFlatNormal) continue;
    t.orientation = t.nz > 0 ? 1.0 : -1.0;
    ay.Span(*std::min_element(t.y, t.y + 3), *std::max_element(t.y, t.y + 3), t.firstRow, t.lastRow);
    ax.Span(*std::min_element(t.x, t.x + 3), *std::max_element(t.x, t.x + 3), t.firstCol, t.lastCol);
    if (t.firstRow > t.lastRow || t.firstCol > t.lastCol) continue;
    tris.push_back(t);
  }
  std::sort(tris.begin(), tris.end(), [](const Prepared& a, const Prepared& b) { return a.firstRow < b.firstRow; });

  const double cell = ax.step * ay.step;
  double volume = 0, mx = 0, my = 0, mz = 0;
  std::vector<const Prepared*> active;
  std::vector<std::pair<long, double>> hits;  // (column, z) of the current row
  size_t next = 0;
  for (long row = 0; row < ay.count; ++row) {
    while (next < tris.size() && tris[next].firstRow <= row) active.push_back(&tris[next++]);
    std::erase_if(active, [row](const Prepared* t) { return t->lastRow < row; });
    if (active.empty()) {
      if (next == tris.size()) break;
      continue;
    }
    const double py = ay.At(row);
    hits.clear();
    for (const Prepared* t : active)
      for (long col = t->firstCol; col <= t->lastCol; ++col) {
        double z;
        if (Cross(*t, ax.At(col), py, z)) hits.emplace_back(col, z);
      }
    std::sort(hits.begin(), hits.end());
    for (size_t a = 0; a < hits.size();) {
      size_t b = a;
      while (b < hits.size() && hits[b].first == hits[a].first) ++b;
      // Crossings of one ray, ascending: drop near-duplicates, then an odd last one.
      size_t kept = a;
      for (size_t k = a; k < b; ++k)
        if (k + 1 == b || std::fabs(hits[k + 1].second - hits[k].second) >= kSameCrossing)
          hits[kept++].second = hits[k].second;
      if ((kept - a) % 2 != 0) --kept;
      const double px = ax.At(hits[a].first);
      for (size_t k = a; k + 1 < kept; k += 2) {
        const double z0 = hits[k].second, z1 = hits[k + 1].second;
        const double dv = (z1 - z0) * cell;
        volume += dv;
        mx += dv * px;
        my += dv * py;
        mz += dv * (z0 + z1) * 0.5;
      }
      a = b;
    }
  }
  result.volume = volume;
  if (volume > 0.0001) {
    result.centre = VantreVector::Point(float(mx / volume), float(my / volume), float(mz / volume));
    result.hasCentre = true;
  }
  return result;
}
