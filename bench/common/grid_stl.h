// The grid that qvm-dump --write-grid writes, as binary STL, for the
// benchmarks that time outside readers of the same model: the points
// (i, j, 0.01 ((7i + 3j) mod 50)), two triangles a b d, a d c per square.
//
//   ks::bench::WriteGridStl(folder.File("grid.stl"), 708);
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace ks::bench {

inline bool WriteGridStl(const std::string& path, int n) {
  std::ofstream out(path, std::ios::binary);
  char header[80] = "Kestrane benchmark grid";
  out.write(header, sizeof header);
  const uint32_t count = 2u * n * n;
  out.write(reinterpret_cast<const char*>(&count), 4);
  auto point = [](int i, int j) {
    return std::array<float, 3>{float(i), float(j), 0.01f * float((i * 7 + j * 3) % 50)};
  };
  auto facet = [&](const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c) {
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    float normal[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    for (float& x : normal) x = length > 0 ? x / length : 0;
    out.write(reinterpret_cast<const char*>(normal), 12);
    out.write(reinterpret_cast<const char*>(a.data()), 12);
    out.write(reinterpret_cast<const char*>(b.data()), 12);
    out.write(reinterpret_cast<const char*>(c.data()), 12);
    const uint16_t attributes = 0;
    out.write(reinterpret_cast<const char*>(&attributes), 2);
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const auto a = point(i, j), b = point(i + 1, j), c = point(i, j + 1), d = point(i + 1, j + 1);
      facet(a, b, d);
      facet(a, d, c);
    }
  }
  return bool(out);
}

}  // namespace ks::bench
