// The meshes the mesh cache fuzz target pages out and its seed writer
// writes records of: an input's first byte picks the record form (bit 0:
// the vertex-only stream form, else the strip form of the scene cache
// files) and the mesh (bits 1-2), the bytes after it are the cache file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/src/meshes/vantre_tri_mesh.h"

namespace vantre::fuzz {

inline constexpr int kMeshShapes = 3;

// 0: a closed box (one welded strip set); 1: apart triangles, a strip
// each; 2: a fan of triangles around one corner.
inline std::unique_ptr<VantreTriMesh> MakeCacheShape(VantreNormalTable& table, int shape) {
  auto mesh = std::make_unique<VantreTriMesh>(&table);
  if (!mesh->Begin()) return nullptr;
  std::vector<std::array<float, 9>> triangles;
  if (shape == 0) {
    const auto p = [](int i) { return std::array<float, 3>{float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)}; };
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
      for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
        std::array<float, 9> tri;
        for (int k = 0; k < 3; ++k)
          for (int c = 0; c < 3; ++c) tri[3 * k + c] = p(t[k])[c];
        triangles.push_back(tri);
      }
  } else if (shape == 1) {
    for (int i = 0; i < 5; ++i) {
      const float x = 3.0f * float(i);
      triangles.push_back({x, 0, 0, x + 1, 0, 0, x, 1, float(i)});
    }
  } else {
    for (int i = 0; i < 6; ++i)
      triangles.push_back({0, 0, 0, float(i + 1), 1, 0, float(i + 2), 1, 0.5f * float(i)});
  }
  for (const auto& t : triangles) mesh->data().AddTriangle3P(t.data());
  mesh->Finish(1e-6f);
  return mesh;
}

}  // namespace vantre::fuzz
