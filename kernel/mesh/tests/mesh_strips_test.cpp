/*
 * Builds meshes from triangle soups and compares the strips that Finish leaves with the triangles
 * that went in. A strip of n pairs stands for n - 2 triangles, which is the arithmetic behind the
 * coverage, length and count checks. Render arrays are sized from the mesh's own counts before
 * they are filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "kernel/mesh/tests/mesh_fixtures.h"

using namespace mesh_fixtures;

namespace {

struct StripMesh {
  VantreNormalTable table;
  VantreTriMeshData data{&table};
  explicit StripMesh(const Soup& soup) {
    data.BeginMesh();
    AddAll(data, soup);
    data.Finish(1e-13f);
  }
  std::vector<int32_t> Indices() {
    const size_t floats = 3 * static_cast<size_t>(data.GetRenderVertexCount());
    std::vector<float> positions(floats), normals(floats);
    std::vector<int32_t> indices(data.GetRenderIndexCount());
    // Both are positions in the output arrays that the fill call advances. The first counts
    // floats, not vertices, so it must end at three times the render vertex count.
    size_t running = 0, indexRunning = 0;
    data.FillRenderArrays(positions, normals, running, indices, indexRunning);
    EXPECT_EQ(running, floats);
    EXPECT_EQ(indexRunning, indices.size());
    return indices;
  }
};

}  // namespace

TEST(MeshStrips, SmallMeshesGiveTheExpectedStripsAndIndices) {
  StripMesh single({0, 0, 0, 1, 0, 0, 0, 1, 0});
  EXPECT_EQ(single.data.StripCount(), 1u);
  EXPECT_EQ(single.Indices(), (std::vector<int32_t>{0, 1, 2}));

  StripMesh flat(Sheet(1, 1, 1.0f));  // two triangles, smooth shared edge
  EXPECT_EQ(flat.data.StripCount(), 1u);
  // The four-pair strip 0, 1, 2, 3 gives triangles (0, 1, 2) and (1, 2, 3); the second is written
  // as 2, 1, 3 so that both keep the same winding.
  EXPECT_EQ(flat.Indices(), (std::vector<int32_t>{0, 1, 2, 2, 1, 3}));

  // A triangle takes nine floats, so the second starts at 9 and its corner 2 fills floats 15 to
  // 17.
  Soup folded = Sheet(1, 1, 1.0f);
  // Corner 2 of the second triangle moves to (0, 0, 1): a 90 degree fold.
  folded[9 * 1 + 6] = 0.0f;
  folded[9 * 1 + 7] = 0.0f;
  folded[9 * 1 + 8] = 1.0f;
  StripMesh sharp(folded);
  // An edge this sharp ends the strip, leaving one triangle in each. The index count stays at six
  // because triangles are listed separately.
  EXPECT_EQ(sharp.data.StripCount(), 2u);
  EXPECT_EQ(sharp.Indices().size(), 6u);
}

TEST(MeshStrips, StripsCoverEveryTriangleExactlyOnce) {
  for (const Soup& soup : {Sheet(17, 9, 1.0f), Cube(), Fan(300), SoupWithDegenerates(500, 3)}) {
    VantreNormalTable table;
    VantreTriMeshData reference(&table);
    reference.BeginMesh();
    AddAll(reference, soup);
    reference.Finish(1e-13f);
    const auto fromStrips = StripTriangles(reference);
    // The same triangles as the input minus the degenerate ones.
    std::multiset<std::tuple<float, float, float, float, float, float, float, float, float>> expected;
    for (size_t t = 0; t < soup.size() / 9; ++t) {
      std::array<std::array<float, 3>, 3> c;
      for (int k = 0; k < 3; ++k) c[k] = {soup[9 * t + 3 * k], soup[9 * t + 3 * k + 1], soup[9 * t + 3 * k + 2]};
      // Sorting drops the starting corner and winding, which strips are free to change. It also
      // puts equal corners side by side, so two comparisons find a degenerate triangle. The
      // multiset keeps duplicate triangles apart.
      std::sort(c.begin(), c.end());
      if (c[0] == c[1] || c[1] == c[2]) continue;
      expected.emplace(c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[2][0], c[2][1], c[2][2]);
    }
    EXPECT_EQ(fromStrips, expected);
    size_t pairs = 0;
    for (size_t s = 0; s < reference.StripCount(); ++s) pairs += reference.Strip(s).size() - 2;
    EXPECT_EQ(pairs, expected.size());
  }
}

TEST(MeshStrips, NoStripExceedsTheRecordLimit) {
  // A single strip would need 80002 pairs. Where a run is cut, the next strip needs two leading
  // pairs of its own, so summing size - 2 must still give 80000.
  StripMesh ribbon(Sheet(40000, 1, 40000.0f));  // one smooth run of 80000 triangles
  size_t triangles = 0;
  for (size_t s = 0; s < ribbon.data.StripCount(); ++s) {
    EXPECT_LE(ribbon.data.Strip(s).size(), VantreTriMeshData::kMaxStripPairs);
    triangles += ribbon.data.Strip(s).size() - 2;
  }
  EXPECT_GE(ribbon.data.StripCount(), 2u);
  EXPECT_EQ(triangles, 80000u);
}

TEST(MeshStrips, RenderArraysRefuseToOverrun) {
  StripMesh flat(Sheet(2, 2, 1.0f));
  const size_t floats = 3 * static_cast<size_t>(flat.data.GetRenderVertexCount());
  std::vector<float> small(3), positions(floats), normals(floats);
  std::vector<int32_t> indices(flat.data.GetRenderIndexCount()), few(2);
  size_t running = 0, indexRunning = 0;
  EXPECT_THROW(flat.data.FillRenderArrays(small, normals, running, indices, indexRunning), std::out_of_range);
  // The failed call may have moved the position, so it goes back to zero before the index array is
  // tested with room for 2 where one triangle needs 3.
  running = 0;
  EXPECT_THROW(flat.data.FillRenderArrays(positions, normals, running, few, indexRunning), std::out_of_range);
}

TEST(MeshStrips, TriangleCountFromStripsAndArea) {
  StripMesh flat(Sheet(4, 3, 2.0f));
  EXPECT_EQ(flat.data.GetTriangleCount(), 24u);  // from the strips: list released
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Translation sits in the last row and must not matter. Doubling the lengths multiplies the area
  // by four: the 2 by 2 sheet goes from 4 to 16.
  const double doubled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 0, 0, 1};
  EXPECT_NEAR(flat.data.GetArea(identity), 4.0, 1e-5);
  EXPECT_NEAR(flat.data.GetArea(doubled), 16.0, 1e-4);
}
