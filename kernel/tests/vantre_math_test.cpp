#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/math/vantre_vector.h"
#include "kernel/src/parts/element_points.h"

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectMatrixNear(const double* actual, const double* expected, double tolerance) {
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "element " << k;
}

void ExpectPoint(const VantreVector& v, float x, float y, float z, float tolerance = 1e-6f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

TEST(VantreVector, DirectionConstructorAndNormalizeNeverLeaveZero) {
  struct Case {
    float x, y, z;
    float ex, ey, ez;
  } cases[] = {
      {0, 0, 0, 1, 0, 0},
      {1e-7f, 0, 0, 1, 0, 0},
      {0, 1e-7f, 0, 1, 1e-7f, 0},  // x set to 1, y kept
      {0, 3, 4, 0, 0.6f, 0.8f},
  };
  for (const Case& c : cases) {
    VantreVector v;
    v.SetNormalized(c.x, c.y, c.z);
    ExpectPoint(v, c.ex, c.ey, c.ez);
  }
  ExpectPoint(VantreVector(0, 0, 0), 1, 0, 0);
  ExpectPoint(VantreVector(0, 2, 0), 0, 2, 0);  // the constructor does not normalise
}

TEST(VantreVector, IsEqualIncludesTheToleranceBound) {
  ScopedVantrePointTolerance tolerance(0.5f);
  const VantreVector a = VantreVector::Point(1, 1, 1);
  EXPECT_TRUE(a.IsEqual(VantreVector::Point(1.5f, 1, 1)));
  EXPECT_FALSE(a.IsEqual(VantreVector::Point(1.5001f, 1, 1)));
  EXPECT_FALSE(a.IsEqual(VantreVector::Point(1, 1, 0.4f)));
}

TEST(VantrePointTolerance, ScopedOverrideIsRestored) {
  const float before = VantrePointTolerance();
  EXPECT_EQ(Bits(before), 0x29E12E13u);
  {
    ScopedVantrePointTolerance coarse(1e-3f);
    EXPECT_EQ(VantrePointTolerance(), 1e-3f);
  }
  EXPECT_EQ(VantrePointTolerance(), before);
}

TEST(VantreVector, HashBucketsFollowCeilSumRemainder) {
  struct Case {
    float x, y, z;
    int hash;
  } cases[] = {
      {-0.5f, 0.2f, 0.2f, 2},  // ceil: 0, 1, 1
      {1e10f, 0, 0, 2},        // out of range: -2147483648, rem -2
      {98.5f, 0, 0, 0},        // 99 rem 99
      {-150.0f, 0, 0, 51},     // |-150 rem 99|
  };
  for (const Case& c : cases) EXPECT_EQ(VantreVector::Point(c.x, c.y, c.z).Hash(), c.hash) << c.x;
}

TEST(VantreVector, CrossIsNormalisedAndTransformsFlushTinyResults) {
  const VantreVector c = VantreVector::Cross(VantreVector::Point(2, 0, 0), VantreVector::Point(0, 3, 0));
  ExpectPoint(c, 0, 0, 1);

  VantreMatrix m;
  m.Scale(1e-30, 1, 1);
  VantreVector d = VantreVector::Point(1e-9f, 1, 0);  // 1e-39 after the scale
  d.TransformDirection(m);
  EXPECT_EQ(Bits(d.x), 0u);
  VantreVector p = VantreVector::Point(1e-39f, 0, 0);
  p.TransformPoint(VantreMatrix());
  EXPECT_EQ(Bits(p.x), 0u);
  EXPECT_DOUBLE_EQ(VantreVector::Point(0, 0, 0).Distance(VantreVector::Point(3, 4, 0)), 5.0);
}

TEST(VantreMatrix, ElementaryStepsMatchHandComputedPoints) {
  struct Case {
    const char* name;
    void (*apply)(VantreMatrix&);
    float x, y, z;  // image of (1, 2, 3)
  } cases[] = {
      {"RotateX 90", [](VantreMatrix& m) { m.RotateX(kPi / 2); }, 1, 3, -2},
      {"RotateY 90", [](VantreMatrix& m) { m.RotateY(kPi / 2); }, -3, 2, 1},
      {"RotateZ 90", [](VantreMatrix& m) { m.RotateZ(kPi / 2); }, 2, -1, 3},
      {"Scale", [](VantreMatrix& m) { m.Scale(2, 3, 4); }, 2, 6, 12},
      {"Translate", [](VantreMatrix& m) { m.Translate(10, 20, 30); }, 11, 22, 33},
      {"MirrorXY", [](VantreMatrix& m) { m.MirrorXY(); }, 1, 2, -3},
      {"MirrorXZ", [](VantreMatrix& m) { m.MirrorXZ(); }, 1, -2, 3},
      {"MirrorYZ", [](VantreMatrix& m) { m.MirrorYZ(); }, -1, 2, 3},
      // A later step acts after an earlier one: translate, then rotate.
      {"Translate then RotateZ",
       [](VantreMatrix& m) {
         m.Translate(1, 0, 0);
         m.RotateZ(kPi / 2);
       },
       2, -2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VantreMatrix m;
    c.apply(m);
    VantreVector p = VantreVector::Point(1, 2, 3);
    p.TransformPoint(m);
    ExpectPoint(p, c.x, c.y, c.z, 1e-5f);
    p.TransformPointByInverse(m);  // the inverse half undoes it exactly
    ExpectPoint(p, 1, 2, 3, 1e-5f);
  }
}

TEST(VantreMatrix, RotateForthAndBackIsIdentityInBothHalves) {
  VantreMatrix m;
  m.RotateX(0.7);
  m.RotateX(-0.7);
  EXPECT_TRUE(m.IsIdentity());
  double identity[16], inverse[16];
  VantreMatrix::SetIdentity(identity);
  m.GetArray(inverse, VantreMatrix::kInverse);
  ExpectMatrixNear(inverse, identity, 1e-12);
}

TEST(VantreMatrix, MultiplyKeepsTheInverse) {
  VantreMatrix a, b;
  a.RotateY(0.3);
  a.Translate(1, 2, 3);
  b.Scale(2, 2, 0.5);
  b.RotateZ(1.1);
  a.Multiply(b);
  VantreMatrix recomputed = a;
  recomputed.ComputeInverse();
  ExpectMatrixNear(a.inverse(), recomputed.inverse(), 1e-12);
}

TEST(VantreMatrix, ComputeInverseOfAFullMatrix) {
  const double m[16] = {2, 0, 0, 0, 1, 3, 0, 0, 0, 1, 4, 0, 5, 6, 7, 1};
  VantreMatrix matrix;
  matrix.SetFromArray(m, true);
  double product[16] = {};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) product[r * 4 + c] += m[r * 4 + k] * matrix.inverse()[k * 4 + c];
  double identity[16];
  ExpectMatrixNear(product, VantreMatrix::SetIdentity(identity), 1e-12);
  EXPECT_NEAR(VantreMatrix::Decompose(m).determinant, 24.0, 1e-12);
}

TEST(VantreMatrix, NearSingularMatrixKeepsItsPreviousInverse) {
  VantreMatrix m;
  m.Translate(1, 2, 3);
  double before[16];
  m.GetArray(before, VantreMatrix::kInverse);
  double tiny[16];
  VantreMatrix::SetIdentity(tiny);
  tiny[0] = tiny[5] = tiny[10] = 1e-6;  // determinant 1e-18
  m.SetFromArray(tiny, true);
  ExpectMatrixNear(m.inverse(), before, 0.0);
}

TEST(VantreMatrix, IdentityAndEqualityTolerances) {
  struct Case {
    int element;
    double delta;
    bool identity;
    bool equal;
    bool exact;
  } cases[] = {
      {0, 1e-9, true, true, false},   {3, 1e-7, true, false, false},   {12, 1e-6, true, false, false},
      {15, 2e-6, false, false, false}, {5, 0.0, true, true, true},
  };
  for (const Case& c : cases) {
    double a[16];
    VantreMatrix::SetIdentity(a);
    a[c.element] += c.delta;
    VantreMatrix m;
    m.SetFromArray(a, true);
    EXPECT_EQ(m.IsIdentity(), c.identity) << c.element << " " << c.delta;
    EXPECT_EQ(m.IsEqual(VantreMatrix()), c.equal) << c.element << " " << c.delta;
    EXPECT_EQ(m.IsExactIdentity(), c.exact) << c.element << " " << c.delta;
  }
}

TEST(VantreMatrix, RecordRoundTripAndTruncation) {
  std::vector<uint8_t> bytes;
  VantreMatrix().WriteRecord(bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0}));

  VantreMatrix m;
  m.Translate(1.5, -2, 4);
  bytes.clear();
  m.WriteRecord(bytes);
  ASSERT_EQ(bytes.size(), 2u + 128u);
  EXPECT_EQ(bytes[0], 2);
  VantreMatrix back;
  const uint8_t* cursor = bytes.data();
  ASSERT_TRUE(back.ReadRecord(cursor, bytes.data() + bytes.size()));
  EXPECT_EQ(cursor, bytes.data() + bytes.size());
  EXPECT_TRUE(back.IsEqual(m));
  EXPECT_NEAR(back.inverse()[12], -1.5, 1e-12);

  VantreMatrix untouched;
  cursor = bytes.data();
  EXPECT_FALSE(untouched.ReadRecord(cursor, bytes.data() + 100));
  EXPECT_EQ(cursor, bytes.data());
  EXPECT_TRUE(untouched.IsIdentity());
}

// The shortcut for two exact identities gives the box the two maps give,
// bit for bit: tiny values flushed, a point that is not finite leaving
// the bounds alone but marking the box valid.
TEST(VantreBBox, IdentityMappedBoxIsTheBoxOfTheMappedPoints) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::min(), denormal = std::numeric_limits<float>::denorm_min();
  const std::vector<std::vector<VantreMeshVector>> sets = {
      {},
      {{1, -2, 3}, {-4, 5, 0.5f}},
      {{tiny, -tiny, 2 * tiny}, {denormal, -0.0f, 1e-39f}},
      {{-tiny, -denormal, -0.0f}},
      {{3e38f, 3e38f, -3e38f}},
      {{inf, 1, 1}},
      {{1, 2, 3}, {inf, 0, 0}, {0, nan, 0}, {0, 0, -inf}, {-3e38f, 3e38f, 7}},
  };
  const VantreMatrix identity;
  for (size_t i = 0; i < sets.size(); ++i) {
    VantreBBox mapped;
    for (const VantreMeshVector& p : sets[i]) {
      const VantreVector q = vantre::MapPoint(VantreVector::Point(p.x, p.y, p.z), identity, identity);
      mapped.AddPoint(q.x, q.y, q.z);
    }
    const VantreBBox shortcut = vantre::IdentityMappedBox(sets[i]);
    EXPECT_EQ(std::memcmp(&mapped, &shortcut, sizeof mapped), 0) << "set " << i;
  }
}

TEST(VantreBBox, EmptyBoxUnionAndPoints) {
  VantreBBox box;
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(Bits(box.minX), 0x6E013F39u);
  EXPECT_EQ(Bits(box.maxZ), 0xEE013F39u);

  box.AddPoint(1, 2, 3);
  box.AddPoint(-1, 0, 5);
  const VantreBBox before = box;
  box.Union(VantreBBox());
  EXPECT_EQ(std::memcmp(&before, &box, sizeof box), 0);

  VantreBBox other;
  other.AddPoint(4, 2, 3);
  box.Union(other);
  EXPECT_FLOAT_EQ(box.maxX, 4);
  EXPECT_FLOAT_EQ(box.minX, -1);
  EXPECT_FLOAT_EQ(box.Diagonal(), std::sqrt(25.0f + 4.0f + 4.0f));
}

}  // namespace
