/*
 * Writes finished meshes to a body record and checks its layout by arithmetic on the mesh's own
 * counts. The body holds a 4-byte vertex count, 12 bytes per vertex, a 4-byte strip count, the
 * strips, and a byte telling whether a colour block follows. The offsets used here are derived
 * from those sizes, so a change of layout must be carried through them.
 */
#include <gtest/gtest.h>

#include "kernel/mesh/tests/mesh_fixtures.h"
#include "kernel/mesh/vantre_record_writer.h"

using namespace mesh_fixtures;

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // Low byte first. The top byte is widened to unsigned before its shift, since as an int a value
  // of 0x80 or more would reach the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

std::vector<uint8_t> Body(VantreTriMeshData& mesh) {
  VantreRecordWriter out;
  mesh.WriteBody(out);
  return out.buffer();
}

}  // namespace

TEST(MeshRecord, VertexIndexWidthFollowsTheVertexCount) {
  // A fan of n triangles has n + 1 vertices (centre and n rim points).
  for (const auto& [triangles, width] : {std::pair{65533, 2}, std::pair{65534, 4}}) {
    VantreNormalTable table;
    VantreTriMeshData mesh(&table);
    mesh.BeginMesh();
    AddAll(mesh, Fan(triangles));
    mesh.Finish(1e-13f);
    ASSERT_EQ(mesh.Vertices().size(), static_cast<size_t>(triangles) + 1);
    const std::vector<uint8_t> body = Body(mesh);
    size_t pairs = 0;
    for (size_t s = 0; s < mesh.StripCount(); ++s) pairs += mesh.Strip(s).size();
    const size_t v = mesh.Vertices().size();
    EXPECT_EQ(U32(body, 0), v);
    EXPECT_EQ(U32(body, 4 + 12 * v), mesh.StripCount());
    // The 8 covers the two counts and the final 1 the colour byte. A strip adds 2 bytes, and a
    // pair adds its vertex index of the given width plus 4.
    EXPECT_EQ(body.size(), 8 + 12 * v + 2 * mesh.StripCount() + (4 + width) * pairs + 1) << triangles;
    EXPECT_EQ(body.back(), 0);
  }
}

TEST(MeshRecord, ColourBlockCountsTheTrianglesAndSurvivesARelease) {
  const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const double points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const double normals[3] = {0, 0, 1};
  const uint32_t idx[3] = {0, 1, 2}, nidx[3] = {0, 0, 0};
  const double colours[9] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  VantreNormalTable table;
  VantreTriMeshData mesh(&table);
  mesh.BeginMesh();
  ASSERT_TRUE(mesh.AddTrianglesDouble({points, 3, idx, normals, 1, nidx, colours, 3, 1, true}).ok);
  mesh.AddTriangle3P(p);  // uncoloured, and welds onto the first
  mesh.Finish(1e-13f);
  const std::vector<uint8_t> before = Body(mesh);
  mesh.EnsureConnectivity();
  mesh.ReleaseConnectivity();
  const std::vector<uint8_t> after = Body(mesh);
  EXPECT_EQ(before, after);
  // The block ends the body: a 4-byte count, then 24 bytes for two triangles, 12 each. The
  // uncoloured triangle therefore takes up room as well, and the byte just before the block is the
  // colour flag.
  const size_t colourBlock = before.size() - 4 - 24;
  EXPECT_EQ(before[colourBlock - 1], 1);
  EXPECT_EQ(U32(before, colourBlock), 2u);
}
