// Test and benchmark meshes as triangle soups of nine floats per triangle,
// and a helper that builds and finishes a mesh from one.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace mesh_fixtures {

using Soup = std::vector<float>;  // 9 floats per triangle

// cols x rows quads over [0, extent]^2 at z = 0, two triangles each,
// counter-clockwise seen from +z.
Soup Sheet(int cols, int rows, float extent);
// The unit cube, two outward triangles per face.
Soup Cube();
// n triangles around the origin sharing it, in the z = 0 plane.
Soup Fan(int n);
// n random triangles; every tenth has two identical corners.
Soup SoupWithDegenerates(int n, uint32_t seed);

void AddAll(VantreTriMeshData& mesh, const Soup& soup);
// Reverses the winding of every triangle whose index satisfies pick.
template <typename Pick>
void Reverse(Soup& soup, Pick pick) {
  for (size_t t = 0; t < soup.size() / 9; ++t)
    if (pick(t))
      for (int a = 0; a < 3; ++a) std::swap(soup[9 * t + 3 + a], soup[9 * t + 6 + a]);
}

// Every triangle of the finished mesh's strips as its sorted vertex
// positions, counted (a multiset).
std::multiset<std::tuple<float, float, float, float, float, float, float, float, float>> StripTriangles(
    VantreTriMeshData& mesh);

}  // namespace mesh_fixtures
