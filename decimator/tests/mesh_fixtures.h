// Meshes and measures for the decimator's tests: indexed meshes (a closed
// sphere, an open height field), the triangles of a Decimate2 answer, and
// a two-sided Hausdorff distance between triangle sets by dense sampling.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "kernel/ks_decimator_answer.h"

namespace polythin::testing {

using Point = std::array<double, 3>;
using Tri = std::array<Point, 3>;

struct IndexedMesh {
  std::vector<float> xyz;         // three floats per point
  std::vector<uint32_t> corners;  // three point indices per triangle
  uint32_t Triangles() const { return static_cast<uint32_t>(corners.size() / 3); }
  std::vector<Tri> Soup() const;
};

// A sphere of `rings` x `segments` quads (poles as fans), wound outwards.
IndexedMesh Sphere(int rings, int segments, double radius);
// The open grid of n x n squares over [0, n]^2, z = height(x, y).
IndexedMesh HeightField(int n, const std::function<double(double, double)>& height);

// One Decimate2 answer, owning its arrays, with its strip triangles.
struct Answer : KSDecimatorAnswer {
  std::vector<Tri> Soup() const;
};

// Distances between two surfaces from `samples` points drawn uniformly by
// area on each (a fixed seed: the same figures every run), each measured to
// the nearest triangle of the other surface through a uniform grid.
// hausdorff is the larger of the two one-sided maxima, mean the mean of
// both sides' distances.
struct SurfaceDistance {
  double hausdorff = 0;
  double mean = 0;
};
SurfaceDistance MeasureDistance(const std::vector<Tri>& a, const std::vector<Tri>& b, int samples);
inline double Hausdorff(const std::vector<Tri>& a, const std::vector<Tri>& b, int samples) {
  return MeasureDistance(a, b, samples).hausdorff;
}

}  // namespace polythin::testing
