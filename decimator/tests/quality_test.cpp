// What the reduction keeps: the shape of a closed sphere and of an open
// height field within a bound on the Hausdorff distance, and the outline
// of the open field in place.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "decimator/src/ks_decimator.h"
#include "decimator/tests/mesh_fixtures.h"

namespace {

using polythin::testing::Answer;
using polythin::testing::IndexedMesh;

void ReduceTo(const IndexedMesh& mesh, int target, Answer& a) {
  ks::ComPtr<polythin::KSDecimator> decimator = ks::MakeComObject<polythin::KSDecimator>();
  IndexedMesh copy = mesh;
  EXPECT_EQ(decimator->SetTriangleData(copy.xyz.data(), ULONG(copy.xyz.size()), copy.corners.data(),
                                       ULONG(copy.corners.size())),
            S_OK);
  EXPECT_EQ(a.Fetch(*decimator, target), S_OK);
}

TEST(PolythinQuality, AReducedSphereStaysNearTheSphere) {
  const IndexedMesh sphere = polythin::testing::Sphere(30, 60, 1.0);
  const int target = int(0.08 * sphere.Triangles());
  Answer a;
  ReduceTo(sphere, target, a);
  EXPECT_LE(a.TriangleCount(), size_t(target));
  EXPECT_GE(a.TriangleCount(), size_t(target - 2));
  // Every result point sits near the unit sphere, and the two surfaces are close.
  for (unsigned p = 0; p < a.pointCount; ++p) {
    const float* v = a.points + 3 * p;
    EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1.0, 0.03);
  }
  EXPECT_LT(polythin::testing::Hausdorff(sphere.Soup(), a.Soup(), 4000), 0.08);
}

TEST(PolythinQuality, AnOpenFieldKeepsItsOutline) {
  const int n = 40;
  const IndexedMesh field =
      polythin::testing::HeightField(n, [](double x, double y) { return 2.0 * std::sin(x / 6) * std::cos(y / 6); });
  const int target = int(0.08 * field.Triangles());
  Answer a;
  ReduceTo(field, target, a);
  EXPECT_LE(a.TriangleCount(), size_t(target));
  EXPECT_GT(a.TriangleCount(), size_t(target / 2));
  EXPECT_LT(polythin::testing::Hausdorff(field.Soup(), a.Soup(), 4000), 0.25);

  // The edges used by one triangle only lie on the square's sides, and the
  // four corners are still there.
  std::map<std::pair<unsigned, unsigned>, int> uses;
  size_t start = 0;
  for (unsigned s = 0; s < a.stripCount; ++s) {
    for (unsigned k = 0; k + 2 < a.stripLengths[s]; ++k) {
      const unsigned* pair = a.stripData + 2 * (start + k);
      const unsigned v[3] = {pair[0], pair[2], pair[4]};
      for (int e = 0; e < 3; ++e) ++uses[std::minmax(v[e], v[(e + 1) % 3])];
    }
    start += a.stripLengths[s];
  }
  auto onSide = [&](unsigned p) {
    const float x = a.points[3 * p], y = a.points[3 * p + 1];
    return std::fabs(x) < 0.02 || std::fabs(x - n) < 0.02 || std::fabs(y) < 0.02 || std::fabs(y - n) < 0.02;
  };
  int open = 0;
  for (const auto& [edge, count] : uses) {
    if (count != 1) continue;
    ++open;
    EXPECT_TRUE(onSide(edge.first) && onSide(edge.second)) << edge.first << "-" << edge.second;
  }
  EXPECT_GE(open, 4);
  int corners = 0;
  for (unsigned p = 0; p < a.pointCount; ++p) {
    const float x = a.points[3 * p], y = a.points[3 * p + 1];
    if ((std::fabs(x) < 0.02 || std::fabs(x - n) < 0.02) && (std::fabs(y) < 0.02 || std::fabs(y - n) < 0.02)) ++corners;
  }
  EXPECT_EQ(corners, 4);
}

}  // namespace
