/*
 * Feeds the mesh's input calls corners, normals, indices and call orders that they must reject or
 * repair, then judges them by the finished mesh. The single-triangle calls are checked only
 * through the triangles and normals that come out, the bulk calls also through their result's ok
 * and message. Adding works between BeginMesh and Finish, and the triangle list is read after
 * EnsureConnectivity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

// Wound so that (1, 0, 0) x (0, 1, 0) = (0, 0, 1) is the face normal: kUp agrees with the winding
// and kDown opposes it.
const float kTri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
const float kUp[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
const float kDown[9] = {0, 0, -1, 0, 0, -1, 0, 0, -1};

struct Built {
  // Declared before the mesh, which is given its address: members are built in this order and
  // destroyed in reverse, so the table outlives the mesh.
  VantreNormalTable table;
  VantreTriMeshData mesh{&table};
  Built() { mesh.BeginMesh(); }
  // The finished triangles' corner normals; the single triangle's strip.
  std::vector<VantreMeshVector> Normals() {
    mesh.Finish(1e-13f);
    mesh.EnsureConnectivity();
    std::vector<VantreMeshVector> out;
    for (const auto& t : mesh.Triangles())
      for (uint32_t n : t.normal) out.push_back(table.At(n));
    return out;
  }
};

}  // namespace

TEST(MeshInput, UnusableCornersAddNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A coordinate of 1e21, a NaN, and two coinciding corners. Each row goes through three input
  // calls, and the count of zero covers them together.
  const float bad[][9] = {{0, 0, 0, 1e21f, 0, 0, 0, 1, 0},
                          {nan, 0, 0, 1, 0, 0, 0, 1, 0},
                          {0, 0, 0, 0, 0, 0, 0, 1, 0}};
  for (const auto& p : bad) {
    Built b;
    b.mesh.AddTriangle3P(p);
    b.mesh.AddTriangleWithNormals(p, kUp);
    b.mesh.AddTriangle3P4N(p, kUp, kUp);
    b.mesh.Finish(1e-13f);
    EXPECT_EQ(b.mesh.GetTriangleCount(), 0u);
  }
}

TEST(MeshInput, NormalsOppositeToTheWindingReverseTheCorners) {
  Built b;
  b.mesh.AddTriangleWithNormals(kTri, kDown);
  const auto normals = b.Normals();
  ASSERT_EQ(normals.size(), 3u);
  for (const auto& n : normals) EXPECT_EQ(n.z, -1.0f);  // kept, not negated
  const auto& t = b.mesh.Triangles()[0];
  const auto& v = b.mesh.Vertices();
  // The face is computed from the stored corner order. With two corners exchanged it is (0, 1, 0)
  // x (1, 0, 0) = (0, 0, -1), which now agrees with the normals that were passed in.
  const auto face = VantreMeshVector::FaceNormal(v[t.vertex[0]], v[t.vertex[1]], v[t.vertex[2]]);
  EXPECT_LT(face.z, 0);
}

TEST(MeshInput, BadNormalsFallBackToComputedOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only the first corner's normal is bad in these three sets: 60 degrees off the face (cosine
  // 0.5), far too short, or not a number. The other two already equal the face normal, so it is
  // the first corner that tells whether the fallback worked.
  const float tilted60[9] = {0, 0.866f, 0.5f, 0, 0, 1, 0, 0, 1};
  const float tiny[9] = {1e-6f, 0, 0, 0, 0, 1, 0, 0, 1};
  const float notANumber[9] = {nan, 0, 1, 0, 0, 1, 0, 0, 1};
  for (const float* n : {tilted60, tiny, notANumber}) {
    Built b;
    b.mesh.AddTriangleWithNormals(kTri, n);
    for (const auto& got : b.Normals()) EXPECT_EQ(got.z, 1.0f);  // the face normal
  }
  const float zeroFace[3] = {0, 0, 0};
  Built b;
  b.mesh.AddTriangle3P4N(kTri, kUp, zeroFace);
  for (const auto& got : b.Normals()) EXPECT_EQ(got.z, 1.0f);
}

// The verdicts are 1 for a usable triangle, 0 for unusable corners and 2 for unusable normals on
// good corners. No BeginMesh is needed to ask.
TEST(MeshInput, CheckTriangleVerdicts) {
  VantreNormalTable table;
  VantreTriMeshData mesh(&table);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float nanPoint[9] = {nan, 0, 0, 1, 0, 0, 0, 1, 0};
  const float zero[9] = {0, 0, 0, 0, 0, 1, 0, 0, 1};
  const float tilted60[9] = {0, 0.866f, 0.5f, 0, 0, 1, 0, 0, 1};
  EXPECT_EQ(mesh.CheckTriangle(kTri, kUp), 1);
  EXPECT_EQ(mesh.CheckTriangle(nanPoint, kUp), 0);
  EXPECT_EQ(mesh.CheckTriangle(kTri, zero), 2);
  EXPECT_EQ(mesh.CheckTriangle(kTri, tilted60), 2);
}

TEST(MeshInput, BulkCallsCheckIndicesAndCountsBeforeAddingAnything) {
  const double coords[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  const double normals[] = {0, 0, 1};
  const uint32_t good[] = {0, 1, 2, 1, 3, 2};
  // Four points allow indices 0 to 3, so the 4 is one past the end. It sits in the second triangle
  // on purpose: a count of 0 afterwards shows that the valid first triangle was not added either.
  const uint32_t outside[] = {0, 1, 2, 1, 4, 2};
  const uint32_t normalIdx[] = {0, 0, 0, 0, 0, 0};
  const uint32_t badNormalIdx[] = {0, 0, 0, 0, 1, 0};
  // Three values for each of the six corners; the case with a colour count of 5 falls one corner
  // short.
  const double colours[18] = {};
  struct Case {
    const uint32_t* vertexIndices;
    const uint32_t* normalIndices;
    uint32_t colourCount;
    bool ok;
  };
  const Case cases[] = {{good, normalIdx, 6, true},
                        {outside, normalIdx, 6, false},
                        {good, badNormalIdx, 6, false},
                        {good, normalIdx, 5, false},
                        {nullptr, normalIdx, 6, false}};
  for (const Case& c : cases) {
    VantreNormalTable table;
    VantreTriMeshData mesh(&table);
    mesh.BeginMesh();
    VantreMeshBulkInput<double> in{coords, 4, c.vertexIndices, normals, 1, c.normalIndices, colours,
                                   c.colourCount, 2, true};
    const VantreMeshInputResult r = mesh.AddTrianglesDouble(in);
    EXPECT_EQ(r.ok, c.ok) << r.message;
    // The message is empty exactly when the call succeeds, so callers may test either.
    EXPECT_EQ(r.ok, r.message.empty());
    mesh.Finish(1e-13f);
    EXPECT_EQ(mesh.GetTriangleCount(), c.ok ? 2u : 0u);
  }
}

TEST(MeshInput, FloatBulkIndicesAddressValuesDirectly) {
  // Index 3 reads the fourth to sixth floats.
  const float coords[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // These are offsets of the x values, not point numbers: the double call names the same three
  // points 0, 1, 2.
  const uint32_t idx[] = {0, 3, 6};
  VantreNormalTable table;
  VantreTriMeshData mesh(&table);
  mesh.BeginMesh();
  VantreMeshBulkInput<float> in{coords, 3, idx, nullptr, 0, nullptr, nullptr, 0, 1, false};
  ASSERT_TRUE(mesh.AddTrianglesFloat(in).ok);
  const uint32_t pastEnd[] = {0, 3, 7};  // 7, 8, 9: one value too far
  in.vertexIndices = pastEnd;
  // The refused call leaves the mesh open and the earlier triangle in place, as the three vertices
  // after Finish show.
  EXPECT_FALSE(mesh.AddTrianglesFloat(in).ok);
  mesh.Finish(1e-13f);
  ASSERT_EQ(mesh.Vertices().size(), 3u);
  EXPECT_EQ(mesh.Vertices()[1].x, 1.0f);
}

TEST(MeshInput, CallsOutsideBuildingAreIgnoredOrRefused) {
  VantreNormalTable table;
  VantreTriMeshData mesh(&table);
  // Ignored because BeginMesh has not been called; the final count of 1 comes from the second call
  // alone.
  mesh.AddTriangle3P(kTri);
  VantreMeshBulkInput<float> in;
  EXPECT_FALSE(mesh.AddTrianglesFloat(in).ok);
  ASSERT_TRUE(mesh.BeginMesh());
  mesh.AddTriangle3P(kTri);
  mesh.Finish(1e-13f);
  EXPECT_EQ(mesh.GetTriangleCount(), 1u);
  // A finished mesh cannot be opened again.
  EXPECT_FALSE(mesh.BeginMesh());
}
