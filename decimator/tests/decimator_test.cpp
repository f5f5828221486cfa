// The decimator as the kernel meets it: created by its CLSID through the
// build registry, fed arrays of exact size (so that AddressSanitizer sees
// any read past them) and asked for strips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "decimator/polythin_ids.h"
#include "decimator/tests/mesh_fixtures.h"
#include "kernel/iks_decimator.h"
#include "platform/com/com.h"

namespace {

using polythin::testing::Answer;
using polythin::testing::IndexedMesh;

class PolythinDecimator : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_KSDecimator, nullptr, CLSCTX_INPROC_SERVER, IID_IKSDecimator, decimator.PutVoid()),
              S_OK);
  }
  void TearDown() override {
    decimator.Reset();
    CoUninitialize();
  }

  // Copies into heap arrays of exactly the given counts before the call.
  HRESULT Give(const std::vector<float>& xyz, ULONG floats, const std::vector<uint32_t>& corners, ULONG indices) {
    auto p = std::make_unique<float[]>(floats);
    auto c = std::make_unique<ULONG[]>(indices);
    std::copy_n(xyz.begin(), std::min<size_t>(floats, xyz.size()), p.get());
    std::copy_n(corners.begin(), std::min<size_t>(indices, corners.size()), c.get());
    return decimator->SetTriangleData(floats ? p.get() : nullptr, floats, indices ? c.get() : nullptr, indices);
  }
  HRESULT Give(const IndexedMesh& m) { return Give(m.xyz, ULONG(m.xyz.size()), m.corners, ULONG(m.corners.size())); }
  HRESULT Reduce(int target, Answer& a) { return a.Fetch(*decimator, target); }

  ks::ComPtr<IKSDecimator> decimator;
};

// Every pair names a returned point, every normal it names is a unit
// vector (the normal array is allocated at its exact size: a read past it
// is AddressSanitizer's), and a strip has at least three pairs.
void ExpectWellFormed(const Answer& a, const std::string& what) {
  if (a.Empty()) return;
  ASSERT_TRUE(a.Complete()) << what;
  for (unsigned s = 0; s < a.stripCount; ++s) EXPECT_GE(a.stripLengths[s], 3u) << what;
  for (size_t i = 0; i < a.PairCount(); ++i) {
    ASSERT_LT(a.stripData[2 * i], a.pointCount) << what;
    const float* n = a.normals + 3 * size_t(a.stripData[2 * i + 1]);
    EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-4) << what;
  }
}

// Two unit squares side by side, each corner a point of its own (twelve
// points, four triangles), plus one point no triangle names.
IndexedMesh SplitSquares() {
  IndexedMesh m;
  const float squares[2][4][3] = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                  {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}}};
  for (const auto& sq : squares) {
    const uint32_t base = uint32_t(m.xyz.size() / 3);
    for (const int k : {0, 1, 2, 0, 2, 3}) m.xyz.insert(m.xyz.end(), {sq[k][0], sq[k][1], sq[k][2]});
    for (uint32_t i = 0; i < 6; ++i) m.corners.push_back(base + i);
  }
  m.xyz.insert(m.xyz.end(), {5, 5, 5});
  return m;
}

TEST_F(PolythinDecimator, EdgeCases) {
  const IndexedMesh squares = SplitSquares();
  const IndexedMesh sphere = polythin::testing::Sphere(8, 12, 1.0);
  const uint32_t T = sphere.Triangles();
  struct Case {
    const char* name;
    std::function<HRESULT()> give;
    int target;
    bool empty;
    size_t triangles;  // when not empty; 0: fewer than the input, more than 0
    unsigned points;   // when not 0
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"counts 0", [&] { return Give({}, 0, {}, 0); }, 10, true, 0, 0},
      {"target 0 on a closed mesh", [&] { return Give(sphere); }, 0, true, 0, 0},
      {"target 0 on an open mesh", [&] { return Give(squares); }, 0, true, 0, 0},
      {"target at T: welded, nothing contracted", [&] { return Give(squares); }, 4, false, 4, 6},
      {"target over T", [&] { return Give(sphere); }, int(T) + 5, false, T, sphere.Triangles() / 2 + 2},
      {"negative target: unsigned, nothing contracted", [&] { return Give(sphere); }, -1, false, T, T / 2 + 2},
      {"a target in between", [&] { return Give(sphere); }, int(T / 4), false, T / 4, 0},
      {"partial groups are ignored",
       [&] { return Give(squares.xyz, ULONG(squares.xyz.size() - 1), squares.corners, 11); }, 100, false, 3, 6},
      {"a point past the end is skipped",
       [&] {
         std::vector<uint32_t> c = squares.corners;
         c[3 * 3 + 1] = 13;
         c[3 * 2] = 0xFFFFFFFFu;
         return Give(squares.xyz, ULONG(squares.xyz.size()), c, ULONG(c.size()));
       },
       100, false, 2, 4},
      {"a non-finite point is skipped",
       [&] {
         std::vector<float> p = squares.xyz;
         p[3 * 4 + 1] = nan;
         p[3 * 9] = std::numeric_limits<float>::infinity();
         return Give(p, ULONG(p.size()), squares.corners, ULONG(squares.corners.size()));
       },
       100, false, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.give(), S_OK);
    Answer a;
    ASSERT_EQ(Reduce(c.target, a), S_OK);
    ExpectWellFormed(a, c.name);
    EXPECT_EQ(a.Empty(), c.empty);
    if (c.empty) continue;
    if (c.triangles) {
      EXPECT_EQ(a.TriangleCount(), c.triangles);
    } else {
      EXPECT_GT(a.TriangleCount(), 0u);
    }
    if (c.points) {
      EXPECT_EQ(a.pointCount, c.points);
    }
    EXPECT_EQ(decimator->Reset(), S_OK);
  }
}

TEST_F(PolythinDecimator, TheModelStaysReducedUntilResetOrNewData) {
  const IndexedMesh sphere = polythin::testing::Sphere(16, 24, 1.0);
  ASSERT_EQ(Give(sphere), S_OK);
  Answer first, again, further, afterReset, afterNew;
  ASSERT_EQ(Reduce(200, first), S_OK);
  EXPECT_EQ(first.TriangleCount(), 200u);
  ASSERT_EQ(Reduce(200, again), S_OK);  // nothing left to do at that target
  EXPECT_EQ(again.TriangleCount(), 200u);
  ASSERT_EQ(Reduce(50, further), S_OK);
  EXPECT_EQ(further.TriangleCount(), 50u);
  // Reset twice, and before any data, is harmless; after it nothing is held.
  EXPECT_EQ(decimator->Reset(), S_OK);
  EXPECT_EQ(decimator->Reset(), S_OK);
  ASSERT_EQ(Reduce(10, afterReset), S_OK);
  EXPECT_TRUE(afterReset.Empty());
  ASSERT_EQ(Give(sphere), S_OK);
  ASSERT_EQ(Reduce(-1, afterNew), S_OK);
  EXPECT_EQ(afterNew.TriangleCount(), sphere.Triangles());
}

TEST_F(PolythinDecimator, NothingBeforeDataAndNullOutputsAreRefused) {
  Answer a;
  ASSERT_EQ(Reduce(5, a), S_OK);
  EXPECT_TRUE(a.Empty());
  float* points = reinterpret_cast<float*>(&a);
  EXPECT_EQ(decimator->Decimate2(5, &points, nullptr, &a.normals, &a.stripCount, &a.stripLengths, &a.stripData),
            E_POINTER);
}

}  // namespace
