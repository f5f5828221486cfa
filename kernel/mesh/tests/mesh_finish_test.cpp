#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "kernel/mesh/tests/mesh_fixtures.h"

using namespace mesh_fixtures;

namespace {

struct Mesh {
  VantreNormalTable table;
  VantreTriMeshData data{&table};
  explicit Mesh(const Soup& soup, float tolerance = 1e-13f) {
    data.BeginMesh();
    AddAll(data, soup);
    data.Finish(tolerance);
    data.EnsureConnectivity();
  }
};

// A colour that names a corner point, so that each corner's colour can be
// checked against the point it ended up at.
uint32_t ColourOf(const VantreMeshVector& p) {
  return static_cast<uint32_t>(p.x * 10) | static_cast<uint32_t>(p.y * 10) << 8 | static_cast<uint32_t>(p.z * 10) << 16;
}

}  // namespace

TEST(MeshFinish, WeldsWithinTheToleranceBoundsIncluded) {
  struct Case {
    float dx;
    size_t vertices;
  };
  // A second triangle whose corner 0 sits dx from the first's corner 0,
  // welded at tolerance 0.01 (cell of both: the same).
  for (const Case c : {Case{0.01f, 5}, Case{0.0101f, 6}, Case{0.0f, 5}}) {
    Soup s = {0.2f, 0.2f, 0, 1, 0.2f, 0, 0.2f, 1, 0};
    const Soup second = {0.2f + c.dx, 0.2f, 0, 0.2f, -1, 0, 1, -1, 0};
    s.insert(s.end(), second.begin(), second.end());
    Mesh m(s, 0.01f);
    EXPECT_EQ(m.data.Vertices().size(), c.vertices) << c.dx;
  }
}

TEST(MeshFinish, WeldingUsesTheCellsOfRoundedXAndY) {
  // x - minX of 0.45 and 0.55 round to cells 0 and 1: no weld although the
  // points lie within 0.1; points 100 apart share a cell and stay apart.
  Soup s = {0, 5, 0, 0.45f, 0, 0, 0.45f, 1, 0, 0.55f, 0, 0, 1, 3, 0, 0.55f, 2, 0};
  Mesh m(s, 0.1f);
  EXPECT_EQ(m.data.Vertices().size(), 6u);
  Soup far = {0, 0, 0, 1, 0, 0, 0, 1, 0, 100, 0, 0, 101, 0, 0, 100, 1, 0};
  EXPECT_EQ(Mesh(far, 0.1f).data.Vertices().size(), 6u);
}

TEST(MeshFinish, CubeGetsEightVerticesAndCreaseNormals) {
  Mesh m(Cube());
  EXPECT_EQ(m.data.Vertices().size(), 8u);
  ASSERT_EQ(m.data.GetTriangleCount(), 12u);
  std::set<uint32_t> distinct;
  const auto& v = m.data.Vertices();
  for (const auto& t : m.data.Triangles()) {
    const auto face = VantreMeshVector::FaceNormal(v[t.vertex[0]], v[t.vertex[1]], v[t.vertex[2]]);
    // Outward, and each corner carries its face's normal: the edges crease.
    const VantreMeshVector centre(0.5f, 0.5f, 0.5f);
    EXPECT_GT(face.Dot(v[t.vertex[0]] - centre), 0);
    for (uint32_t n : t.normal) {
      EXPECT_NEAR(m.table.At(n).Dot(face), 1.0, 1e-6);
      distinct.insert(n);
    }
  }
  EXPECT_EQ(distinct.size(), 6u);
  EXPECT_EQ(m.data.StripCount(), 6u);  // one strip per face, none across a crease
}

TEST(MeshFinish, DegenerateTrianglesLeaveTheirVerticesBehind) {
  // The second triangle welds two corners together at tolerance 0.1.
  Soup s = {0, 0, 0, 1, 0, 0, 0, 1, 0, 3, 3, 0, 3.05f, 3, 0, 3, 4, 0};
  Mesh m(s, 0.1f);
  EXPECT_EQ(m.data.GetTriangleCount(), 1u);
  EXPECT_EQ(m.data.Vertices().size(), 5u);
}

TEST(MeshFinish, OrientationMakesEveryEdgeRunBothWays) {
  // A long ribbon with every third triangle reversed, long enough that a
  // recursive walk would run deep.
  for (int cols : {3, 2000, 60000}) {
    Soup s = Sheet(cols, 1, static_cast<float>(cols));
    Reverse(s, [](size_t t) { return t % 3 == 1; });
    Mesh m(s);
    const auto& tris = m.data.Triangles();
    ASSERT_EQ(tris.size(), 2u * cols);
    for (uint32_t t = 0; t < tris.size(); ++t)
      for (int e = 0; e < 3; ++e) {
        const uint32_t n = tris[t].neighbour[e];
        if (n == VantreTriangle::kNoTriangle) continue;
        const int j = tris[n].EdgeTo(t);
        ASSERT_GE(j, 0);
        EXPECT_EQ(tris[t].vertex[e], tris[n].vertex[(j + 1) % 3]) << cols << " triangle " << t;
      }
  }
}

TEST(MeshFinish, CornerColoursStayWithTheirCorners) {
  // Slivers among coloured triangles: the first collapses when finishing at
  // 1e-4, the second when re-welding at 1e-3. Dropping a triangle used to
  // shift every later triangle's colours.
  Soup s = Sheet(6, 4, 1.0f);
  const Soup slivers = {0.6f, 0.5f, 0, 0.60001f, 0.5f, 0, 0.8f, 0.5f, 0,
                        0.3f, 0.3f, 0, 0.3005f, 0.3f, 0, 0.3f, 0.9f, 0};
  s.insert(s.begin() + 9 * 5, slivers.begin(), slivers.end());
  const size_t n = s.size() / 9;
  std::vector<double> colours(9 * n);
  std::vector<uint32_t> index(3 * n);
  for (size_t c = 0; c < 3 * n; ++c) {
    index[c] = static_cast<uint32_t>(c);
    const uint32_t packed = ColourOf({s[3 * c], s[3 * c + 1], s[3 * c + 2]});
    for (int k = 0; k < 3; ++k) colours[3 * c + k] = (packed >> (8 * k)) & 0xFF;
  }
  std::vector<double> points(s.begin(), s.end());
  const std::vector<double> normals = {0, 0, 1};
  const std::vector<uint32_t> normalIndex(3 * n, 0);
  VantreNormalTable table;
  VantreTriMeshData mesh(&table);
  mesh.BeginMesh();
  VantreMeshBulkInput<double> in{points.data(),      static_cast<uint32_t>(3 * n), index.data(),
                                 normals.data(),     1,
                                 normalIndex.data(), colours.data(),
                                 static_cast<uint32_t>(3 * n), static_cast<uint32_t>(n),
                                 true};
  ASSERT_TRUE(mesh.AddTrianglesDouble(in).ok);
  mesh.Finish(1e-4f);
  const auto check = [&](const char* stage) {
    mesh.EnsureConnectivity();
    ASSERT_EQ(mesh.CornerColours().size(), 3 * mesh.Triangles().size()) << stage;
    for (uint32_t t = 0; t < mesh.Triangles().size(); ++t)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(mesh.CornerColours()[3 * t + c], ColourOf(mesh.Vertices()[mesh.Triangles()[t].vertex[c]]))
            << stage << " triangle " << t << " corner " << c;
  };
  check("finished");
  EXPECT_EQ(mesh.GetTriangleCount(), n - 1);
  mesh.ReleaseConnectivity();
  check("rebuilt");
  mesh.SetPointTolerance(0.001f);
  check("re-welded");
  EXPECT_EQ(mesh.GetTriangleCount(), n - 2);
}

TEST(MeshFinish, SetPointToleranceNeverUnweldsAndMergesIntoTheLowerIndex) {
  Soup s = Sheet(2, 1, 1.0f);
  const Soup close = {1.05f, 0, 0, 2, 0, 0, 2, 1, 0};  // corner 0 near (1, 0)
  s.insert(s.end(), close.begin(), close.end());
  Mesh m(s);
  const size_t vertices = m.data.Vertices().size();
  m.data.SetPointTolerance(0.1f);
  EXPECT_FLOAT_EQ(m.data.PointToleranceSetting(), 0.1f);
  m.data.SetPointTolerance(0.05f);  // finer: ignored
  EXPECT_FLOAT_EQ(m.data.PointToleranceSetting(), 0.1f);
  m.data.EnsureConnectivity();
  EXPECT_EQ(m.data.Vertices().size(), vertices);
  std::set<uint32_t> used;
  for (const auto& t : m.data.Triangles()) used.insert(t.vertex, t.vertex + 3);
  EXPECT_EQ(used.size(), vertices - 1);
}

TEST(MeshFinish, EmptyMeshFinishesEmpty) {
  VantreNormalTable table;
  VantreTriMeshData mesh(&table);
  mesh.BeginMesh();
  mesh.Finish(1e-13f);
  EXPECT_FALSE(mesh.IsBuilding());
  EXPECT_EQ(mesh.GetTriangleCount(), 0u);
  EXPECT_EQ(mesh.StripCount(), 0u);
}

TEST(MeshFinish, CornersShareNormalsBelowTheCreaseAngle) {
  // Two triangles hinged on the x axis meeting at 35 degrees: apart with
  // threshold 30 (a crease, two strips), shared with 50 (limit 50 / 1.3 =
  // 38.46, one strip).
  const double r = 35 * M_PI / 180;
  const Soup hinge = {0, 0, 0, 1, 0, 0, 0, 1, 0,
                      1, 0, 0, 0, 0, 0, 0, -static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
  for (const auto& [threshold, shared] : {std::pair{30.0f, false}, std::pair{50.0f, true}}) {
    VantreNormalTable table;
    VantreTriMeshData mesh(&table);
    mesh.SetThresholdAngle(threshold);
    mesh.BeginMesh();
    AddAll(mesh, hinge);
    mesh.Finish(1e-13f);
    mesh.EnsureConnectivity();
    std::set<uint32_t> onHinge;
    for (const auto& t : mesh.Triangles())
      for (int c = 0; c < 3; ++c)
        if (mesh.Vertices()[t.vertex[c]].y == 0 && mesh.Vertices()[t.vertex[c]].z == 0) onHinge.insert(t.normal[c]);
    EXPECT_EQ(onHinge.size(), shared ? 1u : 2u) << threshold;
    EXPECT_EQ(mesh.StripCount(), shared ? 1u : 2u) << threshold;
  }
}
