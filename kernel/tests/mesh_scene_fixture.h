// Scenes of triangle meshes for the measure and section tests: a part
// instance holding one mesh of the given triangles, and a closed box.
#pragma once

#include <array>
#include <vector>

#include "kernel/tests/scene_fixture.h"

using Triangle = std::array<float, 9>;

// The twelve triangles of the box [lo, hi], wound outwards.
inline std::vector<Triangle> BoxTriangles(const std::array<float, 3>& lo, const std::array<float, 3>& hi) {
  const auto p = [&](int i) {
    return std::array<float, 3>{(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
  };
  // Each face as four corners in counter-clockwise order seen from outside.
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  std::vector<Triangle> out;
  for (const auto& f : faces)
    for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      Triangle tri;
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) tri[3 * k + c] = p(t[k])[c];
      out.push_back(tri);
    }
  return out;
}

class MeshSceneTest : public SceneTest {
 protected:
  // A part instance under parent with one mesh of the triangles.
  ks::wstring MeshInstance(const std::vector<Triangle>& triangles, const ks::wstring& parent = u"0") {
    const ks::wstring instance = Instance(parent);
    int err = 0, part = 0, element = 0;
    sg->CreatePart(ks::Bstr(instance), &part, &err);
    sg->BeginTriMesh(part, &err);
    for (Triangle t : triangles) sg->AddTriangle3P(part, t.data(), &err);
    sg->EndTriMesh(part, &element, &err);
    EXPECT_EQ(element, 1);
    return instance;
  }
};
