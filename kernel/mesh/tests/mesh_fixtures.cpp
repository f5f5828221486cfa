/*
 * Generates triangle soups for the mesh tests, feeds them to a mesh and reads the result back in
 * comparable form. The generators write nine floats per triangle with no shared vertices, so
 * joining corners is left to the mesh. AddAll passes a soup on triangle by triangle, and
 * StripTriangles lists the mesh's triangles independent of their order.
 */
#include "kernel/mesh/tests/mesh_fixtures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace mesh_fixtures {

namespace {

void Push(Soup& s, std::initializer_list<float> v) { s.insert(s.end(), v); }

}  // namespace

Soup Sheet(int cols, int rows, float extent) {
  Soup s;
  s.reserve(static_cast<size_t>(cols) * rows * 18);
  const float dx = extent / cols, dy = extent / rows;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // x1 and y1 use the same formula as the next quad's x0 and y0, so shared corners are
      // identical to the bit and need no tolerance to weld.
      const float x0 = i * dx, x1 = (i + 1) * dx, y0 = j * dy, y1 = (j + 1) * dy;
      Push(s, {x0, y0, 0, x1, y0, 0, x1, y1, 0});
      Push(s, {x0, y0, 0, x1, y1, 0, x0, y1, 0});
    }
  return s;
}

Soup Cube() {
  Soup s;
  // Each face as two triangles (a, b, c), (a, c, d), counter-clockwise
  // seen from outside.
  const float f[6][4][3] = {
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}};
  for (const auto& q : f) {
    for (int k : {0, 1, 2}) s.insert(s.end(), q[k], q[k] + 3);
    for (int k : {0, 2, 3}) s.insert(s.end(), q[k], q[k] + 3);
  }
  return s;
}

Soup Fan(int n) {
  Soup s;
  s.reserve(static_cast<size_t>(n) * 9);
  for (int k = 0; k < n; ++k) {
    // The modulo brings the last triangle back to angle 0 exactly; the sine of a rounded 2 pi
    // would not be 0.
    const double a0 = 2 * M_PI * k / n, a1 = 2 * M_PI * ((k + 1) % n) / n;
    Push(s, {0, 0, 0, static_cast<float>(std::cos(a0)), static_cast<float>(std::sin(a0)), 0,
             static_cast<float>(std::cos(a1)), static_cast<float>(std::sin(a1)), 0});
  }
  return s;
}

Soup SoupWithDegenerates(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0.0f, 100.0f);
  Soup s;
  s.reserve(static_cast<size_t>(n) * 9);
  for (int t = 0; t < n; ++t) {
    float p[9];
    for (float& v : p) v = u(rng);
    // Copies corner 0 over corner 1 in triangles 9, 19, 29 and so on. All nine numbers are drawn
    // first, so the random sequence stays in step.
    if (t % 10 == 9) std::copy(p, p + 3, p + 3);
    s.insert(s.end(), p, p + 9);
  }
  return s;
}

void AddAll(VantreTriMeshData& mesh, const Soup& soup) {
  for (size_t t = 0; t < soup.size() / 9; ++t) mesh.AddTriangle3P(&soup[9 * t]);
}

std::multiset<std::tuple<float, float, float, float, float, float, float, float, float>> StripTriangles(
    VantreTriMeshData& mesh) {
  mesh.EnsureConnectivity();
  std::multiset<std::tuple<float, float, float, float, float, float, float, float, float>> out;
  for (const auto& t : mesh.Triangles()) {
    std::array<std::array<float, 3>, 3> c;
    for (int k = 0; k < 3; ++k) {
      const auto& v = mesh.Vertices()[t.vertex[k]];
      c[k] = {v.x, v.y, v.z};
    }
    // Sorting the corners removes both starting corner and winding from the comparison.
    std::sort(c.begin(), c.end());
    out.emplace(c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[2][0], c[2][1], c[2][2]);
  }
  return out;
}

}  // namespace mesh_fixtures
